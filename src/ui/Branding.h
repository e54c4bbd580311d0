#pragma once

#include <QString>

// What the main window shows of the firm that supplies the program.
struct BrandingSet {
    const char *caption;
    const char *firmLabel;   // nullptr: FIRMA hidden and disabled, its text kept
    bool makerShown;         // the maker's notice line Label5 and logo Image1
    const char *lines[12];   // Label100 .. Label111, top to bottom
    const char *folder;      // the firm's folder, parent of the dialogs' start folders
};

extern const BrandingSet KoveltBranding;
extern const BrandingSet MalveroBranding;
extern const BrandingSet DubranBranding;

// The start folder `sub` ("linearizace", "konfigurace") under a firm's folder:
// on the drive root on Windows, in the user's home folder elsewhere.
QString BrandingFolder(const char *folder, const char *sub);

#pragma once

#include <QString>
#include <memory>

#include "shared/Types.h"

class QFile;
class QSaveFile;

// The run-time library's text file, with its error numbers: every failure
// raises EInOutError carrying the number, or returns it where error checking
// is off. Single-byte characters in code page 1250; a Ctrl-Z ends the file as
// in DOS text files. A file is open either for reading or for writing.
namespace rtl {

// Error numbers of the run-time library.
enum InOutCode : int {
    ioFileNotFound = 2,
    ioPathNotFound = 3,
    ioAccessDenied = 5,
    ioDiskRead = 100,
    ioDiskWrite = 101,
    ioNotAssigned = 102,
    ioNotOpen = 103,
    ioNotOpenForInput = 104,
    ioNotOpenForOutput = 105,
    ioInvalidNumber = 106,
};

// The platform's text of an input/output error, as its error box shows it.
QString InOutErrorText(int code);
// Raises EInOutError with the number.
[[noreturn]] void RaiseInOutError(int code);

class TTextFile {
public:
    TTextFile();
    ~TTextFile();
    TTextFile(const TTextFile &) = delete;
    TTextFile &operator=(const TTextFile &) = delete;

    // Names the file; closes it first when it is open.
    void Assign(const QString &name);
    // Closes the file and forgets its name, as at start.
    void Unassign();
    QString Name() const { return name_; }
    bool IsOpen() const;

    // Opens for reading from the start; an open file is closed and opened again.
    void Reset();
    // The same with error checking off: 0 on success, else the error number.
    int ResetNoCheck();
    // Creates the file for writing, or replaces the file of that name. What is
    // written reaches the disk as a whole when Close succeeds; until then, and
    // after a failed write, a file it replaces stays as it was.
    void Rewrite();
    // Closes the file; a file open for writing is stored.
    void Close();
    // The same with error checking off: 0 on success, else the error number.
    int CloseNoCheck();

    // True at the end of the file.
    bool Eof();
    // Skips blanks, tabs, line breaks and other control characters, then tests
    // for the end.
    bool SeekEof();
    // Reads a number written with '.': skips what SeekEof skips, then takes the
    // characters up to the next blank, tab or control character. At the end of
    // the file the number is 0 without error.
    Extended ReadReal();
    // Skips the rest of the line and its line break (CR LF, LF or CR).
    void ReadLn();
    // Reads one character; at the end of the file the end mark Ctrl-Z, and the
    // position stays there.
    Byte ReadChar();
    // Reads the rest of the line and skips its line break.
    QString ReadLine();

    // Writes the text, each character as its byte of the code page.
    void Write(const QString &text);
    // Writes a line end, CR LF.
    void WriteLn();

private:
    int peek();                   // the next byte, -1 at the end
    void advance() { ++pos_; }
    void requireOpen() const;
    void requireInput() const;
    void requireOutput() const;

    QString name_;
    bool assigned_ = false;
    std::unique_ptr<QFile> file_;
    std::unique_ptr<QSaveFile> output_;
    QByteArray buffer_;
    int pos_ = 0;
    bool atEnd_ = false;
};

// Reads one line of the process's standard input. The program is a window
// program without a console, so the standard input is never open for input:
// the read fails at once with error 104.
[[noreturn]] void ReadLnInput();

} // namespace rtl

#pragma once

// Runs a whole test class under both decimal separators the program meets:
// call addSeparatorLocales() from initTestCase_data(), applySeparatorLocale()
// from init() and restoreLocale() from cleanupTestCase().
void addSeparatorLocales();
void applySeparatorLocale();
void restoreLocale();

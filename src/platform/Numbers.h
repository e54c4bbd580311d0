#pragma once

#include <QChar>
#include <QString>

#include "shared/Types.h"

// Number and text conversions of the program's own. None of them goes
// through the C locale; the regional decimal separator comes from QLocale().
namespace rtl {

// The decimal separator of the user's regional settings.
QChar DecimalSeparator();

// Regional text to real: blanks around the number, an optional sign, digits
// with at most one regional separator, an optional exponent (E or e, optional
// sign, digits). No group separators, no "inf" or "nan". Throws EConvertError.
Extended StrToFloat(const QString &text);
bool TryStrToFloat(const QString &text, Extended &value);

// General format with the given number of significant digits (15 by
// default) and the regional separator: plain notation for 0 and for
// magnitudes from 0.0001 to below 10^digits, else a mantissa, "E" and the
// exponent ("1.2346E5", "1.23E-5").
QString FloatToStrG(Extended value, int digits = 15);

// Fixed notation with the given decimals and '.' whatever the region,
// right-aligned in at least width characters.
QString FloatToStrFixed(Extended value, int width, int decimals);

// Decimal integer text to integer: blanks around it and a sign allowed.
// Throws EConvertError.
int StrToInt(const QString &text);
bool TryStrToInt(const QString &text, int &value);
QString IntToStr(long long value);

// A number written with '.' whatever the region, as the points file holds
// it; the whole text must be the number.
bool TryParseDotNumber(const QString &text, Extended &value);

} // namespace rtl

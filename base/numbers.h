#pragma once
// How the program turns text into numbers and numbers into text, the same way everywhere.
#include <QString>

// The leading-number rule: skip blanks, take the longest leading decimal number ("." as the
// decimal point, an optional sign); text without one counts as 0.
double fVal(const QString& text);

// Decimal text as the settings file stores it: "." as the point, no trailing zeros, at most
// 15 significant digits; 0.43999999999999995 * 100 becomes "44".
QString formatDouble(double value);
// The same for single-precision values: at most 7 significant digits.
QString formatSingle(float value);

// Text as a Boolean, the usual conversion: true or false in any letter case, or a number (not 0
// is true). Returns false when the text is neither.
bool textToBoolean(const QString& text, bool* value);

// Rounds to the nearest whole number, a half going to the even neighbour (7.5 -> 8, 6.5 -> 6).
long long roundHalfEven(double value);

// A double squeezed into a range a window position can take without overflow.
int clampToInt(double value, int limit = 1000000);

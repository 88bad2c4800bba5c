/*
 * Converts between text and numbers so that malformed, huge or non-finite input still gives a
 * usable result. Both formatters share one routine that writes out exponents as plain decimals,
 * because fVal stops at the letter e and would read 1e-07 as 1.
 */
#include "base/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

double fVal(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    QString number;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        number += text[i++];
    bool digits = false;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps ASCII ones only.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        number += text[i++];
        digits = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        number += text[i++];
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            number += text[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double v = number.toDouble(&ok);
    // Too many digits for a double give the largest finite value with the sign kept.
    if (!ok || !std::isfinite(v))
        return number.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::max()
                                                   : std::numeric_limits<double>::max();
    return v == 0.0 ? 0.0 : v; // no negative zero
}

namespace {

QString formatSignificant(double value, int digits)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == 0.0)
        return QStringLiteral("0");
    QString s = QString::number(value, 'g', digits);
    // Plain decimal notation: the file is read back by the leading-number rule.
    if (s.contains(QLatin1Char('e'))) {
        // For 1.5e-7 and 15 digits the exponent is -7, so 21 decimals are written and trimmed to
        // 0.00000015.
        const int exponent = int(std::floor(std::log10(std::fabs(value))));
        const int decimals = std::max(0, digits - 1 - exponent);
        s = QString::number(value, 'f', std::min(decimals, 340));
        // Without a point the zeros belong to the number: trimming 100000000000000000000 would
        // leave 1.
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

} // namespace

QString formatDouble(double value) { return formatSignificant(value, 15); }

QString formatSingle(float value) { return formatSignificant(double(value), 7); }

long long roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    // The bounds lie inside the range of long long; converting a double beyond it is undefined.
    const double clamped = std::clamp(value, -9.0e18, 9.0e18);
    return static_cast<long long>(std::nearbyint(clamped)); // default rounding mode: to nearest, ties to even
}

int clampToInt(double value, int limit)
{
    if (std::isnan(value))
        return 0;
    // Clamped before the cast, which drops the fraction: 2.9 gives 2, infinity gives limit. A
    // negative limit would swap the bounds.
    return int(std::clamp(value, -double(limit), double(limit)));
}

bool textToBoolean(const QString& text, bool* value)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        *value = true;
        return true;
    }
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        *value = false;
        return true;
    }
    bool ok = false;
    // Text that is no number still sets *value, to false.
    const double v = t.toDouble(&ok);
    *value = ok && v != 0.0;
    return ok;
}

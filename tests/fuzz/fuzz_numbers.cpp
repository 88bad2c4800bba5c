// The leading-number rule on any text: always a finite number, the same one a plain C reading of
// the leading digits gives, blind to leading blanks and to what follows the number; and every
// number the program writes reads back as itself.
#include "base/numbers.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

[[noreturn]] void fail(const char* what, const QString& text, double a, double b)
{
    std::fprintf(stderr, "number rule broken: %s\ntext: %s\nvalues: %.17g %.17g\n", what,
                 text.toUtf8().toHex(' ').left(400).constData(), a, b);
    std::abort();
}

bool asciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The same rule by other means: pick out the number's characters and let strtod read them.
double reference(const QString& text)
{
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        number += char(text[i++].unicode());
    bool digits = false;
    for (bool point = false; i < text.size(); ++i) {
        if (asciiDigit(text[i])) {
            digits = true;
        } else if (text[i] == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        number += char(text[i].unicode());
    }
    if (!digits)
        return 0.0;
    const double v = std::strtod(number.c_str(), nullptr);
    if (std::isinf(v))
        return v < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return v == 0.0 ? 0.0 : v;
}

void checkRule(const QString& text)
{
    const double v = fVal(text);
    if (!std::isfinite(v))
        fail("not finite", text, v, 0);
    if (v == 0.0 && std::signbit(v))
        fail("negative zero", text, v, 0);
    const double r = reference(text);
    if (v != r)
        fail("differs from the plain reading", text, v, r);
    if (fVal(QStringLiteral("  \t") + text) != v)
        fail("leading blanks change the number", text, v, 0);
    if (fVal(text + QStringLiteral("x1")) != v)
        fail("text after the number changes it", text, v, 0);
}

// What the program writes reads back as the value to the digits written.
void checkRoundTrip(double value, const QString& written, int digits)
{
    const double back = fVal(written);
    const double tolerance = std::fabs(value) * std::pow(10.0, 1 - digits) + 1e-300;
    if (std::fabs(back - value) > tolerance)
        fail("a written number reads back differently", written, value, back);
    if (written.contains(QLatin1Char('e')) || written.contains(QLatin1Char('E')))
        fail("a written number has an exponent", written, value, back);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkRule(QString::fromUtf8(bytes));
    checkRule(QString::fromLatin1(bytes));

    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        if (std::isfinite(value)) {
            checkRoundTrip(value, formatDouble(value), 15);
            if (std::fabs(value) <= double(std::numeric_limits<float>::max()))
                checkRoundTrip(double(float(value)), formatSingle(float(value)), 7);
        }
    }
    return 0;
}

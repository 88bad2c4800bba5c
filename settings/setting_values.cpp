/*
 * Turns the text of a setting into an enum, number or flag and back again; apart from constant
 * tables there is no state, so a result depends on the argument alone. The readers differ in
 * strictness: some compare the exact text, some take the leading number through fVal, and some
 * need the whole text to convert and return nothing otherwise. The makers produce text that the
 * matching reader accepts, so a new value has to be added on both sides.
 */
#include "settings/setting_values.h"

#include "base/numbers.h"

namespace settingtext {

bool isOn(const QString& text) { return text == QLatin1String("1"); }

bool isOff(const QString& text) { return text == QLatin1String("0"); }

QString fromSwitch(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

bool isWordTrue(const QString& text) { return text == QLatin1String("true"); }

QString fromWord(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

double number(const QString& text) { return fVal(text); }

std::optional<double> numberIfSet(const QString& text)
{
    // Tested before fVal, which gives 0 for text without a number: "" means not set, while "abc"
    // still gives 0.
    if (text.isEmpty())
        return std::nullopt;
    return fVal(text);
}

namespace {
template <class T>
std::optional<T> whole(const QString& text, T (QString::*convert)(bool*) const)
{
    bool ok = false;
    const T value = (text.trimmed().*convert)(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}
} // namespace

std::optional<double> wholeNumber(const QString& text) { return whole(text, &QString::toDouble); }

std::optional<float> wholeSingle(const QString& text) { return whole(text, &QString::toFloat); }

std::optional<bool> boolean(const QString& text)
{
    bool value = false;
    if (!textToBoolean(text, &value))
        return std::nullopt;
    return value;
}

long long rounded(const QString& text) { return roundHalfEven(fVal(text)); }

QString fromFormPosition(float value)
{
    const QString digits = formatSingle(value);
    // The space stands where a minus sign would: 12 becomes " 12", -12 stays "-12".
    return value < 0 ? digits : QStringLiteral(" ") + digits;
}

WheelDirection wheelDirection(const QString& text) { return isOff(text) ? WheelDirection::Up : WheelDirection::Down; }

HiddenOrientation hiddenOrientation(const QString& text)
{
    if (text == QLatin1String("1"))
        return HiddenOrientation::Portrait;
    if (text == QLatin1String("2"))
        return HiddenOrientation::Landscape;
    return HiddenOrientation::None;
}

std::optional<WindowLevel> windowLevel(const QString& text)
{
    // Only the whole levels count; "1.0" or " 2" are levels too, by the leading-number rule.
    const double level = fVal(text);
    // Comparing before the cast keeps 1.5 from being cut to level 1. Text without a number counts
    // as 0 and so gives Below.
    if (level == 0 || level == 1 || level == 2)
        return WindowLevel(int(level));
    return std::nullopt;
}

std::optional<int> hidingMinutes(const QString& text)
{
    static const struct {
        const char* text;
        int minutes;
    } kMinutes[] = {{"0", 1}, {"1", 5}, {"2", 10}, {"3", 20}, {"4", 30}, {"5", 60}};
    for (const auto& row : kMinutes)
        if (text == QLatin1String(row.text))
            return row.minutes;
    return std::nullopt;
}

PrefsTheme theme(const QString& text)
{
    if (text.isEmpty())
        return PrefsTheme::NotChosen;
    // The case matters: "Dark" is Light.
    return text == QLatin1String("dark") ? PrefsTheme::Dark : PrefsTheme::Light;
}

QString fromTheme(PrefsTheme theme)
{
    switch (theme) {
    case PrefsTheme::Dark: return QStringLiteral("dark");
    case PrefsTheme::Light: return QStringLiteral("light");
    case PrefsTheme::NotChosen: break;
    }
    return QString();
}

namespace {
// Both directions search this table; a page without a row would be saved as empty text and read
// back as none.
const struct {
    PrefsPage page;
    const char* name;
} kPages[] = {
    {PrefsPage::General, "general"},         {PrefsPage::Config, "config"}, {PrefsPage::Position, "position"},
    {PrefsPage::Development, "development"}, {PrefsPage::Fonts, "fonts"},   {PrefsPage::Sounds, "sounds"},
    {PrefsPage::Window, "window"},           {PrefsPage::About, "about"},
};
} // namespace

std::optional<PrefsPage> prefsPage(const QString& text)
{
    for (const auto& row : kPages)
        if (text == QLatin1String(row.name))
            return row.page;
    return std::nullopt;
}

QString fromPrefsPage(PrefsPage page)
{
    for (const auto& row : kPages)
        if (row.page == page)
            return QLatin1String(row.name);
    return QString();
}

} // namespace settingtext

#pragma once
// What the settings' text means. Each key keeps the text the file holds (so a key nobody changes
// is written back byte for byte); the program reads and sets it only through the typed values
// here, and these rules are the one place where that text is read or made.
#include <QString>

#include <optional>

// The wheel direction that enlarges the widget: "0" is up, anything else down.
enum class WheelDirection { Up, Down };

// The orientation in which the widget is hidden: "1" portrait, "2" landscape, anything else none.
enum class HiddenOrientation { None, Portrait, Landscape };

// The widget form's level, as the window system takes it: "0", "1" or "2" as a number; any other
// number leaves the level as it is.
enum class WindowLevel { Below = 0, Normal = 1, OnTop = 2 };

// The preferences window's colours: "dark", any other text light, empty not chosen yet.
enum class PrefsTheme { NotChosen, Dark, Light };

// The preferences window's tab shown last, by the exact names "general", "config", "position",
// "development", "fonts", "sounds", "window" and "about"; any other text names none.
enum class PrefsPage { General, Config, Position, Development, Fonts, Sounds, Window, About };

namespace settingtext {

// A switch is on only as the exact text "1" and off only as "0"; any other text is neither, and
// each reader says what that means for it.
bool isOn(const QString& text);
bool isOff(const QString& text);
QString fromSwitch(bool on);
// firstTimeRun and unhide: only the exact word "true" is true.
bool isWordTrue(const QString& text);
QString fromWord(bool value);

// The leading-number rule (blanks skipped, text without a number is 0).
double number(const QString& text);
// The same, but an empty text is no number at all.
std::optional<double> numberIfSet(const QString& text);
// The whole text (blanks around it aside) as a number, or nothing when it is not one.
std::optional<double> wholeNumber(const QString& text);
std::optional<float> wholeSingle(const QString& text);
// The words true or false in any letter case, or a number (not 0 is true); nothing otherwise.
std::optional<bool> boolean(const QString& text);
// The leading number rounded to the nearest whole one, a half to the even neighbour.
long long rounded(const QString& text);

// A position of the planet form: a non-negative one carries one leading space.
QString fromFormPosition(float value);

WheelDirection wheelDirection(const QString& text);
HiddenOrientation hiddenOrientation(const QString& text);
std::optional<WindowLevel> windowLevel(const QString& text);
// The minutes of "0".."5"; any other text has none.
std::optional<int> hidingMinutes(const QString& text);
PrefsTheme theme(const QString& text);
QString fromTheme(PrefsTheme theme);
std::optional<PrefsPage> prefsPage(const QString& text);
QString fromPrefsPage(PrefsPage page);

} // namespace settingtext

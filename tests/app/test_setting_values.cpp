// What each key's stored text means to the program, how a typed change is written, and that a
// change of one key leaves every other line of the file exactly as it was.
#include "app/startup.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "support/test_support.h"

#include <QFile>
#include <QTest>

#include <functional>
#include <map>

namespace {

// Fixed words keep an on or off reading apart from a number in the expected column, where "1"
// would be ambiguous.
QString yesNo(bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); }

// Turns an optional reading into text, so that a missing value and a zero stay different: an empty
// optional gives "none", a held 0 gives "0". Numbers pass through double and the default format of
// QString::number, which keeps six significant digits. A row that expects a longer number would
// see it rounded or in exponent form.
template <class T>
QString maybe(const std::optional<T>& v)
{
    if (!v)
        return QStringLiteral("none");
    // The choice is made at compile time. Without the bool branch a held true would be converted
    // to double and shown as "1" instead of "yes".
    if constexpr (std::is_same_v<T, bool>)
        return yesNo(*v);
    else
        return QString::number(double(*v));
}

// Every reading of a key the program makes, written out as one line of text.
QString typedView(const WidgetSettings& s, const QString& key)
{
    // The map is built on the first call and then shared by all later ones. Each lambda takes the
    // settings as its own parameter and captures nothing, which matters because a captured
    // reference would go on pointing at the first caller's object. Keys are compared with their
    // letter case, so an entry must be spelt as the rows spell it.
    static const std::map<QString, std::function<QString(const WidgetSettings&)>> kViews = {
        {"startup", [](const auto& s) { return yesNo(s.startsAtLogon()); }},
        {"gaugeFunctions", [](const auto& s) { return yesNo(s.functionsOn()); }},
        {"enableTooltips", [](const auto& s) { return yesNo(s.tooltipsOn()); }},
        {"enableBalloonTooltips", [](const auto& s) { return yesNo(s.balloonTooltipsOn()); }},
        {"showTaskbar", [](const auto& s) { return yesNo(s.taskbarButton()); }},
        {"gaugeSize", [](const auto& s) { return QString::number(s.zoomPercent()); }},
        {"scrollWheelDirection",
         [](const auto& s) { return QString::fromLatin1(s.wheelDirection() == WheelDirection::Up ? "up" : "down"); }},
        {"aspectHidden",
         [](const auto& s) {
             // The value is fetched once and then tested twice; whatever is neither portrait nor
             // landscape ends as "none".
             const HiddenOrientation o = s.hiddenOrientation();
             return QString::fromLatin1(o == HiddenOrientation::Portrait        ? "portrait"
                                            : o == HiddenOrientation::Landscape ? "landscape"
                                                                                : "none");
         }},
        {"widgetLandscape", [](const auto& s) { return yesNo(s.landscapeLocked()); }},
        {"widgetPortrait", [](const auto& s) { return yesNo(s.portraitLocked()); }},
        {"landscapeHoffset", [](const auto& s) { return maybe(s.landscapeLeft()); }},
        {"landscapeYoffset", [](const auto& s) { return QString::number(s.landscapeTop()); }},
        {"portraitHoffset", [](const auto& s) { return QString::number(s.portraitLeft()); }},
        {"portraitYoffset", [](const auto& s) { return QString::number(s.portraitTop()); }},
        {"prefsFontSize",
         [](const auto& s) { return QString::number(s.fontSize()) + QLatin1Char('/') + maybe(s.fontSizeWhole()); }},
        {"prefsFontItalics", [](const auto& s) { return maybe(s.fontItalic()); }},
        {"prefsFontColour",
         [](const auto& s) { return QString::number(s.fontColour()) + QLatin1Char('/') + maybe(s.fontColourWhole()); }},
        {"enableSounds", [](const auto& s) { return yesNo(s.soundsOn()); }},
        {"debug", [](const auto& s) { return yesNo(s.debugOn()); }},
        {"skinTheme",
         [](const auto& s) {
             // The last branch is the third state, in which no theme has been picked; it is kept
             // apart from light because an empty text and an unknown text read differently.
             const PrefsTheme t = s.theme();
             return QString::fromLatin1(t == PrefsTheme::Dark        ? "dark"
                                            : t == PrefsTheme::Light ? "light"
                                                                     : "not chosen");
         }},
        {"windowLevel",
         [](const auto& s) {
             // The level is shown as the number behind the enumerator, so the rows also pin those
             // numbers: text "2" has to give the enumerator with value 2.
             const std::optional<WindowLevel> l = s.formLevel();
             return !l ? QStringLiteral("none") : QString::number(int(*l));
         }},
        {"preventDragging",
         [](const auto& s) { return yesNo(s.locked()) + QLatin1Char('/') + yesNo(s.lockedExactly()); }},
        {"opacity", [](const auto& s) { return QString::number(s.opacityPercent()); }},
        {"hidingTime", [](const auto& s) { return maybe(s.hidingMinutes()); }},
        {"ignoreMouse", [](const auto& s) { return yesNo(s.ignoresMouse()); }},
        {"firstTimeRun", [](const auto& s) { return yesNo(s.firstRun()); }},
        {"unhide", [](const auto& s) { return yesNo(s.unhideRequested()); }},
        {"formXPos", [](const auto& s) { return maybe(s.prefsLeft()); }},
        {"formYPos", [](const auto& s) { return maybe(s.prefsTop()); }},
        {"lastSelectedTab",
         [](const auto& s) {
             // The page goes back to text through settingtext::fromPrefsPage, so a row such as
             // "about" checks the way in and the way out together.
             const std::optional<PrefsPage> p = s.lastTab();
             return p ? settingtext::fromPrefsPage(*p) : QStringLiteral("none");
         }},
    };
    // A key without an entry, such as planetSelection, gives a fixed text instead of failing. The
    // loop over all keys in the last test can therefore call this for each one, while a misspelt
    // key in a table row still shows up as a wrong reading.
    const auto it = kViews.find(key);
    return it == kViews.end() ? QStringLiteral("no typed view") : it->second(s);
}

} // namespace

// The tests go from small to large. The table of readings and the setters work on a local
// WidgetSettings and touch no file, formPositionText checks one text function alone, and the last
// test goes through a real settings file and the program's shared settings object. The stored text
// is the source for all of them: readings are worked out from it, and setters replace it.
class TestSettingValues : public QObject {
    Q_OBJECT
private slots:
    void storedTextReads_data();
    void storedTextReads();
    void typedChangesWriteTheUsualText();
    void formPositionText_data();
    void formPositionText();
    void oneChangeLeavesEveryOtherLineAlone();
};

// A row holds a key, the raw text put into its field, and the line typedView must return. Where
// the expected text has a slash, the view joins two readings of the same field, for example
// locked() and lockedExactly().
void TestSettingValues::storedTextReads_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reading");

    // Switches that are on only as the exact text "1".
    QTest::newRow("startup on") << "startup"
                                << "1"
                                << "yes";
    // The text is compared as it stands, without trimming, so one blank in front is enough to turn
    // the switch off.
    QTest::newRow("startup with a blank is not on") << "startup"
                                                    << " 1"
                                                    << "no";
    // As a number this would be 1, which shows that the switch compares text and does not parse
    // it.
    QTest::newRow("startup 01 is not on") << "startup"
                                          << "01"
                                          << "no";
    QTest::newRow("startup empty") << "startup"
                                   << ""
                                   << "no";
    QTest::newRow("tooltips 1.0 is not on") << "enableTooltips"
                                            << "1.0"
                                            << "no";
    QTest::newRow("balloons on") << "enableBalloonTooltips"
                                 << "1"
                                 << "yes";
    QTest::newRow("functions word") << "gaugeFunctions"
                                    << "true"
                                    << "no";
    QTest::newRow("sounds on") << "enableSounds"
                               << "1"
                               << "yes";
    QTest::newRow("debug 2") << "debug"
                             << "2"
                             << "no";
    QTest::newRow("ignore mouse on") << "ignoreMouse"
                                     << "1"
                                     << "yes";
    QTest::newRow("landscape lock on") << "widgetLandscape"
                                       << "1"
                                       << "yes";
    QTest::newRow("portrait lock text") << "widgetPortrait"
                                        << "enabled"
                                        << "no";
    // Switches that are off only as the exact text "0".
    QTest::newRow("taskbar off") << "showTaskbar"
                                 << "0"
                                 << "no";
    QTest::newRow("taskbar unknown text is on") << "showTaskbar"
                                                << "abc"
                                                << "yes";
    QTest::newRow("taskbar empty is on") << "showTaskbar"
                                         << ""
                                         << "yes";
    // The counterpart of "01" above: the value is zero as a number, but it is not the exact text
    // "0", so the button stays on.
    QTest::newRow("taskbar 00 is on") << "showTaskbar"
                                      << "00"
                                      << "yes";
    QTest::newRow("lock 0") << "preventDragging"
                            << "0"
                            << "no/no";
    QTest::newRow("lock 1") << "preventDragging"
                            << "1"
                            << "yes/yes";
    // The two readings part here. locked() accepts 2 as on, lockedExactly() does not, so code that
    // picks one of them must know which answer it needs.
    QTest::newRow("lock 2 locks, not exactly") << "preventDragging"
                                               << "2"
                                               << "yes/no";
    // The leading-number rule.
    QTest::newRow("size fraction and tail") << "gaugeSize"
                                            << "  44.5abc"
                                            << "44.5";
    // No digits at the start means 0, not an error and not a default size.
    QTest::newRow("size no number") << "gaugeSize"
                                    << "abc"
                                    << "0";
    QTest::newRow("size empty") << "gaugeSize"
                                << ""
                                << "0";
    // The number ends at the letter e, so this is 1 and not 1000.
    QTest::newRow("size no exponent") << "gaugeSize"
                                      << "1e3"
                                      << "1";
    // The sign is kept and nothing is raised to a minimum, so a caller of zoomPercent() can get a
    // negative size.
    QTest::newRow("size negative") << "gaugeSize"
                                   << "-3"
                                   << "-3";
    QTest::newRow("opacity percent sign") << "opacity"
                                          << "50%"
                                          << "50";
    // Reading does not limit the value to 100; a caller that needs a percentage within range has
    // to limit it itself.
    QTest::newRow("opacity beyond range kept") << "opacity"
                                               << "250"
                                               << "250";
    // This position is optional: empty text means that none was stored, which is different from a
    // stored 0.
    QTest::newRow("landscape left empty is no position") << "landscapeHoffset"
                                                         << ""
                                                         << "none";
    QTest::newRow("landscape left leading number") << "landscapeHoffset"
                                                   << "12px"
                                                   << "12";
    // Unlike the left offset, the top offset has no empty state, so empty text and "0" can't be
    // told apart.
    QTest::newRow("landscape top empty is 0") << "landscapeYoffset"
                                              << ""
                                              << "0";
    QTest::newRow("portrait left") << "portraitHoffset"
                                   << " -40"
                                   << "-40";
    QTest::newRow("portrait top text") << "portraitYoffset"
                                       << "top"
                                       << "0";
    QTest::newRow("prefs left empty") << "formXPos"
                                      << ""
                                      << "none";
    // One blank is not empty, so a position exists; the leading-number rule then finds no digits
    // in it and gives 0. Trimming before the test for empty would change this to "none".
    QTest::newRow("prefs left blank is a number") << "formXPos"
                                                  << " "
                                                  << "0";
    QTest::newRow("prefs top fraction") << "formYPos"
                                        << "7.5"
                                        << "7.5";
    // Choices named by exact text.
    QTest::newRow("wheel 0 up") << "scrollWheelDirection"
                                << "0"
                                << "up";
    QTest::newRow("wheel 1 down") << "scrollWheelDirection"
                                  << "1"
                                  << "down";
    // The word up reads as down, because only the exact "0" means up and all other text falls to
    // the other direction.
    QTest::newRow("wheel unknown down") << "scrollWheelDirection"
                                        << "up"
                                        << "down";
    QTest::newRow("hidden portrait") << "aspectHidden"
                                     << "1"
                                     << "portrait";
    QTest::newRow("hidden landscape") << "aspectHidden"
                                      << "2"
                                      << "landscape";
    QTest::newRow("hidden 3 none") << "aspectHidden"
                                   << "3"
                                   << "none";
    // The blank is not skipped here as it would be for a number, since the choice is made by
    // comparing text.
    QTest::newRow("hidden blank 1 none") << "aspectHidden"
                                         << " 1"
                                         << "none";
    // The stored text is the place of a choice in a list, not a number of minutes: "0" stands for
    // 1 minute and "5" for 60.
    QTest::newRow("hiding 0 one minute") << "hidingTime"
                                         << "0"
                                         << "1";
    QTest::newRow("hiding 5 an hour") << "hidingTime"
                                      << "5"
                                      << "60";
    // The list ends at 5, so 6 names nothing, and the reading is empty instead of the nearest
    // choice.
    QTest::newRow("hiding 6 no choice") << "hidingTime"
                                        << "6"
                                        << "none";
    QTest::newRow("hiding blank no choice") << "hidingTime"
                                            << " 1"
                                            << "none";
    // Only empty text leaves the theme open. This row separates it from unknown text, which counts
    // as light in the rows below.
    QTest::newRow("theme empty") << "skinTheme"
                                 << ""
                                 << "not chosen";
    QTest::newRow("theme dark") << "skinTheme"
                                << "dark"
                                << "dark";
    // Letter case matters: "Dark" is not "dark", so it falls into the group of other non-empty
    // texts and reads as light.
    QTest::newRow("theme Dark is light") << "skinTheme"
                                         << "Dark"
                                         << "light";
    QTest::newRow("theme unknown is light") << "skinTheme"
                                            << "blue"
                                            << "light";
    // This switch is stored as a word, unlike the "1" and "0" switches above, and the word must be
    // in lower case.
    QTest::newRow("first run word") << "firstTimeRun"
                                    << "true"
                                    << "yes";
    QTest::newRow("first run capital") << "firstTimeRun"
                                       << "True"
                                       << "no";
    QTest::newRow("unhide word") << "unhide"
                                 << "true"
                                 << "yes";
    // The usual on text of the other switches means nothing for this key, so writing "1" here
    // would not ask for anything.
    QTest::newRow("unhide 1") << "unhide"
                              << "1"
                              << "no";
    // Window level: a whole 0, 1 or 2 by the leading-number rule; text without a number is 0.
    QTest::newRow("level 0") << "windowLevel"
                             << "0"
                             << "0";
    // The blank is skipped because the level is parsed as a number, in contrast to aspectHidden,
    // where " 1" names nothing.
    QTest::newRow("level 2 with blank") << "windowLevel"
                                        << " 2"
                                        << "2";
    QTest::newRow("level 1.0") << "windowLevel"
                               << "1.0"
                               << "1";
    // The parsed value is 1.5, which is not whole, so no level results; it is neither cut to 1 nor
    // rounded to 2.
    QTest::newRow("level 1.5") << "windowLevel"
                               << "1.5"
                               << "none";
    QTest::newRow("level 3") << "windowLevel"
                             << "3"
                             << "none";
    // Text without digits parses to 0, and 0 is a valid level. Bad text and bad numbers thus end
    // differently: "top" gives level 0, "3" gives none.
    QTest::newRow("level text") << "windowLevel"
                                << "top"
                                << "0";
    // Font values: leading number and whole-text readings.
    QTest::newRow("font size whole") << "prefsFontSize"
                                     << " 9.5 "
                                     << "9.5/9.5";
    // The leading number is 12, but the letters after it make the whole-text reading fail, so the
    // view shows 12 and "none" side by side.
    QTest::newRow("font size with unit") << "prefsFontSize"
                                         << "12pt"
                                         << "12/none";
    // The plain reading can't tell a missing size from a stored 0; the whole-text reading can, as
    // it is empty here.
    QTest::newRow("font size empty") << "prefsFontSize"
                                     << ""
                                     << "0/none";
    QTest::newRow("italic any case") << "prefsFontItalics"
                                     << "TRUE"
                                     << "yes";
    QTest::newRow("italic blanks") << "prefsFontItalics"
                                   << " false "
                                   << "no";
    // A number counts as italic here although it is not 1, so this key is looser than the switches
    // that need the exact "1".
    QTest::newRow("italic number") << "prefsFontItalics"
                                   << "2"
                                   << "yes";
    // The word is not among the accepted forms, so the result is no value at all, which is not the
    // same as false.
    QTest::newRow("italic unknown") << "prefsFontItalics"
                                    << "yes"
                                    << "none";
    QTest::newRow("italic empty") << "prefsFontItalics"
                                  << ""
                                  << "none";
    QTest::newRow("colour") << "prefsFontColour"
                            << "255"
                            << "255/255";
    // Parsing stops at the x after the first 0, which gives 0, and the whole text is not accepted
    // as a number either, so hexadecimal colours are not understood.
    QTest::newRow("colour hex") << "prefsFontColour"
                                << "0xff"
                                << "0/none";
    // The last tab: only a tab's exact name names it.
    QTest::newRow("tab about") << "lastSelectedTab"
                               << "about"
                               << "about";
    QTest::newRow("tab window") << "lastSelectedTab"
                                << "window"
                                << "window";
    // The stored names are in lower case, and a capital is not forgiven.
    QTest::newRow("tab capital names none") << "lastSelectedTab"
                                            << "General"
                                            << "none";
    QTest::newRow("tab with a blank names none") << "lastSelectedTab"
                                                 << "fonts "
                                                 << "none";
    QTest::newRow("tab unknown names none") << "lastSelectedTab"
                                            << "colours"
                                            << "none";
    // With no name stored the reading is empty; no tab is put in its place, so the caller has to
    // choose one.
    QTest::newRow("tab empty names none") << "lastSelectedTab"
                                          << ""
                                          << "none";
}

// Puts the raw text straight into the field, past the setters, because the setters write only the
// usual forms and could never store texts such as "  44.5abc". The settings object is new for each
// row, so no row sees another's text.
void TestSettingValues::storedTextReads()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, reading);
    WidgetSettings s;
    const SettingKey* row = findSettingKey(key);
    // A key missing from the table gives a null row. The check prints the key and leaves the test
    // before the next line would use the pointer.
    QVERIFY2(row, qPrintable(key));
    // The row holds a pointer to a member of WidgetSettings, which lets one line reach the field
    // of whichever key the row names.
    s.*row->field = text;
    QCOMPARE(typedView(s, key), reading);
    // Reading never changes the stored text.
    QCOMPARE(s.*row->field, text);
}

// Calls each setter and compares the field's text exactly, since that text is what goes to the
// file. One object is used from start to end and a failed comparison ends the test, so checks
// after the first failure do not run.
void TestSettingValues::typedChangesWriteTheUsualText()
{
    WidgetSettings s;
    s.setFunctionsOn(true);
    QCOMPARE(s.gaugeFunctions, QStringLiteral("1"));
    s.setTaskbarButton(false);
    QCOMPARE(s.showTaskbar, QStringLiteral("0"));
    s.setLocked(true);
    QCOMPARE(s.preventDragging, QStringLiteral("1"));
    s.setHiddenForAWhile(false);
    QCOMPARE(s.widgetHidden, QStringLiteral("0"));
    s.setFirstRun(false);
    // The word is used and not "0", to match the reading, where only the word true means a first
    // run.
    QCOMPARE(s.firstTimeRun, QStringLiteral("false"));
    s.setUnhideRequested();
    QCOMPARE(s.unhide, QStringLiteral("true"));
    // Zoom arrives as a factor times 100, which here is slightly less than 44. The stored text
    // must not carry that error as a long row of nines.
    s.setZoomPercent(0.43999999999999995 * 100);
    QCOMPARE(s.gaugeSize, QStringLiteral("44"));
    s.setZoomPercent(37.5);
    // A real fraction survives, so the tidying of the value above is not a rounding to whole
    // percents.
    QCOMPARE(s.gaugeSize, QStringLiteral("37.5"));
    s.setOpacityPercent(40);
    QCOMPARE(s.opacity, QStringLiteral("40"));
    s.setFontSize(11);
    QCOMPARE(s.prefsFontSize, QStringLiteral("11"));
    s.setFontItalic(true);
    // Italic is written with a capital, unlike firstTimeRun and unhide. Reading accepts any letter
    // case, but the written form is fixed.
    QCOMPARE(s.prefsFontItalics, QStringLiteral("True"));
    s.setFontItalic(false);
    QCOMPARE(s.prefsFontItalics, QStringLiteral("False"));
    // Negative colour numbers are stored with their sign and are not turned into a large unsigned
    // value.
    s.setFontColour(-1);
    QCOMPARE(s.prefsFontColour, QStringLiteral("-1"));
    s.setTheme(PrefsTheme::Light);
    QCOMPARE(s.skinTheme, QStringLiteral("light"));
    s.setTheme(PrefsTheme::Dark);
    QCOMPARE(s.skinTheme, QStringLiteral("dark"));
    s.setLastTab(PrefsPage::Development);
    QCOMPARE(s.lastSelectedTab, QStringLiteral("development"));
    s.setLastTab(PrefsPage::Fonts);
    QCOMPARE(s.lastSelectedTab, QStringLiteral("fonts"));
    s.setPlanetPosition(12.25f, -3.0f);
    // A positive planet position gets a blank in front and a negative one does not, so the pair "
    // 12.25" and "-3" is right although it looks uneven.
    QCOMPARE(s.maximiseFormX, QStringLiteral(" 12.25"));
    QCOMPARE(s.maximiseFormY, QStringLiteral("-3"));

    // The preferences position reports whether it changed, so an unmoved window costs no write.
    QVERIFY(s.setPrefsPosition(1500.5f, 300));
    // The preferences position has no blank in front, unlike the planet position, so the two can't
    // share one formatting function without changing the file's text.
    QCOMPARE(s.formXPos, QStringLiteral("1500.5"));
    QCOMPARE(s.formYPos, QStringLiteral("300"));
    // The same pair again reports no change, which is what lets a caller skip the write.
    QVERIFY(!s.setPrefsPosition(1500.5f, 300));
    // Only the second coordinate differs, by 1, and that is enough: a change in either one has to
    // count.
    QVERIFY(s.setPrefsPosition(1500.5f, 301));
}

// The rows give the rule for the blank: it stands where a minus sign would, so zero and positive
// values get it and negative values do not.
void TestSettingValues::formPositionText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0f << " 0";
    QTest::newRow("fraction") << 12.25f << " 12.25";
    QTest::newRow("negative keeps its sign, no space") << -20.5f << "-20.5";
    // A value with six digits is written out in full, without an exponent or grouping marks.
    QTest::newRow("large") << 123456.0f << " 123456";
}

void TestSettingValues::formPositionText()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(settingtext::fromFormPosition(value), text);
}

// Follows one change through the whole path: write a file of odd text, load it, read every key,
// change opacity, save that one key, then compare both the fields in memory and the bytes on disk
// with what was there before.
void TestSettingValues::oneChangeLeavesEveryOtherLineAlone()
{
    // The environment comes first because the folder and the file used below take their paths from
    // it.
    testing::Environment env;
    // Odd but valid text for every key: blanks around names and values, quotes, letter case,
    // fractions, tails after numbers, CRLF endings, a comment and a key of another program.
    const QByteArray original = "; kept\r\n"
                                "[Software\\Kelvo]\r\n"
                                "startup = 1 \r\n"
                                "GaugeFunctions=0\r\n"
                                "planetSelection=\"Saturn \"\r\n"
                                "enableTooltips=01\r\n"
                                "enableBalloonTooltips='1'\r\n"
                                "showTaskbar=yes\r\n"
                                "gaugeSize=  44.50abc\r\n"
                                "scrollWheelDirection=0\r\n"
                                "aspectHidden=2\r\n"
                                "widgetPosition=1\r\n"
                                "widgetLandscape=1\r\n"
                                "widgetPortrait=0\r\n"
                                "landscapeHoffset=12.5px\r\n"
                                "landscapeYoffset=-7\r\n"
                                "portraitHoffset=\r\n"
                                "portraitYoffset= 3\r\n"
                                "vLocationPercPrefValue=50.0\r\n"
                                "hLocationPercPrefValue=x\r\n"
                                "prefsFont=\"DejaVu Sans\"\r\n"
                                "prefsFontSize=9.5\r\n"
                                "prefsFontItalics=TRUE\r\n"
                                "PrefsFontColour=00255\r\n"
                                "enableSounds=1\r\n"
                                "debug=1\r\n"
                                "dblClickCommand=xterm -e \"top\"\r\n"
                                "openFile=/tmp/a b\r\n"
                                "defaultEditor=C:\\Tools\\ed.exe\r\n"
                                "maximiseFormX= 120.5\r\n"
                                "maximiseFormY=-4\r\n"
                                "lastSelectedTab=fonts\r\n"
                                "skinTheme=Light\r\n"
                                "windowLevel=2.0\r\n"
                                "preventDragging=2\r\n"
                                "opacity=075\r\n"
                                "widgetHidden=1\r\n"
                                "hidingTime=3\r\n"
                                "ignoreMouse=0\r\n"
                                "firstTimeRun=false\r\n"
                                "otherProgram=kept\r\n";
    {
        // The folder has to exist before the file is opened, as QFile creates a file but not the
        // folders above it.
        QDir().mkpath(env.configDir() + QStringLiteral("/Kelvo"));
        QFile f(env.settingsFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A short write would leave lines out and make the later comparison fail for the wrong
        // reason, so the length is checked here. The file object ends with this block, which
        // closes the file and puts the bytes on disk before they are loaded.
        QCOMPARE(f.write(original), original.size());
    }
    // The start steps run in a fixed order: globals first, then the choice of settings file, then
    // the read that takes its section and file from settingsLocation(), and the checks on the
    // values last. Checking before reading would look at values that the read then replaces.
    initialiseGlobalVars();
    getToolSettingsFile();
    readSettingsFile(settingsLocation().section, settingsLocation().file);
    validateInputs();
    // This is a copy, not a reference. A reference would follow the later change, and the
    // comparison of fields would compare the object with itself.
    const WidgetSettings before = widgetSettings();
    // Every reading of every key, as the program makes them all day.
    int count = 0;
    // The call also fills in count, which both loops over the keys depend on.
    const SettingKey* keys = settingKeys(&count);
    // The results are thrown away on purpose: what matters is that reading leaves the stored text
    // alone, so that "  44.50abc" is still there to compare afterwards.
    for (int i = 0; i < count; ++i)
        typedView(widgetSettings(), QLatin1String(keys[i].name));

    // The file holds "075", which parses to 75, so the odd text was loaded and the change below
    // starts from a known value.
    QCOMPARE(widgetSettings().opacityPercent(), 75.0);
    // The setter changes only the text in memory; writeSetting then saves that single key by name.
    // Without the second call the file would still hold "075".
    widgetSettings().setOpacityPercent(40);
    QVERIFY(writeSetting("opacity"));

    // Compares the raw text of the fields and not their readings, because "TRUE" changed to "True"
    // would read the same and go unnoticed. Opacity is left out as the one field meant to differ.
    for (int i = 0; i < count; ++i)
        if (QLatin1String(keys[i].name) != QLatin1String("opacity"))
            QCOMPARE(widgetSettings().*keys[i].field, before.*keys[i].field);
    QFile f(env.settingsFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return at the end of each piece, so a changed
    // line ending shows up as a different line.
    const QList<QByteArray> now = f.readAll().split('\n');
    const QList<QByteArray> was = original.split('\n');
    // An added or lost line is caught here, before the loop uses the same index in both lists.
    QCOMPARE(now.size(), was.size());
    for (int i = 0; i < was.size(); ++i) {
        // The changed line is found by its old text, and its full new text is required, carriage
        // return included. It has to stay in the same place, since both lists are walked with one
        // index.
        if (was.at(i).startsWith("opacity="))
            QCOMPARE(now.at(i), QByteArray("opacity=40\r"));
        else
            QCOMPARE(now.at(i), was.at(i));
    }
}

// This main creates an application object before the tests run, unlike the appless form, which
// does without one.
QTEST_MAIN(TestSettingValues)
#include "test_setting_values.moc"

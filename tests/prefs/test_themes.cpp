// Themes: the two shades on the window and its kinds of control, the theme menu items, automatic
// selection from the system's look, and the Windows version test.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include "platform/platform.h"
#include "prefs/prefs_fixture.h"
#include "prefs/prefs_menu.h"
#include "prefs/prefs_world.h"
#include "prefs/theme_facts.h"
#include "prefs/themes.h"
#include "prefs/windows_version.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace {

// Checks that the theme functions keep four things in step: the window's palette, the captions and
// check marks of the menu items, the timer that follows the system, and the skinTheme setting.
// Most tests build a ThemeWorld, put the starting state into its fake system or its facts, call a
// theme function or trigger a menu item, and then read the results back from the window, the menu
// and the settings file. The fake's fields must be set before the call under test, because the
// theme code asks the system for its look during that call. The dark and light shades differ in
// every channel, so one background colour tells which was applied.
const QColor kDark(212, 208, 199);
const QColor kLight(240, 240, 240);
// Red is in the lowest byte: 200 * 65536 + 208 * 256 + 212 = 13160660. The blue part is 200 here
// but 199 in kDark, so a test that expects kDark also shows that the window gets the fixed shade
// and not a copy of this face colour.
constexpr quint32 kClassicFace = 13160660; // 212, 208, 200
constexpr quint32 kModernFace = 0xF0F0F0;

class FakeSystemInfo final : public platform::SystemInfo {
public:
    // On failure the three outputs are left untouched, so a caller may use them only after a true
    // result.
    bool windowsVersion(QString* name, int* major, int* minor) const override
    {
        if (!known)
            return false;
        *name = QStringLiteral("Windows");
        *major = majorVersion;
        *minor = minorVersion;
        return true;
    }
    bool themeActive() const override { return active; }
    quint32 buttonFaceColour() const override { return face; }

    // False by default, so the version query fails in each test that does not set it. Only
    // classicThemeCapable does; adjustPrefsTheme writes the classicCapable fact directly instead.
    bool known = false;
    int majorVersion = 0;
    int minorVersion = 0;
    // The defaults describe visual styles with the 240, 240, 240 face, which leads automatic
    // selection to the light shade. Tests that want dark must change face.
    bool active = true;
    quint32 face = kModernFace;
};

// A world with a settings file holding skinTheme and a system that answers as the test says.
struct ThemeWorld {
    explicit ThemeWorld(const QString& skin)
    {
        // The same skin goes to the file and to the settings in memory, so the two agree before a
        // test begins.
        env.writeSettings({QStringLiteral("skinTheme=") + skin});
        widgetSettings().skinTheme = skin;
        auto s = std::make_unique<FakeSystemInfo>();
        // The plain pointer has to be taken before the move, which leaves s empty. It lets a test
        // change the answers after the object has been handed over, and it is valid only until the
        // destructor installs nullptr.
        system = s.get();
        platform::setSystemInfo(std::move(s));
        // As the real window does when it is built: the theme code marks the items of a menu that is there.
        prefsMnuPopmenu(&window);
    }
    // This body runs before the members are destroyed, so the fake is already gone while window
    // and env are torn down. Without it the next test would start with this one's system still
    // installed.
    ~ThemeWorld() { platform::setSystemInfo(nullptr); }

    QAction* item(const char* name) { return prefsMenuItem(&window, name); }
    QTimer* timer() { return themeTimer(&window); }
    // The facts of this world's own program.
    ThemeFacts& facts() { return env.program.themeFacts(); }
    QColor background() { return window.palette().color(QPalette::Window); }

    // Members are built in this order and destroyed in reverse, so the environment is there before
    // the window and outlasts it.
    testing::Environment env;
    testing::PrefsFixture window;
    FakeSystemInfo* system = nullptr;
};

} // namespace

class TestThemes : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row.
    void init() { testing::failOnUnexpectedWarnings(); }

    void shadeReachesTheNamedKindsOnly_data()
    {
        QTest::addColumn<int>("red");
        QTest::addColumn<QColor>("shade");
        QTest::addColumn<bool>("darkChecked");
        QTest::newRow("dark") << 212 << kDark << true;
        QTest::newRow("light") << 240 << kLight << false;
    }

    // Passes the three channels straight to setThemeShade and checks each kind of control through
    // the palette role it paints with: the control's own background role, Button for push buttons,
    // Base for the about text.
    void shadeReachesTheNamedKindsOnly()
    {
        QFETCH(int, red);
        QFETCH(QColor, shade);
        QFETCH(bool, darkChecked);
        // Neither dark nor light, so the file check at the end can tell the setting's own text
        // from a name derived from the shade.
        ThemeWorld world(QStringLiteral("whatever"));
        testing::PrefsFixture& w = world.window;
        // Taken before the shade is set, because these two controls are expected to keep whatever
        // colour they had.
        const QColor comboBefore = w.hidden->palette().color(QPalette::Button);
        const QColor editBefore = w.prefsFont->palette().color(QPalette::Base);

        // Only red comes from the table; the other two channels follow from it. 212 gives 212,
        // 208, 199 and 240 gives 240, 240, 240.
        setThemeShade(&w, short(red), short(red == 212 ? 208 : 240), short(red == 212 ? 199 : 240));

        QCOMPARE(w.palette().color(QPalette::Window), shade);
        QVERIFY(w.autoFillBackground());
        // Each control's own background, filled by the control itself.
        for (const char* name : {"fraGeneral", "fraGeneralInner", "fraScrollbarCover", "lblWindow", "lblGitHub",
                                 "chkGenStartup", "optSample", "chkEnableResizing", "sliOpacity", "sliGaugeSize"}) {
            QWidget* c = w.control(name);
            // The background role differs between kinds of widget, so each control is asked for
            // its own role. A fixed role could read a colour that the control does not paint with.
            QCOMPARE(c->palette().color(c->backgroundRole()), shade);
            QVERIFY2(c->autoFillBackground(), name);
        }
        for (const char* name : {"btnSave", "btnCancel", "btnPrefsFont"})
            QCOMPARE(w.control(name)->palette().color(QPalette::Button), shade);
        QCOMPARE(w.aboutText->palette().color(QPalette::Base), shade);
        // Lists and the other text boxes keep their own colours.
        QCOMPARE(w.hidden->palette().color(QPalette::Button), comboBefore);
        QCOMPARE(w.prefsFont->palette().color(QPalette::Base), editBefore);

        QCOMPARE(world.item("mnuDark")->isChecked(), darkChecked);
        QCOMPARE(world.item("mnuLight")->isChecked(), !darkChecked);
        // The setting's own value is what gets written, not the shade's name.
        QCOMPARE(world.env.fileValue(QStringLiteral("skinTheme")), QStringLiteral("whatever"));
    }

    // A label painted in the shade must match the panel it stands on: the panel's frame paints
    // nothing over the panel itself.
    void labelsMatchThePanelBehindThem_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << "dark";
        QTest::newRow("light") << "light";
    }
    void labelsMatchThePanelBehindThem()
    {
        QFETCH(QString, theme);
        testing::PrefsWorld world;
        // The dialog is opened on the about tab because the grab below shows only what is visible.
        PreferencesDialog* w =
            world.open({QStringLiteral("skinTheme=") + theme, QStringLiteral("lastSelectedTab=about")});
        QWidget* panel = w->findChild<QWidget*>(QStringLiteral("fraAbout"));
        const QImage shot = w->grab().toImage();
        const QColor shade = w->palette().color(QPalette::Window);
        // The panel's own inside, clear of every control: under the about text.
        const QPoint inside = panel->mapTo(w, QPoint(panel->width() / 2, w->txtAboutText->geometry().bottom() + 4));
        QCOMPARE(shot.pixelColor(inside), shade);
        // Each About label, right of its text, and the scroll-bar cover.
        QList<QWidget*> painted{w->fraScrollbarCover};
        // Only labels that are direct children of the panel are taken, since the sample point must
        // have the panel itself behind it. The four spare pixels make sure that the point two
        // pixels from the right edge misses the text.
        for (QLabel* c : panel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (c->width() > c->fontMetrics().horizontalAdvance(c->text()) + 4) // room right of the text
                painted << c;
        // Keeps the loop below from passing with little to check: the cover and at least seven
        // labels must have been found.
        QVERIFY(painted.size() >= 8);
        for (QWidget* c : painted) {
            // Two pixels in from the right edge at half height. One differing pixel fails the row
            // and names the control.
            const QPoint at = c->mapTo(w, QPoint(c->width() - 2, c->height() / 2));
            QVERIFY2(shot.pixelColor(at) == shot.pixelColor(inside), qPrintable(c->objectName()));
        }
    }

    void adjustPrefsTheme_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("classicCapable");
        QTest::addColumn<QColor>("shade"); // invalid: no shade yet
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("timerRuns");
        QTest::addColumn<QString>("autoCaption");

        const QString design = QStringLiteral("Auto Theme Selection");
        QTest::newRow("dark") << "dark" << false << kDark << "dark" << false << design;
        QTest::newRow("light") << "light" << false << kLight << "light" << false << design;
        // The skin is compared with case: Dark is not recognised, so it gets the light shade like
        // any other text, and the file keeps it as it was.
        QTest::newRow("Dark is not dark") << "Dark" << false << kLight << "Dark" << false << design;
        QTest::newRow("other text") << "blue" << true << kLight << "blue" << false << design;
        // Only an empty skin brings the classicCapable fact into play; the blue row has it true as
        // well and still gets no timer. Here no shade is set and nothing is written: the timer
        // starts, and its first tick decides.
        QTest::newRow("empty, classic look possible")
            << "" << true << QColor() << "" << true << "Auto Theme Enabled - Click to Disable";
        // With no classic look to follow, the empty skin is settled at once: light is applied and
        // written, so the file no longer holds an empty value.
        QTest::newRow("empty, no classic look") << "" << false << kLight << "light" << false << design;
    }

    // The leading :: in the call is needed because this slot has the same name and would hide the
    // free function.
    void adjustPrefsTheme()
    {
        QFETCH(QString, skin);
        QFETCH(bool, classicCapable);
        QFETCH(QColor, shade);
        QFETCH(QString, written);
        QFETCH(bool, timerRuns);
        QFETCH(QString, autoCaption);
        ThemeWorld world(skin);
        // Has to be set before the call, which chooses between the timer and a fixed shade by it.
        world.facts().classicCapable = classicCapable;
        const QColor before = world.background();

        ::adjustPrefsTheme(&world.window);

        QCOMPARE(world.background(), shade.isValid() ? shade : before);
        QCOMPARE(world.env.fileValue(QStringLiteral("skinTheme")), written);
        QCOMPARE(world.timer()->isActive(), timerRuns);
        // In milliseconds, so ten seconds. It is the same in the rows where the timer is not
        // running.
        QCOMPARE(world.timer()->interval(), 10000);
        QCOMPARE(world.item("mnuAuto")->text(), autoCaption);
        // Even in the row that starts the timer only the caption changes; the check mark comes
        // when the user triggers the item.
        QVERIFY(!world.item("mnuAuto")->isChecked());
        if (timerRuns) {
            // The first tick applies the system's shade (the remembered colour being 0).
            world.facts().lastButtonFaceColour = 0;
            // Called directly in place of waiting ten seconds for the timer. The fake still has
            // its defaults, so the shade is light.
            followSystemShade(&world.window);
            QCOMPARE(world.background(), kLight);
        }
        stopThemeTimer(&world.window);
        QVERIFY(!world.timer()->isActive());
    }

    void darkThenLightFromTheMenu()
    {
        ThemeWorld world(QStringLiteral("light"));
        // Imitates automatic selection being on without going through its handler: setChecked does
        // not emit triggered. Picking a shade by hand must then undo both the timer and the check
        // mark.
        world.timer()->start();
        world.item("mnuAuto")->setChecked(true);

        world.item("mnuDark")->trigger();
        QCOMPARE(world.background(), kDark);
        // The caption of the shade in force ends in Enabled and the other one in Enable, so the
        // two texts must change together.
        QCOMPARE(world.item("mnuDark")->text(), QStringLiteral("Dark Theme Enabled"));
        QCOMPARE(world.item("mnuLight")->text(), QStringLiteral("Light Theme Enable"));
        QCOMPARE(world.item("mnuAuto")->text(), QStringLiteral("Auto Theme Disabled - Click to Enable"));
        QVERIFY(world.item("mnuDark")->isChecked());
        QVERIFY(!world.item("mnuLight")->isChecked());
        QVERIFY(!world.item("mnuAuto")->isChecked());
        QVERIFY(!world.timer()->isActive());
        QCOMPARE(widgetSettings().skinTheme, QStringLiteral("dark"));
        QCOMPARE(world.env.fileValue(QStringLiteral("skinTheme")), QStringLiteral("dark"));

        world.item("mnuLight")->trigger();
        QCOMPARE(world.background(), kLight);
        QCOMPARE(world.item("mnuDark")->text(), QStringLiteral("Dark Theme Enable"));
        QCOMPARE(world.item("mnuLight")->text(), QStringLiteral("Light Theme Enabled"));
        QVERIFY(!world.item("mnuDark")->isChecked());
        QVERIFY(world.item("mnuLight")->isChecked());
        QCOMPARE(world.env.fileValue(QStringLiteral("skinTheme")), QStringLiteral("light"));

        // Choosing the shade in force again keeps its check mark.
        world.item("mnuLight")->trigger();
        // trigger() can flip a checkable item before its handler runs, so the handler cannot rely
        // on the mark it finds and has to set it again.
        QVERIFY(world.item("mnuLight")->isChecked());
        QVERIFY(world.env.dialogs->messages.isEmpty());
    }

    void automaticSelectionUnderTheClassicLook()
    {
        ThemeWorld world(QStringLiteral("light"));
        // Visual styles off means the classic look, where the face colour is remembered between
        // ticks.
        world.system->active = false;
        world.system->face = kClassicFace;

        world.item("mnuAuto")->trigger();
        QCOMPARE(world.env.dialogs->messages.size(), 1);
        QCOMPARE(world.env.dialogs->messages[0].text,
                 QStringLiteral("Auto Theme Selection Enabled. If the o/s theme changes the utility should "
                                "automatically skin the utility to suit the theme."));
        QCOMPARE(world.env.dialogs->messages[0].buttons, MessageButtons::Ok);
        QCOMPARE(world.item("mnuAuto")->text(), QStringLiteral("Auto Theme Enabled - Click to Disable"));
        QVERIFY(world.item("mnuAuto")->isChecked());
        QVERIFY(world.timer()->isActive());
        // The shade is there as soon as the item has been triggered; no tick has run yet.
        QCOMPARE(world.background(), kDark);
        QCOMPARE(world.item("mnuDark")->text(), QStringLiteral("Dark Theme Enabled"));
        QCOMPARE(world.item("mnuLight")->text(), QStringLiteral("Light Theme Enable"));
        QCOMPARE(world.facts().lastButtonFaceColour, qint32(kClassicFace));
        // The shade applied is the shade written.
        QCOMPARE(world.env.fileValue(QStringLiteral("skinTheme")), QStringLiteral("dark"));

        // No change of the system colour: the tick does nothing.
        world.window.setPalette(QPalette(Qt::red));
        followSystemShade(&world.window);
        QCOMPARE(world.background(), QColor(Qt::red));

        // A new system colour: the shade comes again.
        world.system->face = 0x808080;
        followSystemShade(&world.window);
        // The grey face is not the classic one, yet the shade is dark: under the classic look both
        // colours tried here lead to dark.
        QCOMPARE(world.background(), kDark);
        QCOMPARE(world.facts().lastButtonFaceColour, qint32(0x808080));
    }

    void automaticSelectionWithVisualStylesReappliesEachTick()
    {
        // Starts from the opposite of the expected shade, so that a light background proves a
        // change.
        ThemeWorld world(QStringLiteral("dark"));
        world.system->active = true;
        world.system->face = kModernFace;

        world.item("mnuAuto")->trigger();
        QCOMPARE(world.background(), kLight);
        // The face colour is not remembered under visual styles. It stays 0, so no later tick can
        // find it unchanged and skip its work, as the red palette below shows.
        QCOMPARE(world.facts().lastButtonFaceColour, 0);
        QCOMPARE(world.item("mnuDark")->text(), QStringLiteral("Dark Theme Enable"));
        QCOMPARE(world.item("mnuLight")->text(), QStringLiteral("Light Theme Enabled"));
        // The first application writes the shade it applies, not the previous one.
        QCOMPARE(world.env.fileValue(QStringLiteral("skinTheme")), QStringLiteral("light"));
        QCOMPARE(widgetSettings().skinTheme, QStringLiteral("light"));

        world.window.setPalette(QPalette(Qt::red));
        followSystemShade(&world.window);
        QCOMPARE(world.background(), kLight);

        // The classic button face under visual styles gives the dark shade.
        world.system->face = kClassicFace;
        followSystemShade(&world.window);
        QCOMPARE(world.background(), kDark);
        QCOMPARE(world.env.fileValue(QStringLiteral("skinTheme")), QStringLiteral("dark"));
    }

    // The fake's defaults make the first trigger turn the window light. The second must stop the
    // timer and leave that shade, not go back to the dark one the world began with.
    void switchingAutomaticSelectionOffKeepsTheShade()
    {
        ThemeWorld world(QStringLiteral("dark"));
        world.item("mnuAuto")->trigger();
        QCOMPARE(world.background(), kLight);
        // Drops the message from switching on, so that the count below covers the second trigger
        // alone.
        world.env.dialogs->messages.clear();

        world.item("mnuAuto")->trigger();
        QCOMPARE(world.env.dialogs->messages.size(), 1);
        QCOMPARE(world.env.dialogs->messages[0].text, QStringLiteral("Automatic Theme Selection is now Disabled"));
        QCOMPARE(world.item("mnuAuto")->text(), QStringLiteral("Auto Theme Disabled - Click to Enable"));
        QVERIFY(!world.item("mnuAuto")->isChecked());
        QVERIFY(!world.timer()->isActive());
        QCOMPARE(world.background(), kLight);
    }

    void themeItemsAreInTheThemeSubmenu()
    {
        ThemeWorld world(QStringLiteral("dark"));
        // The menu was already built by ThemeWorld's constructor, so this call and the last one in
        // the test must both hand back that same menu. A second menu would leave the theme code
        // marking items nobody sees.
        QMenu* menu = prefsMnuPopmenu(&world.window);
        QCOMPARE(menu->objectName(), QStringLiteral("prefsMnuPopmenu"));
        QCOMPARE(menu->title(), QStringLiteral("The main menu"));
        QStringList top;
        for (QAction* a : menu->actions())
            top << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(
            top,
            QStringList({QStringLiteral("About this Widget"), QStringLiteral("-"),
                         QStringLiteral("Donate a coffee with KoFi"), QStringLiteral("Contact Support"),
                         QStringLiteral("-"), QStringLiteral("Theme Colours"), QStringLiteral("Close Preferences")}));
        QMenu* themes = world.item("mnuButton")->menu();
        QVERIFY(themes);
        QStringList sub;
        for (QAction* a : themes->actions())
            sub << a->text();
        // No shade has been set in this world, so these are the captions the menu is built with.
        // They are replaced once a shade or automatic selection is chosen.
        QCOMPARE(sub,
                 QStringList({QStringLiteral("Light Theme Enable"), QStringLiteral("High Contrast Theme Enable"),
                              QStringLiteral("Auto Theme Selection")}));
        QCOMPARE(prefsMnuPopmenu(&world.window), menu);
    }

    void windowsVersionName_data()
    {
        QTest::addColumn<int>("platformId");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("name");
        // The platform number is looked at first: 4.0 is Windows 95 on platform 1 but Windows NT
        // 4.0 on platform 2.
        QTest::newRow("Win32s") << 0 << 3 << 10 << "Win32s on Windows 3.1";
        QTest::newRow("95") << 1 << 4 << 0 << "Windows 95";
        QTest::newRow("Me") << 1 << 4 << 90 << "Windows Me";
        QTest::newRow("98") << 1 << 4 << 10 << "Windows 98";
        QTest::newRow("NT 3.5") << 2 << 3 << 51 << "Windows NT 3.5";
        QTest::newRow("NT 4") << 2 << 4 << 0 << "Windows NT 4.0";
        QTest::newRow("2000") << 2 << 5 << 0 << "Windows 2000";
        QTest::newRow("XP") << 2 << 5 << 1 << "Windows XP";
        QTest::newRow("2003") << 2 << 5 << 2 << "Windows Server 2003";
        // A minor number without a name of its own falls back to plain Windows NT, as do 6.4 and
        // 10.1 below.
        QTest::newRow("5.3") << 2 << 5 << 3 << "Windows NT";
        QTest::newRow("Vista") << 2 << 6 << 0 << "Windows Vista";
        QTest::newRow("7") << 2 << 6 << 1 << "Windows 7";
        QTest::newRow("8") << 2 << 6 << 2 << "Windows 8";
        QTest::newRow("8.1") << 2 << 6 << 3 << "Windows 8.1";
        QTest::newRow("6.4") << 2 << 6 << 4 << "Windows NT";
        QTest::newRow("10") << 2 << 10 << 0 << "Windows 10";
        QTest::newRow("10.1") << 2 << 10 << 1 << "Windows NT";
        // Same input as the row named 10: the two systems report the same numbers, so the name
        // cannot tell them apart.
        QTest::newRow("11 reports 10.0") << 2 << 10 << 0 << "Windows 10";
        // An unknown platform gives an empty name, even with a version that platform 2 would
        // recognise.
        QTest::newRow("unknown platform") << 3 << 10 << 0 << "";
    }

    void windowsVersionName()
    {
        QFETCH(int, platformId);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, name);
        QCOMPARE(::windowsVersionName(platformId, major, minor), name);
    }

    void classicThemeCapable_data()
    {
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("capable");
        // A failed query counts as not capable, and a message takes the place of the version name.
        QTest::newRow("query fails") << false << 0 << 0 << "Unable to identify your version of Windows." << false;
        QTest::newRow("Windows 7") << true << 6 << 1 << "Windows 7" << true;
        QTest::newRow("Windows XP") << true << 5 << 1 << "Windows XP" << true;
        // The boundary lies between 6.1 and 6.2: Windows 7 is the last of these rows that counts
        // as capable.
        QTest::newRow("Windows 8") << true << 6 << 2 << "Windows 8" << false;
        QTest::newRow("Windows 10") << true << 10 << 0 << "Windows 10" << false;
    }

    void classicThemeCapable()
    {
        QFETCH(bool, known);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, version);
        QFETCH(bool, capable);
        ThemeWorld world(QStringLiteral("dark"));
        world.system->known = known;
        world.system->majorVersion = major;
        world.system->minorVersion = minor;
        // The call comes before the check of windowsVersion, because it also records the version
        // name in the facts.
        QCOMPARE(fTestClassicThemeCapable(), capable);
        QCOMPARE(world.facts().windowsVersion, version);
    }
};

// Supplies main() and the application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestThemes)
#include "test_themes.moc"

// The real preferences window with its balloons, popup menu, themes and fonts: what opening,
// Save, the Font button, Close and unloading do with them.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "platform/platform_words.h"
#include "prefs/help_balloons.h"
#include "prefs/prefs_menu.h"
#include "prefs/themes.h"
#include "prefs/tooltips.h"
#include "prefs_world.h"

using testing::PrefsWorld;

namespace {

// The expected text passes through inPlatformWords because it names Windows; comparing the raw
// literal would tie the test to one platform's wording.
const QString kStartupTip = platform::inPlatformWords(
    QStringLiteral("Check this box to enable the automatic start of the program when Windows is started."));

// Builds the accepted answer that fontButtonAppliesAndStores queues for the font dialog, so no
// real dialog has to be operated.
FontChoice monospace()
{
    FontChoice c;
    c.accepted = true;
    c.font = QFont(QStringLiteral("DejaVu Sans Mono"), 11);
    c.font.setItalic(true);
    c.colour = 255;
    return c;
}

} // namespace

// Each test builds its own PrefsWorld, opens the window with chosen settings lines and then reads
// the widgets, the settings file or the collected reports. Nothing is shared between tests except
// the constants above.
class TestPrefsWindowExtras : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row.
    void init() { testing::failOnUnexpectedWarnings(); }

    // Unticking the box is followed by save() on the same window, with no reopening. The check box
    // then loses its tip while the lblWindow tab label keeps its own.
    void openingSetsTooltipsAndSaveRenewsThem()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open({QStringLiteral("enableTooltips=1")});
        QCOMPARE(w->chkGenStartup->toolTip(), kStartupTip);
        QCOMPARE(w->findChild<QWidget*>(QStringLiteral("imgAbout"))->toolTip(), QStringLiteral("Opens the About tab"));

        w->chkEnableTooltips->setChecked(false);
        w->save();
        QCOMPARE(w->chkGenStartup->toolTip(), QString());
        QCOMPARE(w->findChild<QWidget*>(QStringLiteral("lblWindow"))->toolTip(),
                 QStringLiteral("Opens the Window tab")); // kept
        QVERIFY(world.reports().isEmpty());
    }

    // The third row pins the exact, case-sensitive match: "Dark" is not "dark", so it gets the
    // light shade and the light pictures.
    void openingAppliesTheStoredShade_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QColor>("shade");
        QTest::addColumn<QString>("pictures");
        QTest::newRow("dark") << "dark" << QColor(212, 208, 199) << "dark";
        QTest::newRow("light") << "light" << QColor(240, 240, 240) << "light";
        QTest::newRow("Dark") << "Dark" << QColor(240, 240, 240) << "light";
    }

    void openingAppliesTheStoredShade()
    {
        QFETCH(QString, skin);
        QFETCH(QColor, shade);
        QFETCH(QString, pictures);
        PrefsWorld world;
        PreferencesDialog* w = world.open({QStringLiteral("skinTheme=") + skin});
        QCOMPARE(w->palette().color(QPalette::Window), shade);
        QCOMPARE(w->tabs[0].panel->palette().color(QPalette::Window), shade);
        // The widget is asked for its own background role, since the role it paints with need not
        // be Window.
        QCOMPARE(w->chkGenStartup->palette().color(w->chkGenStartup->backgroundRole()), shade);
        QCOMPARE(w->btnSave->palette().color(QPalette::Button), shade);
        QCOMPARE(w->sliOpacity->palette().color(w->sliOpacity->backgroundRole()), shade);
        QCOMPARE(prefsMenuItem(w, "mnuDark")->isChecked(), skin == QLatin1String("dark"));
        // Opening leaves the stored value as it was: "Dark" stays "Dark" in the file even though
        // the window shows light.
        QCOMPARE(world.env.fileValue(QStringLiteral("skinTheme")), skin);
        QVERIFY(!themeTimer(w)->isActive());
        // The tab pictures are the shade's own.
        w->show();
        const QImage about(testing::buildTreeProgramFolder() + QStringLiteral("/resources/images/about-icon-")
                           + pictures + QStringLiteral("-600.jpg"));
        // Without this guard, a missing picture file could match an equally empty pixmap and the
        // comparison below would pass.
        QVERIFY(!about.isNull());
        // QImage equality also compares the pixel format, so both sides are brought to RGB32
        // first.
        QCOMPARE(w->tabs[7].icon->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 about.convertToFormat(QImage::Format_RGB32));
    }

    void openingAppliesTheStoredFont()
    {
        PrefsWorld world;
        PreferencesDialog* w =
            world.open({QStringLiteral("prefsFont=DejaVu Sans Mono"), QStringLiteral("prefsFontSize=11"),
                        QStringLiteral("prefsFontItalics=True"), QStringLiteral("prefsFontColour=255")});
        // The casts give the braced list a single element type; mixed widget pointers would not
        // compile.
        for (QWidget* c : {static_cast<QWidget*>(w->lblAsterix), static_cast<QWidget*>(w->chkGenStartup),
                           static_cast<QWidget*>(w->txtPrefsFont), static_cast<QWidget*>(w->btnSave)}) {
            QCOMPARE(c->font().family(), QStringLiteral("DejaVu Sans Mono"));
            QCOMPARE(c->font().pointSize(), 11);
            QVERIFY(c->font().italic());
        }
        // The stored number keeps red in its lowest byte: 255 is 0x0000FF, which gives red 255,
        // green 0, blue 0. Read as a Qt RGB value it would be blue.
        QCOMPARE(w->lblAsterix->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // The font reaches the button, but its colour does not.
        QVERIFY(w->btnSave->palette().color(QPalette::ButtonText) != QColor(255, 0, 0));
        QCOMPARE(w->txtPrefsFont->text(), QStringLiteral("DejaVu Sans Mono"));
    }

    void openingWithAFaceThatDoesNotExist()
    {
        PrefsWorld world;
        PreferencesDialog* w =
            world.open({QStringLiteral("prefsFont=No Such Face"), QStringLiteral("prefsFontSize=abc")});
        // font() returns the family that was asked for, even if it is not installed; fontInfo()
        // below describes the font actually matched, and so shows that a usable size remains
        // despite "abc".
        QCOMPARE(w->lblAsterix->font().family(), QStringLiteral("No Such Face"));
        QVERIFY(w->lblAsterix->fontInfo().pointSizeF() > 0);
        // Only the widget's tooltip font reports the size that is not a number; the window does not.
        QCOMPARE(world.reports(),
                 QStringList({QStringLiteral("Error 13 (Type mismatch) in procedure "
                                             "ChangeToolTipWidgetDefaultSettings of Module Module1")}));
    }

    void fontButtonAppliesAndStores()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        // Save is disabled first, so that finding it enabled later proves the click did it.
        w->btnSave->setEnabled(false);
        world.env.dialogs->fonts.append(monospace());
        w->btnPrefsFont->click();
        QCOMPARE(world.env.dialogs->fontDialogInitial.size(), 1);
        QCOMPARE(world.env.dialogs->fontDialogInitial[0].family(), QStringLiteral("Centurion Light SF"));
        QVERIFY(w->btnSave->isEnabled());
        QCOMPARE(w->lblAsterix->font().family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(w->txtPrefsFontSize->text(), QStringLiteral("11"));
        // save() is never called here: the Font button itself writes the choice to the file.
        QCOMPARE(world.env.fileValue(QStringLiteral("prefsFont")), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(world.env.fileValue(QStringLiteral("prefsFontItalics")), QStringLiteral("True"));

        // The next opening shows the window in that font.
        PreferencesDialog* again = world.reopen();
        QCOMPARE(again->lblAsterix->font().family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(again->lblAsterix->font().pointSize(), 11);
    }

    void balloonGateFollowsItsBoxAtOnce()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open({QStringLiteral("enableBalloonTooltips=1")});
        // A balloon must appear while the box is ticked, otherwise its absence later would prove
        // nothing. It is then closed so that no leftover balloon affects the loop.
        mouseOverControl(w, QStringLiteral("fraGeneral"));
        QVERIFY(HelpBalloon::of(w).window());
        HelpBalloon::of(w).close();

        // No save follows, so the gate has to read the box's present state.
        w->chkEnableBalloonTooltips->setChecked(false);
        for (const char* panel : {"fraGeneral", "fraDevelopment", "fraFonts", "fraPositionInner"}) {
            mouseOverControl(w, QLatin1String(panel));
            QVERIFY2(HelpBalloon::of(w).window().isNull(), panel);
        }
    }

    void closingStopsTheThemeTimerAndTakesTheBalloon()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open({QStringLiteral("enableTooltips=1")});
        // Choosing the automatic theme starts the timer, which gives closing something to stop.
        prefsMenuItem(w, "mnuAuto")->trigger();
        QVERIFY(themeTimer(w)->isActive());
        mouseOverControl(w, QStringLiteral("fraWindow"));
        // QPointer turns null when the balloon is destroyed, so it can be checked safely after the
        // window closes.
        const QPointer<BalloonPopup> balloon = HelpBalloon::of(w).window();
        QVERIFY(balloon);

        prefsMenuItem(w, "mnuClosePreferences")->trigger();
        QVERIFY(!themeTimer(w)->isActive());
        // Checked before the deferred deletions are flushed below, so the balloon must be gone by
        // the time the menu action returns.
        QVERIFY(balloon.isNull());
        QVERIFY(!preferencesLoaded());
        // Runs pending deleteLater() calls for all objects while world still exists; a null
        // receiver means every object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Supplies main() with an application object and runs the slots. The moc include after it is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestPrefsWindowExtras)
#include "test_prefs_window_extras.moc"

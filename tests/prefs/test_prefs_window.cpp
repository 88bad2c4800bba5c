// The preferences window opening: what the opening sequence leaves, the lists, how settings are
// shown in the controls (and what a control refuses), tabs, the about text, and closing.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include "app/apply_settings.h"
#include "base/screen_model.h"
#include "menu/menu_window.h"
#include "menu/menu_windows.h"
#include "placement/placement.h"
#include "prefs/themes.h"
#include "prefs_world.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "version.h"
#include "widget/planet_widget.h"
#include "widget/widget_forms.h"

using testing::PrefsWorld;

namespace {

// Finds the one panel the tab switch left showing. It asks isVisibleTo(w), which tells what would
// show if the window did, so it also works while the window is loaded but hidden. The result is
// null when no panel shows and also when two do, so a comparison with an expected panel fails in
// both cases.
QGroupBox* visiblePanel(PreferencesDialog* w)
{
    QGroupBox* shown = nullptr;
    for (const TabControls& t : w->tabs)
        if (t.panel->isVisibleTo(w)) {
            if (shown)
                return nullptr; // two at once is wrong
            shown = t.panel;
        }
    return shown;
}

Qt::CheckState checkState(const QCheckBox* box) { return box->checkState(); }

} // namespace

// Tests of the window's life from loading to unloading. Apart from the text loader's test, they
// build a PrefsWorld of their own, seed its settings file with "key=value" lines, and let open()
// load the window without showing it. The results are then read in three places: the controls, the
// settings file through fileValue(), and the error reports through reports(). Tests that depend on
// pictures, real visibility or the window's place call show() themselves.
class TestPrefsWindow : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test, and sets the timers' speed-up to 1.
    // positionTimerWritesThePosition asks for a faster scale with a TimeScale object of its own.
    void initTestCase() { setTimerSpeedUp(1); }
    // Qt Test calls this before every test function and again before every data row, so a warning
    // counts against the row that caused it.
    void init() { testing::failOnUnexpectedWarnings(); }

    // Checks the state open() leaves when the settings file names no tab: the first tab is chosen
    // and already written back, Save is enabled, and the position timer runs although nothing has
    // been shown yet.
    void openingLeavesSaveEnabledAndTheGeneralTab()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        QVERIFY(w);
        QVERIFY(w->prefsLoaded);
        QVERIFY(!w->isShownNormally());
        QVERIFY(w->btnSave->isEnabled()); // the lists' handlers ran
        QCOMPARE(world.env.fileValue(QStringLiteral("lastSelectedTab")), QStringLiteral("general"));
        QCOMPARE(visiblePanel(w), w->tabs[0].panel);
        QCOMPARE(w->tabs[0].button->frameShape(), QFrame::Box);
        for (int i = 1; i < kPrefsTabCount; ++i)
            QCOMPARE(w->tabs[i].button->frameShape(), QFrame::NoFrame);
        // The asterisk label and the resizing box take turns: the box stands on the About tab, the
        // label on the others.
        QVERIFY(w->lblAsterix->isVisibleTo(w));
        QVERIFY(!w->chkEnableResizing->isVisibleTo(w));
        QVERIFY(w->positionTimer->isActive());
        QVERIFY(world.reports().isEmpty());
        // The buttons stand 150 twips under the panel shown.
        const int top =
            PreferencesDialog::controlTop(w->tabs[0].panel) + PreferencesDialog::controlHeight(w->tabs[0].panel) + 150;
        // Positions are in twips, 15 to a pixel, so the gap of 150 is exactly ten pixels and the
        // tops can be compared without a tolerance. The casts give the braced list a single
        // element type, which the mixed pointer types would not have.
        for (QWidget* b : {static_cast<QWidget*>(w->btnSave), static_cast<QWidget*>(w->btnCancel),
                           static_cast<QWidget*>(w->btnHelp), static_cast<QWidget*>(w->lblAsterix)})
            QCOMPARE(PreferencesDialog::controlTop(b), top);
    }

    // Loaded hidden, the window writes and runs what it always did; its pictures, about text and
    // version numbers appear when it is first shown, in the shade chosen last.
    void hiddenWindowShowsItsPicturesAndTextsWhenShown()
    {
        PrefsWorld world;
        // The file starts with the dark shade so that the light one chosen below, still before
        // show(), differs from what was loaded. Pictures taken from the shade at loading time
        // would fail the comparison.
        PreferencesDialog* w = world.open({QStringLiteral("skinTheme=dark"), QStringLiteral("lastSelectedTab=about")});
        QCOMPARE(world.env.fileValue(QStringLiteral("skinTheme")), QStringLiteral("dark"));
        QCOMPARE(world.env.fileValue(QStringLiteral("lastSelectedTab")), QStringLiteral("about"));
        QVERIFY(w->positionTimer->isActive());
        // Choosing a theme in a hidden window writes the key at once but puts off the pictures, so
        // the file and the labels are checked separately.
        chooseLightTheme(w);
        QCOMPARE(world.env.fileValue(QStringLiteral("skinTheme")), QStringLiteral("light"));
        QVERIFY(w->tabs[0].icon->pixmap().isNull()); // nothing decoded for a window nobody saw
        QVERIFY(world.reports().isEmpty());

        w->show();
        const QString images = testing::buildTreeProgramFolder() + QStringLiteral("/resources/images/");
        // Both sides are converted to RGB32 because QImage's comparison looks at the format too,
        // and a pixmap turned back into an image need not have the format the JPEG was read in.
        auto same = [](const QPixmap& shown, const QString& file) {
            return shown.toImage().convertToFormat(QImage::Format_RGB32)
                == QImage(file).convertToFormat(QImage::Format_RGB32);
        };
        // Walks all the tabs with both of their pictures, plain and clicked. The file names are
        // built from the tab's stem, the shade and the size 600, as in stem +
        // "-icon-light-600-clicked.jpg".
        for (const TabControls& t : w->tabs) {
            const QString stem = images + QLatin1String(t.tab->stem) + QStringLiteral("-icon-light-600");
            QVERIFY2(same(t.icon->pixmap(), stem + QStringLiteral(".jpg")), t.tab->panel);
            QVERIFY2(same(t.iconClicked->pixmap(), stem + QStringLiteral("-clicked.jpg")), t.tab->panel);
        }
        QFile about(testing::buildTreeProgramFolder() + QStringLiteral("/resources/txt/about.txt"));
        QVERIFY(about.open(QIODevice::ReadOnly));
        QCOMPARE(w->txtAboutText->toPlainText(), QString::fromUtf8(about.readAll()));
        // The minor number stands between the two dots of this label, so the major number has to
        // end before the label's middle or the two could run into each other.
        QVERIFY(w->lblMajorVersion->geometry().right() < w->lblDotDot->x() + w->lblDotDot->width() / 2);
        // Once shown, a new shade's pictures come at once.
        chooseHighContrastTheme(w);
        // The high contrast theme has no picture set of its own here: it takes the dark files.
        // Coming from light, the About picture must therefore change straight away.
        QVERIFY(same(w->tabs[7].icon->pixmap(), images + QStringLiteral("about-icon-dark-600.jpg")));
    }

    // Besides the panel, the rows give what the file holds afterwards and whether the resizing box
    // shows, which is true for About alone.
    void lastSelectedTabChoosesThePanel_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("resizingBoxShown");
        QTest::newRow("about") << "about"
                               << "fraAbout"
                               << "about" << true;
        QTest::newRow("position") << "position"
                                  << "fraPosition"
                                  << "position" << false;
        QTest::newRow("window") << "window"
                                << "fraWindow"
                                << "window" << false;
        // Matching is case sensitive. "General" finds no tab, so no switch takes place: the
        // General panel shows because the layout starts with it, and the key keeps its capital
        // letter instead of being rewritten as "general".
        QTest::newRow("capital letter matches nothing") << "General"
                                                        << "fraGeneral"
                                                        << "General" << false;
        QTest::newRow("unknown key") << "colours"
                                     << "fraGeneral"
                                     << "colours" << false;
    }
    void lastSelectedTabChoosesThePanel()
    {
        QFETCH(QString, stored);
        PrefsWorld world;
        PreferencesDialog* w = world.open({QStringLiteral("lastSelectedTab=") + stored});
        QFETCH(QString, panel);
        QCOMPARE(visiblePanel(w)->objectName(), panel);
        QFETCH(QString, written);
        QCOMPARE(world.env.fileValue(QStringLiteral("lastSelectedTab")), written);
        QFETCH(bool, resizingBoxShown);
        QCOMPARE(w->chkEnableResizing->isVisibleTo(w), resizingBoxShown);
        QCOMPARE(w->lblAsterix->isVisibleTo(w), !resizingBoxShown);
    }

    void tabSwitchWritesTheKeyAtOnce()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        const TabControls& fonts = w->tabs[2];
        // showTab takes the page and its four controls as separate arguments, so they must all
        // come from the same TabControls entry. Here that is entry 2, the Fonts tab.
        w->showTab(PrefsPage::Fonts, fonts.icon, fonts.iconClicked, fonts.panel, fonts.button);
        QCOMPARE(world.env.fileValue(QStringLiteral("lastSelectedTab")), QStringLiteral("fonts"));
        QCOMPARE(visiblePanel(w), fonts.panel);
        QCOMPARE(fonts.button->frameShape(), QFrame::Box);
        QCOMPARE(w->tabs[0].button->frameShape(), QFrame::NoFrame);
        // After a switch made without the mouse the plain picture has to be the visible one; the
        // clicked picture belongs to the time the button is held down.
        QVERIFY(fonts.icon->isVisibleTo(w));
        QVERIFY(!fonts.iconClicked->isVisibleTo(w));
    }

    void tabPicturePressAndRelease()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        // The window must really be on screen here, because isVisible() is false for every child
        // of a hidden window, unlike the isVisibleTo() used in the tests above.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const TabControls& sounds = w->tabs[3];
        QTest::mousePress(sounds.icon, Qt::LeftButton);
        QVERIFY(!sounds.icon->isVisible());
        QVERIFY(sounds.iconClicked->isVisible());
        // The release goes to the clicked picture, since the press has hidden the plain one and
        // put this one in its place. Afterwards the two have swapped back and the tab is chosen
        // and stored.
        QTest::mouseRelease(sounds.iconClicked, Qt::LeftButton);
        QVERIFY(sounds.icon->isVisible());
        QVERIFY(!sounds.iconClicked->isVisible());
        QCOMPARE(visiblePanel(w), sounds.panel);
        QCOMPARE(world.env.fileValue(QStringLiteral("lastSelectedTab")), QStringLiteral("sounds"));
    }

    // The order matters because the settings store an item's position and not its text:
    // hidingTime=2 means the third entry, "10 minutes". Moving an item would change the meaning of
    // files already written.
    void listsHoldTheirItemsInOrder_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("wheel") << "cmbScrollWheelDirection" << QStringList{"up", "down"};
        QTest::newRow("aspect") << "cmbAspectHidden" << QStringList{"none", "portrait", "landscape"};
        QTest::newRow("percent") << "cmbWidgetPosition" << QStringList{"disabled", "enabled"};
        QTest::newRow("landscape") << "cmbWidgetLandscape" << QStringList{"disabled", "enabled"};
        QTest::newRow("portrait") << "cmbWidgetPortrait" << QStringList{"disabled", "enabled"};
        QTest::newRow("debug") << "cmbDebug" << QStringList{"Debug OFF", "Debug ON"};
        QTest::newRow("level") << "cmbWindowLevel"
                               << QStringList{"Keep below all other windows", "Normal", "Keep on top of other windows"};
        QTest::newRow("hiding") << "cmbHidingTime" << QStringList{"1 minute",   "5 minutes",  "10 minutes",
                                                                  "20 minutes", "30 minutes", "I hour"};
    }
    void listsHoldTheirItemsInOrder()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, items);
        PrefsWorld world;
        auto* combo = world.open()->findChild<QComboBox*>(list);
        QStringList actual;
        for (int i = 0; i < combo->count(); ++i)
            actual << combo->itemText(i);
        QCOMPARE(actual, items);
    }

    // Rows pair a line of the settings file with the text or number its control must show. They
    // cover plain values, values that need rounding or clamping, and free text.
    void settingsShowInTheirControls_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        QTest::newRow("level 0") << "windowLevel=0"
                                 << "cmbWindowLevel"
                                 << "Keep below all other windows";
        QTest::newRow("level 2") << "windowLevel=2"
                                 << "cmbWindowLevel"
                                 << "Keep on top of other windows";
        QTest::newRow("hiding 5") << "hidingTime=5"
                                  << "cmbHidingTime"
                                  << "I hour";
        // The number at the front counts and the rest is dropped: "2x" is read as 2, the third
        // item.
        QTest::newRow("leading number") << "hidingTime=2x"
                                        << "cmbHidingTime"
                                        << "10 minutes";
        // Halves go to the even neighbour, so 2.5 becomes 2 and shows "10 minutes"; rounding up
        // would give 3 and "20 minutes".
        QTest::newRow("half to even") << "hidingTime=2.5"
                                      << "cmbHidingTime"
                                      << "10 minutes";
        QTest::newRow("wheel") << "scrollWheelDirection=0"
                               << "cmbScrollWheelDirection"
                               << "up";
        QTest::newRow("size") << "gaugeSize=73"
                              << "sliGaugeSize"
                              << "73";
        // A value under the slider's range is pulled up to its minimum, so 1 shows as 5, and this
        // raises no report.
        QTest::newRow("size below range") << "gaugeSize=1"
                                          << "sliGaugeSize"
                                          << "5";
        // Again half to even, this time upwards: 45.5 lies between 45 and 46, and 46 is the even
        // one.
        QTest::newRow("opacity") << "opacity=45.5"
                                 << "sliOpacity"
                                 << "46";
        // The blanks after the equals sign do not reach the text box, while those inside the
        // command stay.
        QTest::newRow("command as it stands") << "dblClickCommand=  xterm -e top"
                                              << "txtDblClickCommand"
                                              << "xterm -e top";
        QTest::newRow("font") << "prefsFont=DejaVu Sans"
                              << "txtPrefsFont"
                              << "DejaVu Sans";
    }
    void settingsShowInTheirControls()
    {
        QFETCH(QString, line);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        PrefsWorld world;
        QWidget* c = world.open({line})->findChild<QWidget*>(control);
        QString actual;
        // The cast that succeeds picks how the control is read. A missing control or one of
        // another kind leaves the text empty, and the comparison then fails, as no row expects an
        // empty text.
        if (auto* combo = qobject_cast<QComboBox*>(c))
            actual = combo->currentText();
        else if (auto* slider = qobject_cast<QSlider*>(c))
            actual = QString::number(slider->value());
        else if (auto* text = qobject_cast<QLineEdit*>(c))
            actual = text->text();
        QCOMPARE(actual, shown);
        QVERIFY(world.reports().isEmpty());
    }

    // Values in memory, as a reopened window shows them (the file's empty keys get defaults).
    void checkBoxesTakeTheLeadingNumber_data()
    {
        // The stored numbers are not Qt's own: 1 stands for checked and 2 for partially checked,
        // whereas Qt::Checked is 2 and Qt::PartiallyChecked is 1. A plain cast of the setting
        // would swap the two states.
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("state");
        QTest::newRow("1x") << "1x" << int(Qt::Checked);
        QTest::newRow("empty") << "" << int(Qt::Unchecked);
        QTest::newRow("words") << "yes" << int(Qt::Unchecked);
        QTest::newRow("half to even down") << "0.5" << int(Qt::Unchecked);
        // 1.5 rounds to the even 2, the partially checked state, while 0.5 in the row above rounds
        // down to 0.
        QTest::newRow("half to even up") << "1.5" << int(Qt::PartiallyChecked);
        QTest::newRow("blank first") << " 1" << int(Qt::Checked);
    }
    void checkBoxesTakeTheLeadingNumber()
    {
        QFETCH(QString, value);
        PrefsWorld world;
        world.open();
        // Set after open(), which reads the file into memory, and before reopen(), which shows
        // what memory holds. Put before open(), the value would be replaced by the file's.
        widgetSettings().enableSounds = value;
        PreferencesDialog* w = world.reopen();
        QFETCH(int, state);
        QCOMPARE(int(checkState(w->chkEnableSounds)), state);
        QVERIFY(world.reports().isEmpty());
    }

    // Values a control cannot take: a check box accepts 0 to 2, and a list accepts -1 up to its
    // last index, which is 1 for the two debug items. The first refusal ends adjustPrefsControls
    // with a single report.
    void refusedValueStopsTheReflectionOnly_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("report");
        QTest::newRow("check box 3") << "enableSounds=3"
                                     << "Error 380 (Invalid property value) in procedure adjustPrefsControls of "
                                        "Form planetPrefs on line 4";
        QTest::newRow("negative check box") << "showTaskbar=-1"
                                            << "Error 380 (Invalid property value) in procedure adjustPrefsControls "
                                               "of Form planetPrefs on line 4";
        QTest::newRow("list beyond its items") << "debug=2"
                                               << "Error 380 (Invalid property value) in procedure "
                                                  "adjustPrefsControls of Form planetPrefs on line 5";
        QTest::newRow("list below -1") << "debug=-2"
                                       << "Error 380 (Invalid property value) in procedure adjustPrefsControls of "
                                          "Form planetPrefs on line 5";
        // A number this large fails as an overflow, error 6, instead of being refused as an
        // invalid value the way 3 is.
        QTest::newRow("too big for the box") << "enableTooltips=70000"
                                             << "Error 6 (Overflow) in procedure adjustPrefsControls of Form "
                                                "planetPrefs on line 4";
    }
    void refusedValueStopsTheReflectionOnly()
    {
        QFETCH(QString, line);
        PrefsWorld world;
        // The two extra lines are probes. Had the reflection gone on, windowLevel=2 would have
        // selected the third item; the sounds tab shows whether the opening steps outside the
        // reflection still took place.
        PreferencesDialog* w =
            world.open({line, QStringLiteral("windowLevel=2"), QStringLiteral("lastSelectedTab=sounds")});
        QFETCH(QString, report);
        QCOMPARE(world.reports(), QStringList{report});
        // The controls after the refusing one keep their first values ...
        QCOMPARE(w->cmbWindowLevel->currentIndex(), -1);
        QCOMPARE(w->sliOpacity->value(), 100);
        // ... and the rest of the opening still ran.
        QCOMPARE(visiblePanel(w)->objectName(), QStringLiteral("fraSounds"));
        QVERIFY(w->positionTimer->isActive());
        QVERIFY(!w->lblMajorVersion->text().isEmpty());
    }

    // -1 is the one negative index a list accepts, and it means that no item is chosen. It must
    // pass without a report, where -2 is refused.
    void listIndexMinusOneChoosesNothing()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open({QStringLiteral("windowLevel=-1")});
        QCOMPARE(w->cmbWindowLevel->currentIndex(), -1);
        QVERIFY(world.reports().isEmpty());
    }

    void lockedPositionShowsTheWidgetsPlace()
    {
        PrefsWorld world;
        // The stored offsets 10 and 20 differ from the place 300 and 200, so it is clear which of
        // the two a box shows. The blank before each number must not reach the text.
        PreferencesDialog* w = world.open({QStringLiteral("preventDragging=1"), QStringLiteral("maximiseFormX= 300"),
                                           QStringLiteral("maximiseFormY= 200"), QStringLiteral("landscapeHoffset=10"),
                                           QStringLiteral("landscapeYoffset=20"), QStringLiteral("portraitHoffset=30"),
                                           QStringLiteral("portraitYoffset=40")});
        // A precondition for what follows: the boxes of the current orientation take the widget's
        // place. On a portrait screen the landscape boxes would not be the ones to change.
        QCOMPARE(screenModel().orientation, ScreenOrientation::Landscape);
        QCOMPARE(w->txtLandscapeHoffset->text(), QStringLiteral("300"));
        QCOMPARE(w->txtLandscapeVoffset->text(), QStringLiteral("200"));
        // The other orientation keeps its stored offsets, here 30 and 40, even though the position
        // is locked.
        QCOMPARE(w->txtPortraitHoffset->text(), QStringLiteral("30"));
        QCOMPARE(w->txtPortraitYoffset->text(), QStringLiteral("40"));
        QCOMPARE(w->txtLandscapeHoffset->toolTip(), QStringLiteral("Last Sampled Form X Horizontal Position : 300px"));
        QCOMPARE(w->txtLandscapeVoffset->toolTip(), QStringLiteral("Last Sampled Form Y Vertical Position : 200px"));
        QVERIFY(planetWidget()->Locked());
    }

    void debugOffKeepsTheStoredEditorPathDisabled_data()
    {
        QTest::addColumn<QString>("debug");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("off") << "0" << false;
        QTest::newRow("on") << "1" << true;
    }
    void debugOffKeepsTheStoredEditorPathDisabled()
    {
        QFETCH(QString, debug);
        PrefsWorld world;
        PreferencesDialog* w =
            world.open({QStringLiteral("debug=") + debug, QStringLiteral("defaultEditor=/src/k.pro")});
        // The path is filled in for both rows; the debug setting decides only whether the box and
        // its button can be used. With debug off the stored path therefore stays readable.
        QCOMPARE(w->txtDefaultEditor->text(), QStringLiteral("/src/k.pro"));
        QFETCH(bool, enabled);
        QCOMPARE(w->txtDefaultEditor->isEnabled(), enabled);
        QCOMPARE(w->btnDefaultEditor->isEnabled(), enabled);
    }

    // With positioning by percentage switched on, the lock lists and offsets are disabled but
    // still show what is stored. Disabling them must not reset them to index 0.
    void percentPositioningShowsTheStoredLocksDisabled()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open({QStringLiteral("widgetPosition=1"), QStringLiteral("widgetLandscape=1"),
                                           QStringLiteral("widgetPortrait=1")});
        QCOMPARE(w->cmbWidgetLandscape->currentIndex(), 1);
        QCOMPARE(w->cmbWidgetPortrait->currentIndex(), 1);
        QVERIFY(!w->cmbWidgetLandscape->isEnabled());
        QVERIFY(!w->txtPortraitYoffset->isEnabled());
    }

    void aboutTextAndVersion()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        // The about text is filled in at the first show, so reading it from the hidden window
        // would not give the file's content.
        w->show();
        QCOMPARE(w->lblMajorVersion->text(), QString::number(KELVO_VERSION_MAJOR));
        QCOMPARE(w->lblMinorVersion->text(), QString::number(KELVO_VERSION_MINOR));
        QCOMPARE(w->lblRevisionNum->text(), QString::number(KELVO_VERSION_PATCH));
        QFile about(testing::buildTreeProgramFolder() + QStringLiteral("/resources/txt/about.txt"));
        QVERIFY(about.open(QIODevice::ReadOnly));
        QCOMPARE(w->txtAboutText->toPlainText(), QString::fromUtf8(about.readAll()));
        // The numbers stand in the order major, minor, revision around the dots.
        QVERIFY(w->lblMajorVersion->x() < w->lblDotDot->x());
        QVERIFY(w->lblMinorVersion->x() > w->lblDotDot->x());
        QVERIFY(w->lblRevisionNum->x() > w->lblMinorVersion->x());
    }

    // The box starts with "placeholder", so that replaced, appended and untouched text can be told
    // apart.
    void loadFileToTextBox_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("append");
        QTest::addColumn<QString>("expected");
        QTest::newRow("replace") << QByteArray("one\ntwo") << true << false << "one\ntwo";
        // Appending adds the text directly behind the old one, with no line break between them.
        QTest::newRow("append") << QByteArray("more") << true << true << "placeholdermore";
        // A missing file leaves the box as it was, whereas the empty file in the next row clears
        // it.
        QTest::newRow("missing file") << QByteArray() << false << false << "placeholder";
        QTest::newRow("empty file") << QByteArray() << true << false << "";
        QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9") << true << false << QString::fromUtf8("caf\xc3\xa9");
        // Bytes that are not valid UTF-8 are read as Latin-1: the single byte e9 gives the same
        // accented letter as the pair c3 a9 in the row above.
        QTest::newRow("not utf-8") << QByteArray("caf\xe9") << true << false << QString::fromLatin1("caf\xe9");
    }
    void loadFileToTextBox()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, present);
        QFETCH(bool, append);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("about.txt"));
        if (present) {
            // The file object lives inside this block, so it is closed and its data is on disk
            // before the loader opens the same path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        testing::Environment env;
        QPlainTextEdit box(QStringLiteral("placeholder"));
        LoadFileToTB(&box, path, append);
        QFETCH(QString, expected);
        QCOMPARE(box.toPlainText(), expected);
        // Holds for every row: even a missing file is passed over without a message to the user.
        QVERIFY(env.dialogs->messages.isEmpty());
    }

    void hugeOrBinaryAboutFileDoesNotBreakTheWindow()
    {
        QTemporaryDir program;
        QDir().mkpath(program.filePath(QStringLiteral("resources/txt")));
        QFile f(program.filePath(QStringLiteral("resources/txt/about.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray binary(1024, '\0');
        // 37 is odd, so i * 37 runs through all 256 byte values, zero included, before it repeats;
        // i = 7 gives 259, which is stored as 3. The block thus holds control characters and
        // sequences that are not UTF-8.
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char(i * 37);
        for (int i = 0; i < 9 * 1024; ++i) // 9 MiB of bytes that are not text
            f.write(binary);
        // Closed by hand because the object lives until the end of the test, and data still in its
        // buffer would be missing when the window reads the file.
        f.close();
        PrefsWorld world;
        // The program folder has to be swapped before open(), so that the window looks for its
        // files in the prepared folder from the start.
        world.env.folders->program = program.path();
        PreferencesDialog* w = world.open();
        QVERIFY(w->prefsLoaded);
        w->show();
        QVERIFY(!w->txtAboutText->toPlainText().isEmpty());
        // The text is cut at 4 Mi characters: the file's 9,437,184 bytes must come out as at most
        // 4,194,304.
        QVERIFY(w->txtAboutText->toPlainText().size() <= 4 * 1024 * 1024);
        // (The pictures this program folder lacks are reported by the start-up, not here.)
        QCOMPARE(world.reports().filter(QStringLiteral("LoadFileToTB")), QStringList());
    }

    void closeUnloadsAndRemembersThePosition()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        // Goes to null by itself when the window is destroyed, which is how the end of the test
        // tells deleted from merely closed.
        QPointer<PreferencesDialog> guard(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->move(150, 90);
        w->btnCancel->click();
        // The pointer can still be used here: closing marks the window as unloaded at once but
        // leaves its deletion to a posted event.
        QVERIFY(!w->btnSave->isEnabled());
        QVERIFY(!preferencesLoaded());
        QVERIFY(!w->prefsLoaded);
        // The place is stored in twips: 150 pixels times 15 are 2250, and 90 times 15 are 1350.
        QCOMPARE(world.env.fileValue(QStringLiteral("formXPos")), QStringLiteral("2250"));
        QCOMPARE(world.env.fileValue(QStringLiteral("formYPos")), QStringLiteral("1350"));
        // Deferred deletions normally wait for the event loop, so they are asked for by type;
        // without this call the window would still exist at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }

    void closeBoxUnloadsToo()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(preferencesShown());
        // Closing through the window itself must end like the Close button: unloaded, no longer
        // shown, and with its place written.
        w->close();
        QVERIFY(!preferencesLoaded());
        QVERIFY(!preferencesShown());
        QVERIFY(!world.env.fileValue(QStringLiteral("formXPos")).isNull());
    }

    void isVisibleOnlyShownAndNormal()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        QVERIFY(!w->isShownNormally());
        w->show();
        QVERIFY(w->isShownNormally());
        // Qt still counts a minimised window as visible, so isShownNormally() has to look at the
        // window state as well as at visibility.
        w->setWindowState(Qt::WindowMinimized);
        QVERIFY(!w->isShownNormally());
        w->setWindowState(Qt::WindowMaximized);
        QVERIFY(!w->isShownNormally());
        w->setWindowState(Qt::WindowNoState);
        QVERIFY(w->isShownNormally());
    }

    void positionTimerWritesThePosition()
    {
        const testing::TimeScale fast(1000); // ten seconds in ten milliseconds
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        // Loaded hidden, the window has no place of the user's to remember.
        QTest::qWait(100);
        // A hundred milliseconds cover about ten runs of the speeded-up timer. The value has to be
        // null, meaning the key is not there at all.
        QVERIFY(world.env.fileValue(QStringLiteral("formXPos")).isNull());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->move(30, 45);
        // The timer writes some time after the move, so the value is polled for up to two seconds.
        // At 15 twips a pixel, 30 pixels become 450 and 45 become 675.
        QTRY_COMPARE_WITH_TIMEOUT(world.env.fileValue(QStringLiteral("formXPos")), QStringLiteral("450"), 2000);
        QCOMPARE(world.env.fileValue(QStringLiteral("formYPos")), QStringLiteral("675"));
    }

    void unsavedSizeStaysThroughReopening()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open({QStringLiteral("gaugeSize=40")});
        // Moving the slider changes the widget at once, 90 giving a zoom of 0.9, but stores
        // nothing. After cancel() the saved size of 40 and the widget's 0.9 therefore differ.
        w->sliGaugeSize->setValue(90);
        QCOMPARE(planetWidget()->Zoom(), 0.9);
        w->cancel();
        w = world.reopen();
        // The window shows the size last saved; opening it leaves the widget alone, a Save
        // applies what the window shows.
        QCOMPARE(w->sliGaugeSize->value(), 40);
        QCOMPARE(planetWidget()->Zoom(), 0.9);
        // Save applies the slider although nobody has touched it since the reopening, which brings
        // the widget back to 40 / 100 = 0.4.
        w->save();
        QCOMPARE(planetWidget()->Zoom(), 0.4);
    }

    // Rows hold spellings that a control cannot show exactly, such as 44.5 on a slider of whole
    // numbers. If filling the controls made their handlers write back, the stored value would turn
    // into the control's version of it.
    void loadingTheWindowChangesNothing_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("lock written as 2") << "preventDragging=2";
        QTest::newRow("wheel written as a word") << "scrollWheelDirection=up";
        QTest::newRow("opacity below the slider") << "opacity=10";
        QTest::newRow("size between slider steps") << "gaugeSize=44.5";
        QTest::newRow("ignore mouse written as 2") << "ignoreMouse=2";
        QTest::newRow("taskbar written as 2") << "showTaskbar=2";
        QTest::newRow("balloons written as 2") << "enableBalloonTooltips=2";
        QTest::newRow("hidden in landscape") << "aspectHidden=2";
    }
    void loadingTheWindowChangesNothing()
    {
        QFETCH(QString, line);
        PrefsWorld world;
        PreferencesDialog* w = world.open({line});
        QVERIFY(w && w->prefsLoaded);
        QVERIFY(world.reports().isEmpty());
        QVERIFY(w->btnSave->isEnabled()); // the handlers ran
        // This has to be a copy: reading the file again further down overwrites the settings
        // object that widgetSettings() hands out.
        const WidgetSettings inMemory = widgetSettings();
        // Gathers the widget's zoom, wheel direction, opacity and lock, together with the menu's
        // lock mark, as strings, so that a single comparison covers them. It is taken now and
        // again after the start-up steps.
        const auto widgetState = [] {
            return QStringList{QString::number(planetWidget()->Zoom()), planetWidget()->ZoomDirection(),
                               QString::number(planetWidget()->opacity()), QString::number(planetWidget()->Locked()),
                               QString::number(menuWindow()->isChecked("mnuLockWidget"))};
        };
        const QStringList widgetAfterLoad = widgetState();
        // This matters most for aspectHidden=2, which names landscape, the test screen's own
        // orientation: loading the window must not hide the widget even then.
        QVERIFY(!planetWidget()->Hidden());

        // Every setting still as the file says, and the widget as those settings make it.
        readSettingsFile(settingsLocation().section, settingsLocation().file);
        // The comparison is with validated values and not with the raw text of the file, so
        // validation has to come after the reading and before the loop.
        validateInputs();
        int count = 0;
        // The table pairs each key's name with a pointer to its member, so a key added there is
        // compared here without a change to this test.
        const SettingKey* keys = settingKeys(&count);
        for (int i = 0; i < count; ++i) {
            const QLatin1String name(keys[i].name);
            if (name == QLatin1String("formXPos") || name == QLatin1String("formYPos"))
                continue; // the window's own place, cleared as it opens
            QVERIFY2(inMemory.*keys[i].field == widgetSettings().*keys[i].field,
                     qPrintable(name + QStringLiteral(": ") + inMemory.*keys[i].field));
        }
        // The two start-up steps that apply them.
        adjustMainControls();
        mainScreen();
        // If loading the window had altered the widget, applying the settings afresh would move it
        // back and the two snapshots would differ.
        QCOMPARE(widgetAfterLoad, widgetState());
    }

    void openAndCloseCyclesLeaveNothingBehind()
    {
        PrefsWorld world;
        world.open();
        // One opening and reopening come before the counting, so that objects made on first use
        // belong to the baseline. Pending deletions are then carried out, or the closed window
        // would be counted too.
        world.reopen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qsizetype before = QApplication::allWidgets().size();
        // Counts everything the application object owns, which catches objects left behind that
        // are not widgets, such as timers.
        const qsizetype objectsBefore = qApp->findChildren<QObject*>().size();
        for (int i = 0; i < 200; ++i) {
            PreferencesDialog* w = world.reopen();
            // The two ways of closing alternate, a hundred times each, so a leak in either one
            // adds up until the counts show it.
            if (i % 2)
                w->cancel();
            else
                w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The baseline was taken with the window from reopen() in place, while the last pass, i =
        // 199, has cancelled its own. The call to window() therefore comes before the second
        // count.
        world.window();
        QCOMPARE(QApplication::allWidgets().size(), before);
        QCOMPARE(qApp->findChildren<QObject*>().size(), objectsBefore);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPrefsWindow)
#include "test_prefs_window.moc"
#include "widget/widget_windows.h"

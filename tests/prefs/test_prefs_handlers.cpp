// What the preferences controls do at once, what Save writes and applies, the file pickers,
// and the Help, About and link buttons.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include "menu/links.h"
#include "menu/menu_window.h"
#include "menu/menu_windows.h"
#include "placement/hide_clock.h"
#include "placement/timers.h"
#include "prefs_world.h"
#include "widget/planet_widget.h"
#include "widget/widget_forms.h"

using testing::PrefsWorld;

namespace {

// The keys Save writes, in order.
const QStringList kSavedKeys = {"enableTooltips",
                                "enableBalloonTooltips",
                                "showTaskbar",
                                "gaugeSize",
                                "scrollWheelDirection",
                                "gaugeFunctions",
                                "planetSelection",
                                "aspectHidden",
                                "widgetPosition",
                                "widgetLandscape",
                                "widgetPortrait",
                                "prefsFont",
                                "prefsFontSize",
                                "prefsFontItalics",
                                "prefsFontColour",
                                "windowLevel",
                                "preventDragging",
                                "opacity",
                                "widgetHidden",
                                "hidingTime",
                                "ignoreMouse",
                                "startup",
                                "enableSounds",
                                "lastSelectedTab",
                                "debug",
                                "dblClickCommand",
                                "openFile",
                                "defaultEditor",
                                "maximiseFormX",
                                "maximiseFormY",
                                "landscapeHoffset",
                                "landscapeYoffset",
                                "portraitHoffset",
                                "portraitYoffset"};

// Key names of a settings file in the order they stand.
QStringList keysInFileOrder(const QString& text)
{
    // Only the text before the first "=" counts, so a value may contain further ones. A line
    // without "=" gives -1 and a line that begins with it gives 0; both are skipped.
    // "gaugeSize=30" yields gaugeSize.
    QStringList keys;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            keys << line.left(eq).trimmed();
    }
    return keys;
}

// Records where the file dialog was asked to start.
class StartFolderDialogs final : public Dialogs {
public:
    // Answers No to any question, so a test with these dialogs never agrees to create or open
    // something.
    MessageAnswer message(const QString&, MessageButtons, MessageIcon, const QString&) override
    {
        return MessageAnswer::No;
    }
    // Keeps what it was asked and returns an empty name, which stands for a cancelled dialog.
    QString openFileName(QWidget*, const QString& title, const QString& startFolder, const QStringList& filters,
                         const QString& selectedFilter) override
    {
        // The parameters hide the fields of the same names, so this-> is needed here; without it
        // each line would assign a parameter to itself.
        this->title = title;
        this->startFolder = startFolder;
        this->filters = filters;
        this->selectedFilter = selectedFilter;
        return QString();
    }
    FontChoice font(QWidget*, const QFont&, quint32) override { return {}; }
    // The arguments of the latest openFileName() call. They are empty until the first one.
    QString title;
    QString startFolder;
    QStringList filters;
    QString selectedFilter;
};

} // namespace

class TestPrefsHandlers : public QObject {
    Q_OBJECT

private slots:
    void init() { testing::failOnUnexpectedWarnings(); }

    // The slider counts in percent and the widget in factors, so 80 becomes a zoom of 0.8. A value
    // of 200 would be 2.0, but the widget stops at 1.2.
    void sizeSliderResizesTheWidgetAtOnce()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open({QStringLiteral("gaugeSize=30")});
        // Save is switched off by hand so that finding it enabled afterwards proves that the
        // slider did it.
        w->btnSave->setEnabled(false);
        w->sliGaugeSize->setValue(80);
        // QCOMPARE allows a tiny difference between doubles, so the division by 100 need not be
        // exact to the last bit.
        QCOMPARE(planetWidget()->Zoom(), 0.8);
        QVERIFY(w->btnSave->isEnabled());
        w->sliGaugeSize->setValue(200); // the widget keeps its own limit
        QCOMPARE(planetWidget()->Zoom(), 1.2);
        QCOMPARE(world.env.fileValue(QStringLiteral("gaugeSize")), QStringLiteral("30")); // not saved
    }

    // One movement has to arrive in two forms: the widget gets the fraction 0.55, the setting in
    // memory the slider's own number as the text "55".
    void opacitySliderStoresTheValue()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        w->sliOpacity->setValue(55);
        QCOMPARE(planetWidget()->opacity(), 0.55);
        QCOMPARE(widgetSettings().opacity, QStringLiteral("55"));
    }

    void wheelDirectionFollowsTheList()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open({QStringLiteral("scrollWheelDirection=1")});
        // Checked before the list is touched: the value from the file must have reached the widget
        // on opening.
        QCOMPARE(planetWidget()->ZoomDirection(), QStringLiteral("down"));
        w->cmbScrollWheelDirection->setCurrentIndex(0);
        QCOMPARE(planetWidget()->ZoomDirection(), QStringLiteral("up"));
    }

    // Each row pairs the object name of a check box with the settings key it controls.
    void checkBoxesSetTheirSettingInMemory_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("key");
        QTest::newRow("taskbar") << "chkShowTaskbar"
                                 << "showTaskbar";
        QTest::newRow("balloons") << "chkEnableBalloonTooltips"
                                  << "enableBalloonTooltips";
        QTest::newRow("ignore mouse") << "chkIgnoreMouse"
                                      << "ignoreMouse";
    }
    void checkBoxesSetTheirSettingInMemory()
    {
        QFETCH(QString, box);
        QFETCH(QString, key);
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        auto* check = w->findChild<QCheckBox*>(box);
        // The key is looked up as a pointer to a member, so one test body can read the matching
        // field of the settings for any row.
        const QString WidgetSettings::*field = findSettingKey(key)->field;
        const QString before = world.env.fileValue(key);
        // Two changes show both directions whatever state the box starts in. A box that starts
        // clear must give "1" and then "0", one that starts ticked "0" and then "1".
        check->setChecked(!check->isChecked());
        QCOMPARE(widgetSettings().*field, check->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        check->setChecked(!check->isChecked());
        QCOMPARE(widgetSettings().*field, check->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(world.env.fileValue(key), before); // only Save writes it
    }

    // A screen wider than it is high counts as landscape, a higher one as portrait.
    void lockFillsTheOffsetsOfTheCurrentOrientation_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("landscape") << QSize(1920, 1080) << true;
        QTest::newRow("portrait") << QSize(800, 1280) << false;
    }
    // Ticking the lock puts the position given by maximiseFormX and maximiseFormY into the two
    // offset fields of the screen's orientation, and clearing it empties them again. The left
    // offset of the other orientation must stay as it was both times.
    void lockFillsTheOffsetsOfTheCurrentOrientation()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, landscape);
        PrefsWorld world;
        // Set before the dialog is opened, so that opening already happens on this screen.
        world.env.screen->screenSize = screen;
        // All six numbers differ, so a field filled from the wrong source cannot pass by chance.
        PreferencesDialog* w = world.open({QStringLiteral("maximiseFormX=120"), QStringLiteral("maximiseFormY=64"),
                                           QStringLiteral("landscapeHoffset=1"), QStringLiteral("landscapeYoffset=2"),
                                           QStringLiteral("portraitHoffset=3"), QStringLiteral("portraitYoffset=4")});
        // From here on "mine" is the orientation of the screen and "other" the one that must not
        // change. The vertical fields are named differently, Voffset for landscape and Yoffset for
        // portrait.
        QLineEdit* mineLeft = landscape ? w->txtLandscapeHoffset : w->txtPortraitHoffset;
        QLineEdit* mineTop = landscape ? w->txtLandscapeVoffset : w->txtPortraitYoffset;
        QLineEdit* otherLeft = landscape ? w->txtPortraitHoffset : w->txtLandscapeHoffset;
        const QString otherBefore = otherLeft->text();

        w->chkPreventDragging->setChecked(true);
        QVERIFY(planetWidget()->Locked());
        QCOMPARE(widgetSettings().preventDragging, QStringLiteral("1"));
        // The menu's tick has to follow the box as well, so that both places show the same state.
        QVERIFY(menuWindow()->isChecked("mnuLockWidget"));
        QCOMPARE(mineLeft->text(), QStringLiteral("120"));
        QCOMPARE(mineTop->text(), QStringLiteral("64"));
        QCOMPARE(otherLeft->text(), otherBefore);

        w->chkPreventDragging->setChecked(false);
        QVERIFY(!planetWidget()->Locked());
        QCOMPARE(widgetSettings().preventDragging, QStringLiteral("0"));
        QVERIFY(!menuWindow()->isChecked("mnuLockWidget"));
        // Clearing the lock does not bring back the offsets from the file (1 and 2, or 3 and 4);
        // the fields end up empty.
        QVERIFY(mineLeft->text().isEmpty());
        QVERIFY(mineTop->text().isEmpty());
        QCOMPARE(otherLeft->text(), otherBefore);
    }

    // Hiding through the box starts the reveal timer and sets its count back to 0, so time counted
    // for an earlier hide does not shorten the new one. Showing the widget again stops the timer.
    void hidingBoxHidesAndStartsANewCount()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        hideClock().revealCount = 7; // left from an earlier hide
        w->chkWidgetHidden->setChecked(true);
        QVERIFY(planetWidget()->Hidden());
        QVERIFY(widgetTimers()->revealWidgetTimer->isActive());
        // QCOMPARE wants the same type on both sides, hence the cast to the type of the count.
        QCOMPARE(hideClock().revealCount, std::int16_t(0));
        // Unlike the boxes tested above, this one reaches the settings file at once, without Save.
        QCOMPARE(world.env.fileValue(QStringLiteral("widgetHidden")), QStringLiteral("1"));

        w->chkWidgetHidden->setChecked(false);
        QVERIFY(!planetWidget()->Hidden());
        QVERIFY(!widgetTimers()->revealWidgetTimer->isActive());
        QCOMPARE(world.env.fileValue(QStringLiteral("widgetHidden")), QStringLiteral("0"));
    }

    // Opening the dialog again sets the box to its state, and this must not count as a new hide.
    // If it did, the count would drop from 5 to 0, as the test before this one shows for a real
    // click.
    void reopeningDuringAHideKeepsItsCount()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        w->chkWidgetHidden->setChecked(true);
        hideClock().revealCount = 5;
        world.reopen();
        QVERIFY(planetWidget()->Hidden());
        QVERIFY(widgetTimers()->revealWidgetTimer->isActive());
        QCOMPARE(hideClock().revealCount, std::int16_t(5));
    }

    // Index 0 hides on neither orientation, 1 on portrait and 2 on landscape. Each choice is tried
    // on a screen that fits and on one that does not; only the fit hides the widget.
    void aspectListHidesByOrientation_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("landscape on a landscape screen") << QSize(1920, 1080) << 2 << true;
        QTest::newRow("landscape on a portrait screen") << QSize(800, 1280) << 2 << false;
        QTest::newRow("portrait on a portrait screen") << QSize(800, 1280) << 1 << true;
        QTest::newRow("portrait on a landscape screen") << QSize(1920, 1080) << 1 << false;
        QTest::newRow("none") << QSize(800, 1280) << 0 << false;
    }
    void aspectListHidesByOrientation()
    {
        QFETCH(QSize, screen);
        QFETCH(int, index);
        QFETCH(bool, hidden);
        PrefsWorld world;
        world.env.screen->screenSize = screen;
        PreferencesDialog* w = world.open();
        // The widget starts in the opposite state, so the check passes only if the list really
        // acted. For a row that expects it shown, it begins hidden.
        planetWidget()->setHidden(!hidden);
        {
            // A combo box sends no change signal when it is set to the index it already has, so
            // the row with index 0 would do nothing on a list standing at 0. Going to -1 first
            // makes each choice a change, and the blocker keeps this step from acting on the
            // widget. The braces end the block before the real choice.
            const QSignalBlocker quiet(w->cmbAspectHidden);
            w->cmbAspectHidden->setCurrentIndex(-1);
        }
        w->cmbAspectHidden->setCurrentIndex(index);
        QCOMPARE(planetWidget()->Hidden(), hidden);
        QCOMPARE(widgetSettings().aspectHidden, QStringLiteral("0")); // changes only on Save
    }

    // The second column tells whether the field shows an example path while debug is off. That
    // happens only if the user has set no editor.
    void debugListSwitchesTheEditorControls_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("exampleWhenOff");
        QTest::newRow("the user's path stays") << "/src/kelvo.pro" << false;
        QTest::newRow("no path: the example") << "" << true;
    }
    // Index 0 is debug off and index 1 is on. Switching off greys the editor field with its button
    // and labels but leaves some text to read; switching on has to bring the user's own text back.
    void debugListSwitchesTheEditorControls()
    {
        QFETCH(QString, editor);
        QFETCH(bool, exampleWhenOff);
        PrefsWorld world;
        PreferencesDialog* w = world.open({QStringLiteral("debug=1"), QStringLiteral("defaultEditor=") + editor});
        w->cmbDebug->setCurrentIndex(0);
        QVERIFY(!w->txtDefaultEditor->text().isEmpty());
        // With a user's path the text must equal it, with an empty one it must differ. Together
        // with the check above, the second row thus proves that an example was filled in.
        QCOMPARE(w->txtDefaultEditor->text() == editor, !exampleWhenOff);
        QVERIFY(!w->txtDefaultEditor->isEnabled());
        QVERIFY(!w->btnDefaultEditor->isEnabled());
        QVERIFY(!w->lblDefaultEditor->isEnabled());
        QVERIFY(!w->lblDefaultEditorNote->isEnabled());
        w->cmbDebug->setCurrentIndex(1);
        // In the row without a path the field must be empty again; an example left behind would
        // look like the user's choice.
        QCOMPARE(w->txtDefaultEditor->text(), editor);
        QVERIFY(w->txtDefaultEditor->isEnabled());
        QVERIFY(w->lblDefaultEditorNote->isEnabled());
    }

    // Save takes place with debug off, when the editor field is greyed. The path from the file
    // must still be the one that is written, not an example put there by the switching.
    void debugOnThenOffKeepsTheUsersEditorOnSave()
    {
        PrefsWorld world;
        PreferencesDialog* w =
            world.open({QStringLiteral("debug=0"), QStringLiteral("defaultEditor=/home/me/kelvo.pro")});
        w->cmbDebug->setCurrentIndex(1);
        w->cmbDebug->setCurrentIndex(0);
        w->btnSave->click();
        QCOMPARE(world.env.fileValue(QStringLiteral("defaultEditor")), QStringLiteral("/home/me/kelvo.pro"));
        QCOMPARE(world.env.fileValue(QStringLiteral("debug")), QStringLiteral("0"));
    }

    // Both lists begin at choice 1, so the reset to "disabled" is a visible change. The offsets of
    // both orientations go grey together with them, whichever way the screen stands.
    void percentPositioningResetsAndGreysTheLocks()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open({QStringLiteral("widgetLandscape=1"), QStringLiteral("widgetPortrait=1")});
        w->cmbWidgetPosition->setCurrentIndex(1);
        QCOMPARE(w->cmbWidgetLandscape->currentText(), QStringLiteral("disabled"));
        QCOMPARE(w->cmbWidgetPortrait->currentText(), QStringLiteral("disabled"));
        // The controls are pointers to different classes, so the list's type has to be written
        // out; a bare braced list would not compile.
        for (QWidget* c :
             std::initializer_list<QWidget*>{w->cmbWidgetLandscape, w->cmbWidgetPortrait, w->txtLandscapeHoffset,
                                             w->txtLandscapeVoffset, w->txtPortraitHoffset, w->txtPortraitYoffset})
            QVERIFY(!c->isEnabled());
        // Going back only has to enable the controls again. The test does not ask for the earlier
        // choices to return.
        w->cmbWidgetPosition->setCurrentIndex(0);
        QVERIFY(w->cmbWidgetLandscape->isEnabled());
        QVERIFY(w->txtPortraitYoffset->isEnabled());
    }

    // Changes one slider, one list, two text fields and one box, then compares the file before and
    // after Save. The order can only be seen on keys the file did not have yet, because a key
    // already there keeps its place.
    void saveWritesTheKeysInOrderThenTheOffsets()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        w->sliGaugeSize->setValue(77);
        w->cmbHidingTime->setCurrentIndex(3);
        w->txtDblClickCommand->setText(QStringLiteral("xterm"));
        w->txtPortraitYoffset->setText(QStringLiteral("321"));
        w->chkShowTaskbar->setChecked(true);
        // Read after the controls were changed, so a key that one of them writes at once counts as
        // already present and does not disturb the order check.
        const QStringList before = keysInFileOrder(world.env.readSettingsText());
        w->btnSave->click();

        const QStringList after = keysInFileOrder(world.env.readSettingsText());
        // Covers the keys that stood in the file before too, which the order check below leaves
        // out.
        for (const QString& key : kSavedKeys)
            QVERIFY2(after.contains(key), qPrintable(key));
        // Keys new to the file were appended in the order they were written.
        QStringList appended;
        for (const QString& key : after)
            if (!before.contains(key))
                appended << key;
        // The full list without the keys that were already there. If the file lacked only
        // prefsFont and debug, both lists must read prefsFont, debug. A swapped order fails, and
        // so does an added key that kSavedKeys does not name.
        QStringList expected;
        for (const QString& key : kSavedKeys)
            if (!before.contains(key))
                expected << key;
        QCOMPARE(appended, expected);

        QCOMPARE(world.env.fileValue(QStringLiteral("gaugeSize")), QStringLiteral("77"));
        // The list is saved as the index of its choice, not as its text.
        QCOMPARE(world.env.fileValue(QStringLiteral("hidingTime")), QStringLiteral("3"));
        QCOMPARE(world.env.fileValue(QStringLiteral("dblClickCommand")), QStringLiteral("xterm"));
        QCOMPARE(world.env.fileValue(QStringLiteral("portraitYoffset")), QStringLiteral("321"));
        QCOMPARE(world.env.fileValue(QStringLiteral("showTaskbar")), QStringLiteral("1"));
        // With everything written there is nothing left to save, so the button goes grey until the
        // next change.
        QVERIFY(!w->btnSave->isEnabled());
        QVERIFY(planetForms()->planetForm()->ShowInTaskbar()); // applied to the widget
        QVERIFY(world.reports().isEmpty());
    }

    // The command is 100009 characters long, 9 for the start and 100000 for the filling. A
    // QLineEdit cuts its text at 32767 characters by default, so the field must have a higher
    // limit, or opening and saving would shorten the user's command.
    void saveKeepsLongTextsWhole()
    {
        const QString command = QStringLiteral("xterm -e ") + QString(100000, QLatin1Char('x'));
        PrefsWorld world;
        PreferencesDialog* w = world.open({QStringLiteral("dblClickCommand=") + command});
        // Tells a cut on loading apart from a cut on writing, which the last line checks.
        QCOMPARE(w->txtDblClickCommand->text(), command);
        w->save();
        QCOMPARE(world.env.fileValue(QStringLiteral("dblClickCommand")), command);
    }

    // A combo box with no entry chosen has index -1. Save writes that number as it is, and neither
    // skips the key nor leaves it empty.
    void saveWritesAListWithoutChoiceAsMinusOne()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        w->cmbWindowLevel->setCurrentIndex(-1);
        w->save();
        QCOMPARE(world.env.fileValue(QStringLiteral("windowLevel")), QStringLiteral("-1"));
    }

    void saveWritesTheAutostartEntry_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    // Save calls the autostart writer in both cases, since clearing the box has to take an
    // existing entry back.
    void saveWritesTheAutostartEntry()
    {
        QFETCH(bool, checked);
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        w->chkGenStartup->setChecked(checked);
        w->save();
        // Compares the number of calls along with the value: one Save must give exactly one write.
        QCOMPARE(world.env.autostart->writes, QList<bool>{checked});
        // The entry has to name the running program by its full path, which during the test is the
        // test program itself.
        QCOMPARE(world.env.autostart->lastProgram, QCoreApplication::applicationFilePath());
        QCOMPARE(world.env.fileValue(QStringLiteral("startup")), checked ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // The startup box is not touched here, yet the failure shows up, because Save writes the
    // autostart entry each time and not only after a change. The user gets one message, and the
    // other settings still reach the file.
    void autostartFailureIsToldAndTheRestIsSaved()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        world.env.autostart->succeed = false;
        w->sliGaugeSize->setValue(66);
        w->save();
        QCOMPARE(world.env.dialogs->messages.size(), 1);
        QVERIFY(world.env.dialogs->messages[0].text.contains(QStringLiteral("autostart entry could not be written")));
        // The message has to give the reason as well, not only the fact that it failed.
        QVERIFY(world.env.dialogs->messages[0].text.contains(QStringLiteral("cannot write")));
        QCOMPARE(world.env.fileValue(QStringLiteral("gaugeSize")), QStringLiteral("66"));
    }

    // A missing file must not stop Save halfway: memory, widget and autostart are still updated.
    // The file is not created anew, and the user is not told.
    void withoutASettingsFileSaveStillApplies()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        // Removed only after opening, because the dialog needs the file while it loads.
        QVERIFY(QFile::remove(world.env.settingsFile()));
        w->sliOpacity->setValue(40);
        w->chkIgnoreMouse->setChecked(true);
        w->save();
        QVERIFY(!QFile::exists(world.env.settingsFile()));
        QCOMPARE(widgetSettings().ignoreMouse, QStringLiteral("1"));
        QCOMPARE(planetWidget()->opacity(), 0.4);
        QCOMPARE(world.env.autostart->writes.size(), 1);
        QVERIFY(world.env.dialogs->messages.isEmpty());
    }

    // The start folder comes from the path now in the field: an empty path gives no folder, a file
    // gives the folder it lies in, and a folder gives itself. A path that does not exist falls
    // back to the program's folder.
    void filePickerStartsWhereThePathPoints_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("start");
        // Lives for the whole run (the rows point into it) and goes away at exit.
        static QTemporaryDir folder;
        QTemporaryDir* dir = &folder;
        QFile f(dir->filePath(QStringLiteral("notes.txt")));
        // Opening for writing creates the file, and its content does not matter. The row for an
        // existing file needs it on disk when the picker looks.
        f.open(QIODevice::WriteOnly);
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("existing file") << dir->filePath(QStringLiteral("notes.txt")) << dir->path();
        QTest::newRow("existing folder") << dir->path() << dir->path();
        QTest::newRow("nothing there") << "/no/such/place/file.txt" << testing::buildTreeProgramFolder();
    }
    void filePickerStartsWhereThePathPoints()
    {
        QFETCH(QString, current);
        testing::Environment env;
        auto d = std::make_unique<StartFolderDialogs>();
        // Ownership goes to setDialogs() in the next line, so a plain pointer is kept to read the
        // recorded values afterwards. It is good only while these dialogs stay installed.
        StartFolderDialogs* dialogsSeen = d.get();
        setDialogs(std::move(d));
        // A text no picker would return, so it shows whether a cancelled dialog wrote to the
        // result.
        QString result = QStringLiteral("unchanged");
        selectFileTarget(current, result);
        QCOMPARE(result, QStringLiteral("unchanged")); // cancelled
        QFETCH(QString, start);
        QCOMPARE(dialogsSeen->startFolder, start);
        QCOMPARE(dialogsSeen->title, QStringLiteral("Select a File Target"));
        // The extra parentheses keep the commas within the braces from being read as further
        // arguments of the macro.
        QCOMPARE(dialogsSeen->filters, (QStringList{"Text Files (*.txt)", "All Files (*)"}));
        QCOMPARE(dialogsSeen->selectedFilter, QStringLiteral("All Files (*)"));
    }

    // Each row names a button and its field, the file picked, the answer to the question about
    // creating it, whether the file exists afterwards and the error text expected.
    void filePickerCreatesOnRequest_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("relativePath"); // empty: cancel the dialog
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("fileAfter");
        QTest::addColumn<QString>("report");
        QTest::newRow("cancel") << "btnOpenFile"
                                << "txtOpenFile"
                                << "" << false << false << "";
        QTest::newRow("create yes") << "btnOpenFile"
                                    << "txtOpenFile"
                                    << "new.txt" << true << true << "";
        QTest::newRow("create no") << "btnOpenFile"
                                   << "txtOpenFile"
                                   << "new.txt" << false << false << "";
        QTest::newRow("editor create yes") << "btnDefaultEditor"
                                           << "txtDefaultEditor"
                                           << "k.pro" << true << true << "";
        // The folders on the way do not exist, so creating the file fails even after a Yes. The
        // report names the click procedure of the button that was used, which is why the row for
        // the editor expects a different text.
        QTest::newRow("cannot create")
            << "btnOpenFile"
            << "txtOpenFile"
            << "missing/folder/new.txt" << true << false
            << "Error 76 (Path not found) in procedure btnOpenFile_Click of Form planetPrefs";
        QTest::newRow("editor cannot create")
            << "btnDefaultEditor"
            << "txtDefaultEditor"
            << "missing/k.pro" << true << false
            << "Error 76 (Path not found) in procedure btnDefaultEditor_Click of Form planetPrefs";
    }
    void filePickerCreatesOnRequest()
    {
        QFETCH(QString, picker);
        QFETCH(QString, field);
        QFETCH(QString, relativePath);
        QFETCH(bool, answerYes);
        QTemporaryDir dir;
        PrefsWorld world;
        PreferencesDialog* w = world.open({QStringLiteral("debug=1"), QStringLiteral("openFile=/before.txt"),
                                           QStringLiteral("defaultEditor=/before.txt")});
        // The file lies in a folder made for this row alone, so it cannot exist before the click.
        // For the cancel row the path stays empty.
        const QString path = relativePath.isEmpty() ? QString() : dir.filePath(relativePath);
        // A name is queued only if the row picks a file; with none queued the recording dialog
        // acts as cancelled.
        if (!path.isEmpty())
            world.env.dialogs->fileNames << path;
        world.env.dialogs->answers << (answerYes ? MessageAnswer::Yes : MessageAnswer::No);
        w->findChild<QPushButton*>(picker)->click();

        auto* text = w->findChild<QLineEdit*>(field);
        // The picked path goes into the field even if the user declines to create the file or
        // creating it fails. Only cancelling keeps the old text.
        QCOMPARE(text->text(), path.isEmpty() ? QStringLiteral("/before.txt") : path);
        // Searches all recorded messages, so an error message that comes with the question does
        // not matter. The wording is compared whole, with its odd spacing, and the buttons have to
        // be Yes and No.
        const bool asked = std::any_of(world.env.dialogs->messages.cbegin(), world.env.dialogs->messages.cend(),
                                       [](const testing::RecordedMessage& m) {
                                           return m.text
                                               == QStringLiteral("The file doesn't currently exist, do you "
                                                                 "want me to create the chosen file,    -  "
                                                                 "are you sure?")
                                               && m.buttons == MessageButtons::YesNo;
                                       });
        // None of the picked files exist beforehand, so the question is due for each of them, and
        // after a cancel it must not come.
        QCOMPARE(asked, !path.isEmpty());
        QFETCH(bool, fileAfter);
        QCOMPARE(QFileInfo(path).isFile(), fileAfter);
        // The new file has to be empty.
        if (fileAfter)
            QCOMPARE(QFileInfo(path).size(), 0);
        QFETCH(QString, report);
        QCOMPARE(world.reports(), report.isEmpty() ? QStringList() : QStringList{report});
    }

    void fileDialogTakesTheNameOfANewFile()
    {
        QTemporaryDir dir;
        const QString fresh = dir.filePath(QStringLiteral("new notes.txt"));
        const std::unique_ptr<QFileDialog> dialog = makeOpenFileDialog(
            nullptr, QStringLiteral("Select a File Target"), dir.path(),
            {QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*)")}, QStringLiteral("All Files (*)"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Select a File Target"));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("All Files (*)"));
        // show() returns at once, so the test can type into the dialog; exec() would wait here for
        // a user.
        dialog->show();
        // A dialog that wants an existing file answers with a modal warning: closed here, so the
        // test fails instead of waiting for ever.
        QTimer::singleShot(2000, dialog.get(), [&dialog] {
            // The file dialog can be the active modal widget itself, and closing it would spoil
            // the test. Only another window on top of it is closed.
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != dialog.get())
                modal->close();
        });
        // Typed into the name field and confirmed, as a user does.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // The field is found by the object name it has in Qt's own file dialog. A dialog without
        // it stops the test here, before the null pointer is used.
        QVERIFY(name);
        name->setText(fresh);
        QTest::keyClick(name, Qt::Key_Return);
        // Accepted can only come from the Return key, since the result of a fresh dialog is
        // Rejected.
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->selectedFiles(), QStringList{fresh});
    }

    // The file holds 4 bytes. It must still hold 4 after being picked: a picker that created
    // without looking would empty it.
    void pickingAnExistingFileAsksNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("there.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep");
        // Closing writes the buffered text to disk, so the size is right before the picker sees
        // the file.
        f.close();
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        world.env.dialogs->fileNames << path;
        w->pickOpenFile();
        QCOMPARE(w->txtOpenFile->text(), path);
        QVERIFY(world.env.dialogs->messages.isEmpty());
        QCOMPARE(QFileInfo(path).size(), 4);
    }

    // The page is looked for below the program's folder on each click. The first click finds it
    // there; then the folder is exchanged for an empty one while the dialog stays open.
    void helpOpensTheHelpPageOrSaysItIsMissing()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        w->btnHelp->click();
        QCOMPARE(world.env.shell->opened,
                 QStringList{testing::buildTreeProgramFolder() + QStringLiteral("/help/Help.html")});
        QTemporaryDir empty;
        world.env.folders->program = empty.path();
        w->btnHelp->click();
        // Still one entry, the one from the first click: a missing page must not be passed to the
        // shell. The message comes in its place.
        QCOMPARE(world.env.shell->opened.size(), 1);
        QCOMPARE(world.env.dialogs->messages.size(), 1);
        QVERIFY(world.env.dialogs->messages[0].text.contains(QStringLiteral("missing")));
    }

    // The link travels through the table as a number and is turned back into a Link for the
    // comparison.
    void aboutButtonsAskThenOpen_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("link");
        QTest::newRow("donate") << "btnDonate" << int(Link::Donation);
        QTest::newRow("facebook") << "btnFacebook" << int(Link::Facebook);
        QTest::newRow("update") << "btnUpdate" << int(Link::LatestDownload);
    }
    void aboutButtonsAskThenOpen()
    {
        QFETCH(QString, button);
        QFETCH(int, link);
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        // Queued before the click, because the question is asked and answered while click() runs.
        world.env.dialogs->answers << MessageAnswer::Yes;
        w->findChild<QPushButton*>(button)->click();
        QCOMPARE(world.env.dialogs->messages.size(), 1);
        QCOMPARE(world.env.dialogs->messages[0].buttons, MessageButtons::YesNo);
        // Compares the whole list, so exactly one address was opened and it belongs to this
        // button.
        QCOMPARE(world.env.shell->opened, QStringList{linkAddress(Link(link))});
    }

    void debugInfoSaysItIsNotThereYet()
    {
        PrefsWorld world;
        world.open()->btnAboutDebugInfo->click();
        QCOMPARE(world.env.dialogs->messages.size(), 1);
        QCOMPARE(world.env.dialogs->messages[0].text, QStringLiteral("The debug mode is not yet enabled."));
        // There is nothing to decide, so the message has only an Ok button and the test queues no
        // answer.
        QCOMPARE(world.env.dialogs->messages[0].buttons, MessageButtons::Ok);
    }

    void sourceLinkAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // The link label reacts to a double click. The question comes first in both rows, and the
    // address opens only after a Yes.
    void sourceLinkAsksFirst()
    {
        QFETCH(bool, yes);
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        world.env.dialogs->answers << (yes ? MessageAnswer::Yes : MessageAnswer::No);
        QTest::mouseDClick(w->lblGitHub, Qt::LeftButton);
        // A double click also contains ordinary presses and releases. One message shows that the
        // question is not asked for each of them.
        QCOMPARE(world.env.dialogs->messages.size(), 1);
        QCOMPARE(world.env.dialogs->messages[0].text,
                 QStringLiteral("This option opens a browser window and take you straight to Github. Proceed?"));
        QCOMPARE(world.env.dialogs->messages[0].icon, MessageIcon::Exclamation);
        QCOMPARE(world.env.shell->opened, yes ? QStringList{linkAddress(Link::SourceCode)} : QStringList());
    }

    // setPrefsPreventDragging() is the way in from outside the dialog. It has to move the tick in
    // the open window and lock the widget too, so the two cannot disagree; the second call shows
    // that it also unlocks.
    void menuLockSetsTheBox()
    {
        PrefsWorld world;
        PreferencesDialog* w = world.open();
        setPrefsPreventDragging(true);
        QVERIFY(w->chkPreventDragging->isChecked());
        QVERIFY(planetWidget()->Locked());
        setPrefsPreventDragging(false);
        QVERIFY(!planetWidget()->Locked());
    }
};

QTEST_MAIN(TestPrefsHandlers)
#include "test_prefs_handlers.moc"
#include "widget/widget_windows.h"

// The right-click menu: its items, the confirmation boxes and pages, the folder, help and editor
// commands with their failure messages, functions on and off, and the lock.
#include "base/dialogs.h"
#include "base/screen_model.h"
#include "menu/links.h"
#include "menu/menu_commands.h"
#include "menu/menu_window.h"
#include "menu/menu_windows.h"
#include "menu_fixture.h"
#include "platform/platform_words.h"
#include "prefs/prefs_window.h"
#include "settings/settings.h"
#include "support/test_support.h"
#include "version.h"
#include "widget/planet_widget.h"
#include "widget/widget_forms.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QUrl>

using Command = void (*)();
// QTest carries column values in QVariant, so types that Qt does not know must be declared before
// addColumn() and QFETCH can use them. The macro has to stand outside any namespace, and the alias
// gives it a plain name for the function pointer.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(MessageIcon)
Q_DECLARE_METATYPE(Link)

namespace {

// What a menu shows: captions in order, "-" for a separator, ">" before a sub-menu's caption.
QStringList shownItems(QMenu* menu)
{
    // Separators are tested first and sub-menus second. A blank row is neither, so it appears as
    // an empty string and its position still counts in the comparison.
    QStringList items;
    for (QAction* a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? QStringLiteral(">") + a->text() : a->text());
    return items;
}

void runItemOrCommand(const QString& item, Command command)
{
    // A null command means that the row names a menu item. Both routes finish before returning, so
    // the caller can check the results straight away.
    if (command)
        command();
    else
        menuWindow()->item(item.toLatin1().constData())->trigger();
}

} // namespace

class TestMenuCommands : public QObject {
    Q_OBJECT
private slots:
    void menuShowsEveryItemInOrder();
    void emptyItemsAndSeparatorsDoNothing();
    void blankRowsAreSpaceNotCommands();
    void links();
    void confirmedPages_data();
    void confirmedPages();
    void openCommands_data();
    void openCommands();
    void functionsSwitch_data();
    void functionsSwitch();
    void lockToggle_data();
    void lockToggle();
    void lockWithoutWidgetIsReported();
    void prefsBesideWidget_data();
    void prefsBesideWidget();
    void prefsOpenBesideWidget_data();
    void prefsOpenBesideWidget();
    void prefsAlreadyVisibleStaysPut();
    void prefsMinimisedComesBack();
    void prefsMaximisedIsLeftAlone();
};

namespace {

// A started widget whose preferences window can be opened; the test skips when there is none yet.
struct PrefsWorld {
    // Declared first, so the environment exists before anything is loaded in the constructor and
    // is destroyed last.
    testing::Environment env;
    QWidget* prefs = nullptr;
    explicit PrefsWorld(const QStringList& settings)
    {
        env.writeSettings(QStringList{QStringLiteral("firstTimeRun=false")} + settings);
        testing::startWidget();
        env.dialogs->messages.clear();
        // Loaded but not shown. The tests check the pointer themselves, because QVERIFY returns
        // just from the function it stands in and could not stop a test from inside this
        // constructor.
        prefs = loadPreferencesWindowHidden();
        // Set after the start, so that these values are the ones in force when a test runs: 15
        // twips per pixel on a screen of 28800 by 16200 twips, whatever screen the test really
        // runs on.
        screenModel().twipsPerPixelX = screenModel().twipsPerPixelY = 15;
        screenModel().widthTwips = 1920 * 15;
        screenModel().heightTwips = 1080 * 15;
    }
};

} // namespace

void TestMenuCommands::menuShowsEveryItemInOrder()
{
    testing::Environment env;
    MenuWindow* form = menuWindow();
    QMenu* main = form->mnuMainMenu();
    QCOMPARE(main->title(), QStringLiteral("mainmenu"));
    // The whole list is compared, so an added, missing or moved row fails, blank rows and
    // separators included. The folder caption goes through inPlatformWords() because its wording
    // depends on the platform.
    QCOMPARE(shownItems(main),
             (QStringList{"About Kelvo Cairo widget", "-", "Widget Preferences", "-", "Donate a coffee with KoFi", "",
                          "Kelvo One-Page Help", ">Online Help and other options", "",
                          platform::inPlatformWords(QStringLiteral("Reveal Widget in Windows Explorer")), "",
                          "Reload Widget (F5)", "Edit Widget using...", "Switch off my functions",
                          "Turn all functions ON", "-", "Lock Widget", "Hide Widget", "Close Widget"}));
    QMenu* online = form->item("mnuOnline")->menu();
    QVERIFY(online);
    QCOMPARE(shownItems(online),
             (QStringList{"See the other widgets", "Download Latest Version from Github", "Contact Support",
                          "Chat about the widget on Facebook", "Open Help CHM"}));
    // As designed: nothing checked, nothing hidden; three items carry check marks at run time.
    QSet<QString> checkable;
    // Both menus are walked because the actions of a sub-menu are not among those of its parent.
    for (QMenu* m : {main, online})
        for (QAction* a : m->actions()) {
            QVERIFY2(!a->isChecked(), qPrintable(a->objectName()));
            QVERIFY2(a->isVisible(), qPrintable(a->objectName()));
            if (a->isCheckable())
                checkable.insert(a->objectName());
        }
    // Compared as a set, so the order does not matter, but one check mark too many or too few
    // does.
    QCOMPARE(checkable, (QSet<QString>{"mnuSwitchOff", "mnuTurnFunctionsOn", "mnuLockWidget"}));
}

void TestMenuCommands::emptyItemsAndSeparatorsDoNothing()
{
    testing::Environment env;
    // The file gets some content first, so that the comparison at the end would notice a command
    // that rewrites it.
    env.writeSettings({QStringLiteral("gaugeFunctions=1")});
    const QString before = env.readSettingsText();
    for (const char* name : {"blank7", "blank2", "blank4", "mnuBlank5", "mnublank1", "mnuseparator1"}) {
        QAction* a = menuWindow()->item(name);
        // The name is reported on failure, and the check comes before the pointer is used.
        QVERIFY2(a, name);
        a->trigger();
    }
    // The command behind these items is also called directly and is held to the same silence: no
    // message, page, sound or change to the file.
    doNothing();
    QVERIFY(env.dialogs->messages.isEmpty());
    QVERIFY(env.shell->opened.isEmpty());
    QVERIFY(env.sound->played.isEmpty());
    QCOMPARE(env.readSettingsText(), before);
}

void TestMenuCommands::blankRowsAreSpaceNotCommands()
{
    testing::Environment env;
    QMenu* main = menuWindow()->mnuMainMenu();
    // popup() returns at once, unlike exec(), so the test can go on to drive the open menu. The
    // wait is needed because mouse events and row positions mean little until the window is on
    // screen.
    main->popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(main));
    // An ordinary command's row serves as the yardstick, so the test does not depend on the font
    // or style in use.
    const int rowHeight = main->actionGeometry(menuWindow()->item("mnuCoffee")).height();
    for (const char* name : {"blank7", "blank2", "blank4"}) {
        QAction* blank = menuWindow()->item(name);
        const QRect row = main->actionGeometry(blank);
        // The spacing of a row stays.
        QCOMPARE(row.height(), rowHeight);
        QVERIFY2(!blank->isEnabled(), name);
        // The pointer resting on it lights nothing up (while a command lights up under it).
        QTest::mouseMove(main, main->actionGeometry(menuWindow()->item("mnuCoffee")).center());
        QTRY_COMPARE(main->activeAction(), menuWindow()->item("mnuCoffee"));
        QTest::mouseMove(main, row.center());
        // The move is handled by the event loop, so the check is repeated until the highlight has
        // left the command or the time runs out.
        QTRY_VERIFY2(main->activeAction() != menuWindow()->item("mnuCoffee"), name);
        QVERIFY2(main->activeAction() != blank, name);
    }
    // The arrow keys step over it, from the item above to the one below.
    main->setActiveAction(menuWindow()->item("mnuCoffee"));
    QTest::keyClick(main, Qt::Key_Down);
    QCOMPARE(main->activeAction(), menuWindow()->item("mnuHelpSplash"));
    // An open popup holds the mouse and keyboard, so it is closed before the next test runs.
    main->close();
}

void TestMenuCommands::links()
{
    const QString base = QStringLiteral(KELVO_LINKS_BASE);
    QSet<QString> seen;
    for (Link link : {Link::Donation, Link::Support, Link::Facebook, Link::LatestDownload, Link::WidgetsGallery,
                      Link::SourceCode}) {
        const QString address = linkAddress(link);
        // The address must be longer than the base, so a link that is the bare base with no page
        // of its own fails.
        QVERIFY2(address.startsWith(base) && address.size() > base.size(), qPrintable(address));
        // Strict mode rejects malformed addresses that the default mode would quietly repair.
        const QUrl url(address, QUrl::StrictMode);
        QVERIFY2(url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty(), qPrintable(address));
        // The part after the base must not bring a slash of its own.
        QVERIFY2(!address.mid(base.size()).startsWith(QLatin1Char('/')), qPrintable(address));
        seen.insert(address);
    }
    QCOMPARE(seen.size(), 6); // six different pages
    // This link leads straight to the installer file and not to a page about it.
    QVERIFY(linkAddress(Link::LatestDownload).endsWith(QStringLiteral("Setup.exe")));
}

void TestMenuCommands::confirmedPages_data()
{
    QTest::addColumn<QString>("item");
    // A row either names a menu item and leaves this null, or gives the command and leaves the
    // item empty. Where both routes exist they must ask the same question and open the same page.
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("question");
    QTest::addColumn<Link>("page");

    // The questions are compared letter for letter, so the leading space and the punctuation
    // belong to the expected text.
    const QString coffee = QStringLiteral(
        " Help support the creation of more widgets like this, DO send us a coffee! This button opens a browser "
        "window and connects to the Kofi donate page for this widget). Will you be kind and proceed?");
    const QString support = QStringLiteral(
        "Visiting the support page - this button opens a browser window and connects to our Github issues page "
        "where you can send us a support query. Proceed?");
    // The null is cast to Command because the data must have the column's exact type.
    QTest::newRow("coffee item") << "mnuCoffee" << Command(nullptr) << coffee << Link::Donation;
    QTest::newRow("coffee command") << "" << Command(&openDonatePage) << coffee << Link::Donation;
    QTest::newRow("support item") << "mnuSupport" << Command(nullptr) << support << Link::Support;
    QTest::newRow("support command") << "" << Command(&contactSupport) << support << Link::Support;
    QTest::newRow("facebook") << "mnuFacebook" << Command(nullptr)
                              << "Visiting the Facebook chat page - this button opens a browser window and connects "
                                 "to our Facebook chat page. Proceed?"
                              << Link::Facebook;
    QTest::newRow("latest") << "mnuLatest" << Command(nullptr)
                            << "Download latest version of the program from github - this button opens a browser "
                               "window and connects to the widget download page where you can check and download "
                               "the latest SETUP.EXE file). Proceed?"
                            << Link::LatestDownload;
    QTest::newRow("widgets") << "mnuWidgets" << Command(nullptr)
                             << " This button opens a browser window and connects to the widgets page on my site. Do "
                                "you wish to proceed?"
                             << Link::WidgetsGallery;
}

void TestMenuCommands::confirmedPages()
{
    QFETCH(QString, item);
    QFETCH(Command, command);
    QFETCH(QString, question);
    QFETCH(Link, page);

    testing::Environment env;
    // The answers are used up in order: the first run is refused and the second accepted.
    env.dialogs->answers = {MessageAnswer::No, MessageAnswer::Yes};
    runItemOrCommand(item, command);
    QVERIFY(env.shell->opened.isEmpty()); // No: nothing happens
    // A page the system cannot open is not reported.
    env.shell->succeed = false;
    runItemOrCommand(item, command);
    // The shell double records an attempt even when it is told to fail. One entry after two runs
    // means that the refusal opened nothing and the acceptance opened the page once.
    QCOMPARE(env.shell->opened, QStringList{linkAddress(page)});

    // Two runs, two questions: a third message would be a report of the failed page, which must
    // not appear.
    QCOMPARE(env.dialogs->messages.size(), 2);
    for (const testing::RecordedMessage& m : env.dialogs->messages) {
        QCOMPARE(m.text, question);
        QCOMPARE(m.buttons, MessageButtons::YesNo);
        QCOMPARE(m.icon, MessageIcon::Exclamation);
        QVERIFY(m.title.isEmpty());
    }
}

void TestMenuCommands::openCommands_data()
{
    // <program> and <editor> stand for the test's own program folder and editor file.
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("programThere");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("shellWorks");
    // Empty when nothing may reach the shell. A row with a failing shell still names the address,
    // because the attempt is recorded.
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("message");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<QString>("title");

    // The placeholders are filled in by the test, since the temporary folder's path is not known
    // when the rows are built.
    const QString noFolder = QStringLiteral("Having a bit of a problem opening a folder for this widget - <program> "
                                            "It doesn't seem to have a valid working directory set.");
    const QString noIde = QStringLiteral("Having a bit of a problem opening an IDE for this widget - <editor> It "
                                         "doesn't seem to have a valid working directory set.");
    const QString none;
    const MessageIcon plain = MessageIcon::None;

    QTest::newRow("help page") << "mnuHelpHTM" << true << "" << true << "<program>/help/Help.html" << none << plain
                               << "";
    QTest::newRow("help page, browser fails")
        << "mnuHelpHTM" << true << "" << false << "<program>/help/Help.html" << none << plain << "";
    // Without the program folder there is no help file either, so the command must report it and
    // not pass a dead path to the browser.
    QTest::newRow("help page missing") << "mnuHelpHTM" << false << "" << true << none
                                       << "The help file Help.html is missing from the help folder." << plain << "";
    QTest::newRow("folder") << "mnuAppFolder" << true << "" << true << "<program>" << none << plain << "";
    QTest::newRow("folder fails") << "mnuAppFolder" << true << "" << false << "<program>"
                                  << "Attempt to open folder failed." << plain << "";
    // This is the one row whose message carries an icon and a title; the other messages come with
    // neither.
    QTest::newRow("folder vanished") << "mnuAppFolder" << false << "" << true << none << noFolder
                                     << MessageIcon::Exclamation << "planet Widget Confirmation Message";
    QTest::newRow("editor") << "mnuEditWidget" << true << "<program>/src/kelvo.pro" << true << "<editor>" << none
                            << plain << "";
    QTest::newRow("editor fails") << "mnuEditWidget" << true << "<program>/src/kelvo.pro" << false << "<editor>"
                                  << "Attempt to open the IDE for this widget failed." << plain << "";
    QTest::newRow("editor missing") << "mnuEditWidget" << true << "<program>/src/gone.pro" << true << none << noIde
                                    << plain << "";
    // A path that exists is not enough: a folder in place of the editor file gets the same message
    // as a missing file.
    QTest::newRow("editor is a folder") << "mnuEditWidget" << true << "<program>/src" << true << none << noIde << plain
                                        << "";
    // The empty path is filled in as nothing, so the expected text has two spaces between the dash
    // and "It".
    QTest::newRow("editor empty") << "mnuEditWidget" << true << "" << true << none << noIde << plain << "";
}

void TestMenuCommands::openCommands()
{
    QFETCH(QString, item);
    QFETCH(bool, programThere);
    QFETCH(QString, editor);
    QFETCH(bool, shellWorks);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    QFETCH(MessageIcon, icon);
    QFETCH(QString, title);

    testing::Environment env;
    testing::ProgramFolder program({QStringLiteral("help/Help.html"), QStringLiteral("src/kelvo.pro")});
    // The temporary folder itself always exists. The absent case points to a sub-folder that was
    // never created, which makes every path built on it missing too.
    const QString folder = programThere ? program.path() : program.path() + QStringLiteral("/vanished");
    env.folders->program = folder;
    env.shell->succeed = shellWorks;
    // Done before the setting is stored and before fill() is used, so the command and the expected
    // text both see the finished path.
    editor.replace(QStringLiteral("<program>"), folder);
    widgetSettings().defaultEditor = editor;
    // The text is taken by value, so the fetched row stays as it is while the copy is filled in.
    const auto fill = [&](QString text) {
        return text.replace(QStringLiteral("<program>"), folder).replace(QStringLiteral("<editor>"), editor);
    };

    menuWindow()->item(item.toLatin1().constData())->trigger();

    // Checked for every row, so a row that expects a message also proves that nothing was opened
    // when the file or folder was absent.
    QCOMPARE(env.shell->opened, opened.isEmpty() ? QStringList{} : QStringList{fill(opened)});
    if (message.isEmpty()) {
        QVERIFY(env.dialogs->messages.isEmpty());
        return;
    }
    QCOMPARE(env.dialogs->messages.size(), 1);
    const testing::RecordedMessage& m = env.dialogs->messages.first();
    QCOMPARE(m.text, fill(message));
    QCOMPARE(m.buttons, MessageButtons::Ok);
    QCOMPARE(m.icon, icon);
    QCOMPARE(m.title, title);
}

void TestMenuCommands::functionsSwitch_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("ting");

    // Switching off is silent, and switching on plays the sound. The second row shows that
    // repeating the command leaves the value at "0" and the check mark in place.
    QTest::newRow("off from on") << "1"
                                 << "mnuSwitchOff"
                                 << "0" << false;
    QTest::newRow("off from off") << "0"
                                  << "mnuSwitchOff"
                                  << "0" << false;
    QTest::newRow("on from off") << "0"
                                 << "mnuTurnFunctionsOn"
                                 << "1" << true;
    // Text that is neither "0" nor "1" must still end as a proper "1".
    QTest::newRow("on from other text") << "yes"
                                        << "mnuTurnFunctionsOn"
                                        << "1" << true;
}

void TestMenuCommands::functionsSwitch()
{
    QFETCH(QString, before);
    QFETCH(QString, item);
    QFETCH(QString, after);
    QFETCH(bool, ting);

    testing::Environment env;
    testing::ProgramFolder program({QStringLiteral("resources/sounds/ting.wav")});
    env.folders->program = program.path();
    // Both the file and the settings in memory are set, because no widget is started here to read
    // the one into the other. Sounds are on, so silence in the "off" rows comes from the command
    // and not from the setting.
    env.writeSettings({QStringLiteral("gaugeFunctions=") + before, QStringLiteral("enableSounds=1")});
    widgetSettings().gaugeFunctions = before;
    widgetSettings().enableSounds = QStringLiteral("1");

    menuWindow()->item(item.toLatin1().constData())->trigger();

    QCOMPARE(widgetSettings().gaugeFunctions, after);
    QCOMPARE(env.fileValue(QStringLiteral("gaugeFunctions")), after);
    // The two check marks must be opposites: the result is "0" or "1", so exactly one of them is
    // set.
    QCOMPARE(menuWindow()->isChecked("mnuSwitchOff"), after == QLatin1String("0"));
    QCOMPARE(menuWindow()->isChecked("mnuTurnFunctionsOn"), after == QLatin1String("1"));
    // The whole list is compared, so the sound must be played once, and from the program folder.
    QCOMPARE(env.sound->played,
             ting ? QStringList{program.path() + QStringLiteral("/resources/sounds/ting.wav")} : QStringList{});
}

void TestMenuCommands::lockToggle_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("locks");

    QTest::newRow("unlocked") << "0" << true;
    QTest::newRow("locked") << "1" << false;
    QTest::newRow("other text counts as unlocked") << "abc" << true;
}

void TestMenuCommands::lockToggle()
{
    QFETCH(QString, before);
    QFETCH(bool, locks);

    testing::Environment env;
    testing::ProgramFolder program({QStringLiteral("resources/sounds/lock.wav")});
    env.folders->program = program.path();
    env.writeSettings({QStringLiteral("firstTimeRun=false"), QStringLiteral("enableSounds=1"),
                       QStringLiteral("preventDragging=") + before});
    testing::startWidget();
    env.dialogs->messages.clear(); // this folder has no pictures; that report is not the lock's
    // Kept across both toggles, which works because locking changes the form in place and does not
    // reload it.
    WidgetForm* planet = planetForms()->planetForm();
    QVERIFY(planet && planetWidget());
    const QString lockSound = program.path() + QStringLiteral("/resources/sounds/lock.wav");

    // Once to its other state, then back again.
    for (bool expectLocked : {locks, !locks}) {
        // One toggle has to reach five places: the settings in memory, the file, the menu's check
        // mark, the widget and the sound. From "0" the loop expects locked and then unlocked; from
        // "1" the reverse.
        menuWindow()->item("mnuLockWidget")->trigger();
        const QString stored = expectLocked ? QStringLiteral("1") : QStringLiteral("0");
        QCOMPARE(widgetSettings().preventDragging, stored);
        QCOMPARE(env.fileValue(QStringLiteral("preventDragging")), stored);
        QCOMPARE(menuWindow()->isChecked("mnuLockWidget"), expectLocked);
        QCOMPARE(planetWidget()->Locked(), expectLocked);
        // Taking the entry off the list leaves the next round with just its own sound, and the
        // list must be empty after the loop.
        QCOMPARE(env.sound->played.takeFirst(), lockSound);

        // A locked widget does not follow a drag; an unlocked one does, at once.
        const float left = planet->Left();
        // The move without a button gives the drag its starting point at x = 100. The next one,
        // with the left button down at x = 130, then moves an unlocked form by 130 - 100 = 30
        // pixels.
        planetForms()->mouseMoved(Qt::NoButton, Qt::NoModifier, 100, 100);
        planetForms()->mouseMoved(Qt::LeftButton, Qt::NoModifier, 130, 100);
        QCOMPARE(planet->Left(), expectLocked ? left : left + 30);
    }
    QVERIFY(env.sound->played.isEmpty());
    QVERIFY(env.dialogs->messages.isEmpty());
}

void TestMenuCommands::lockWithoutWidgetIsReported()
{
    testing::Environment env;
    // The environment alone loads no widget, which is the condition this test needs.
    QVERIFY(!planetWidget());
    widgetSettings().preventDragging = QStringLiteral("0");
    toggleLock();
    QCOMPARE(env.dialogs->messages.size(), 1);
    // Just the end of the message is compared, the part that names the procedure and the form.
    QVERIFY(env.dialogs->messages.first().text.endsWith(
        QStringLiteral(") in procedure mnuLockWidget_Click_Error of Form menuForm")));
    // The failed toggle must not reach the file: no value is stored there, and a missing value
    // compares equal to an empty string.
    QCOMPARE(env.fileValue(QStringLiteral("preventDragging")), QString());
}

void TestMenuCommands::prefsBesideWidget_data()
{
    // Twips, on a 1920-pixel screen at 15 twips per pixel (28800 twips); the widget in pixels.
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("widgetLeft");
    QTest::addColumn<double>("widgetWidth");
    QTest::addColumn<double>("expectedLeft");
    QTest::addColumn<double>("expectedTop");

    // A stored left of 0 asks for a place beside the widget. Right of it would need (1500 + 1200)
    // * 15 + 9000 + 200 = 49700 twips, more than 28800, so the window goes to its left: 1500 * 15
    // - (9000 + 200) = 13300.
    QTest::newRow("widget at the right edge") << 0.0 << 3000.0 << 9000.0 << 1500.0 << 1200.0 << 13300.0 << 3000.0;
    QTest::newRow("widget at the left edge") << 0.0 << 3000.0 << 9000.0 << 0.0 << 1200.0 << 0.0 << 3000.0;
    // There is no room on the right, and the left would be 400 * 15 - 9200 = -3200, so the result
    // is held at 0.
    QTest::newRow("left of the widget is off screen") << 0.0 << 0.0 << 9000.0 << 400.0 << 1200.0 << 0.0 << 0.0;
    // The limit itself still counts as fitting: (1200 + 100) * 15 + 9100 + 200 = 28800, the full
    // screen width, so the left stays at 0.
    QTest::newRow("fits exactly on the right") << 0.0 << 0.0 << 9100.0 << 1200.0 << 100.0 << 0.0 << 0.0;
    // One pixel more gives 28815, which is past the edge, so the window moves to the left: 1201 *
    // 15 - 9300 = 8715.
    QTest::newRow("one pixel too far") << 0.0 << 0.0 << 9100.0 << 1201.0 << 100.0 << 8715.0 << 0.0;
    QTest::newRow("stored place kept") << 4000.0 << 2000.0 << 9000.0 << 1500.0 << 1200.0 << 4000.0 << 2000.0;
    // A negative place is pulled to 0 and does not count as the 0 that asks for a place beside the
    // widget, or the left would come out as 13300.
    QTest::newRow("negative place pulled in") << -100.0 << -50.0 << 9000.0 << 1500.0 << 1200.0 << 0.0 << 0.0;
}

void TestMenuCommands::prefsBesideWidget()
{
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(double, widgetLeft);
    QFETCH(double, widgetWidth);
    QFETCH(double, expectedLeft);
    QFETCH(double, expectedTop);

    testing::Environment env;
    // The calculation reads the screen from the shared model. It is horizontal, so the horizontal
    // scale and width are all that is set here.
    screenModel().twipsPerPixelX = 15;
    screenModel().widthTwips = 1920 * 15;
    const TwipsPosition p = prefsPositionBesideWidget({left, top}, width, widgetLeft, widgetWidth);
    QCOMPARE(p.left, expectedLeft);
    QCOMPARE(p.top, expectedTop);
}

void TestMenuCommands::prefsOpenBesideWidget_data()
{
    QTest::addColumn<float>("widgetLeft");
    QTest::addColumn<bool>("besideWidget");
    QTest::newRow("widget at the right edge") << 1500.0f << true;
    QTest::newRow("widget at the left edge") << 0.0f << false;
}

void TestMenuCommands::prefsOpenBesideWidget()
{
    QFETCH(float, widgetLeft);
    QFETCH(bool, besideWidget);
    // The stored left of 0 is what lets the widget's position decide. Any other stored place would
    // be kept.
    PrefsWorld world({QStringLiteral("formXPos=0"), QStringLiteral("formYPos=1500")});
    QVERIFY(world.prefs);
    planetForms()->planetForm()->Move(widgetLeft, 100);
    // The real window's width, frame included, is measured because it depends on the desktop.
    const double widthTwips = world.prefs->frameGeometry().width() * 15.0;
    // The same sum as in the rows above, turned back into pixels. A window 600 pixels wide is 9000
    // twips, so a widget at 1500 gives (22500 - 9200) / 15 = 886.67, rounded to 887.
    const int expected = besideWidget ? qRound((widgetLeft * 15 - (widthTwips + 200)) / 15) : 0;

    menuWindow()->item("mnuProgramPreferences")->trigger();

    QVERIFY(preferencesShown());
    // One pixel of play allows for rounding between twips and pixels.
    QVERIFY2(qAbs(world.prefs->x() - expected) <= 1, qPrintable(QString::number(world.prefs->x())));
    QCOMPARE(world.prefs->y(), 100); // formYPos 1500 twips
}

void TestMenuCommands::prefsAlreadyVisibleStaysPut()
{
    PrefsWorld world({});
    QVERIFY(world.prefs);
    makeProgramPreferencesAvailable();
    QVERIFY(preferencesShown());
    // Moved by hand to a place that is not stored, so the second call would show itself if it
    // placed the window again.
    world.prefs->move(50, 60);
    makeProgramPreferencesAvailable();
    QCOMPARE(world.prefs->pos(), QPoint(50, 60));
}

void TestMenuCommands::prefsMinimisedComesBack()
{
    // At 15 twips per pixel the stored place is 3000 / 15 = 200 and 1500 / 15 = 100, the position
    // expected at the end.
    PrefsWorld world({QStringLiteral("formXPos=3000"), QStringLiteral("formYPos=1500")});
    QVERIFY(world.prefs);
    world.prefs->showMinimized();
    makeProgramPreferencesAvailable();
    // Showing a minimised window is not enough, since it can count as visible and stay minimised.
    // It has to be restored as well as placed.
    QVERIFY(!world.prefs->isMinimized());
    QVERIFY(preferencesShown());
    QCOMPARE(world.prefs->pos(), QPoint(200, 100));
}

void TestMenuCommands::prefsMaximisedIsLeftAlone()
{
    // The stored place differs from where a maximised window sits, so applying it would change the
    // geometry compared below.
    PrefsWorld world({QStringLiteral("formXPos=3000"), QStringLiteral("formYPos=1500")});
    QVERIFY(world.prefs);
    // Opened first, as the user opens it, then maximised.
    world.prefs->show();
    // The window should be on screen before it is maximised, because the window system takes part
    // in the change of state.
    QVERIFY(QTest::qWaitForWindowExposed(world.prefs));
    world.prefs->showMaximized();
    // Read after maximising, so the comparison covers just what the command does.
    const QRect before = world.prefs->geometry();
    makeProgramPreferencesAvailable();
    QVERIFY(world.prefs->isMaximized());
    QCOMPARE(world.prefs->geometry(), before);
}

QTEST_MAIN(TestMenuCommands)
#include "test_menu_commands.moc"
#include "widget/widget_windows.h"

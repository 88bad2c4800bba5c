// The planet form's input: dragging and saving the position, the position text, the
// double-click command and file, keys, and the form geometry.
#include <QtTest>

#include "prefs/prefs_window.h"
#include "settings/settings.h"
#include "support/test_support.h"
#include "widget/key_repeats.h"
#include "widget/planet_widget.h"
#include "widget/widget_base.h"
#include "widget/widget_forms.h"

namespace {

// The value of a key as the next start reads it, blanks included (null when missing): a position
// is written with its leading blank, quoted so that the blank survives.
QString storedText(const testing::Environment& env, const QString& key) { return env.fileValue(key); }

} // namespace

// Qt Test runs a slot named like a test plus `_data` first, then the test itself once for each row
// added there. The tests share no state through members: each sets up what it needs on its own
// stack, and where settings matter they are written before startWidget() so that the start reads
// them.
class TestWidgetForms : public QObject {
    Q_OBJECT
private slots:
    void formsAndWidgets();
    void drag_data();
    void drag();
    void mouseUpWhilePreferencesVisible();
    void positionText_data();
    void positionText();
    void doubleClick_data();
    void doubleClick();
    void doubleClickTakesShiftFromTheClick_data();
    void doubleClickTakesShiftFromTheClick();
    void formPassesQtEvents();
    void heldKeyRepeats_data();
    void heldKeyRepeats();
    void wheelKeysThatResize_data();
    void wheelKeysThatResize();
};

void TestWidgetForms::formsAndWidgets()
{
    testing::Environment env;
    env.writeSettings({"firstTimeRun=false"});
    testing::startWidget();
    WidgetForm* planet = planetForms()->planetForm();
    WidgetForm* about = planetForms()->aboutForm();
    QVERIFY(planet && about);
    // The sizes of the forms and of the widgets on them are checked apart because neither follows
    // from the other: the planet's form is 1200 square around a 1000 square widget, while the
    // about form is narrower than its widget, 350 against 464.
    QCOMPARE(planet->formSize(), QSize(1200, 1200));
    QCOMPARE(QSizeF(planet->Width(), planet->Height()), QSizeF(1200, 1200));
    QCOMPARE(about->formSize(), QSize(350, 675));
    QVERIFY(planet->isVisible());
    QVERIFY(!about->isVisible());
    QCOMPARE(planet->windowTitle(), QStringLiteral("planet Widget"));
    QCOMPARE(planet->widgets().size(), 1);
    // This compares pointers: the form must list the very object that planetWidget() holds, not
    // just one with the same name.
    QCOMPARE(planet->widgets().first(), planetWidget()->Widget());
    QCOMPARE(planet->widgets().first()->objectName(), QStringLiteral("planet widget"));
    QCOMPARE(planet->widgets().first()->rect(), QRectF(0, 0, 1000, 1000));
    QCOMPARE(about->widgets().size(), 1);
    QCOMPARE(about->widgets().first()->objectName(), QStringLiteral("about"));
    QCOMPARE(about->widgets().first()->rect(), QRectF(0, 0, 464, 670));
}

// The two settings are read differently, and the rows pin both down. For preventDragging the text
// "abc" locks just as "1" does, while for ignoreMouse the text "true" has no effect and "1" does.
// A locked form is not saved, but one that ignores the mouse is still saved where it stands.
void TestWidgetForms::drag_data()
{
    QTest::addColumn<QString>("preventDragging");
    QTest::addColumn<QString>("ignoreMouse");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPointF>("position"); // where the form ends
    QTest::addColumn<QString>("savedX");   // null: nothing written
    QTest::addColumn<QString>("savedY");

    // The form starts at (100, 200); the pointer rests at (50, 60) and drags to (80, 100).
    QTest::newRow("left button") << "0"
                                 << "0" << int(Qt::LeftButton) << QPointF(130, 240) << " 130"
                                 << " 240";
    QTest::newRow("right button") << "0"
                                  << "0" << int(Qt::RightButton) << QPointF(130, 240) << " 130"
                                  << " 240";
    QTest::newRow("middle button") << "0"
                                   << "0" << int(Qt::MiddleButton) << QPointF(130, 240) << " 130"
                                   << " 240";
    // The null strings say that the release must leave the stored text alone; an empty string
    // would instead be compared as a value.
    QTest::newRow("locked") << "1"
                            << "0" << int(Qt::LeftButton) << QPointF(100, 200) << QString() << QString();
    QTest::newRow("locked by other text") << "abc"
                                          << "0" << int(Qt::LeftButton) << QPointF(100, 200) << QString() << QString();
    // The form stays at (100, 200), yet the release writes that position, with the leading blank
    // that stands in the sign's place.
    QTest::newRow("ignoreMouse 1 still saves") << "0"
                                               << "1" << int(Qt::LeftButton) << QPointF(100, 200) << " 100"
                                               << " 200";
    QTest::newRow("ignoreMouse other text drags") << "0"
                                                  << "true" << int(Qt::LeftButton) << QPointF(130, 240) << " 130"
                                                  << " 240";
}

void TestWidgetForms::drag()
{
    QFETCH(QString, preventDragging);
    QFETCH(QString, ignoreMouse);
    QFETCH(int, button);
    QFETCH(QPointF, position);
    QFETCH(QString, savedX);
    QFETCH(QString, savedY);
    testing::Environment env;
    env.writeSettings({"firstTimeRun=false", "preventDragging=" + preventDragging, "ignoreMouse=" + ignoreMouse});
    testing::startWidget();
    PlanetForms* main = planetForms();
    WidgetForm* form = main->planetForm();
    QVERIFY(form);
    form->Move(100, 200);
    // Taken after the move and before the release, so that a row expecting no write can compare
    // with whatever the file held by then, even if that is nothing.
    const QString beforeX = storedText(env, "maximiseFormX");
    const QString beforeY = storedText(env, "maximiseFormY");

    const auto held = Qt::MouseButtons(button);
    // A move with no button down sets the point from which the drag is measured. Without it the
    // first held move would have no known start.
    main->mouseMoved(Qt::NoButton, Qt::NoModifier, 50, 60); // resting: the anchor
    // The pointer is 15 right of and 20 below the anchor, so a form that may be dragged goes from
    // (100, 200) to (115, 220).
    main->mouseMoved(held, Qt::NoModifier, 65, 80);         // half-way
    // The form has followed, so the pointer is again at the anchor relative to the form.
    const QPointF moved(form->Left() - 100, form->Top() - 200);
    // Positions are relative to the form, so the way it has already gone is taken off: 80 - 15 and
    // 100 - 20 give (65, 80), again 15 and 20 from the anchor, and the form ends at (130, 240). A
    // locked form has moved by nothing and gets (80, 100) as it is.
    main->mouseMoved(held, Qt::NoModifier, 80 - float(moved.x()), 100 - float(moved.y()));
    QCOMPARE(QPointF(form->Left(), form->Top()), position);

    // The position is written on the release and not during the moves, so the file is compared
    // only after this call.
    main->mouseReleased(Qt::MouseButton(button), Qt::NoModifier, 50, 60);
    QCOMPARE(storedText(env, "maximiseFormX"), savedX.isNull() ? beforeX : savedX);
    QCOMPARE(storedText(env, "maximiseFormY"), savedY.isNull() ? beforeY : savedY);
}

// The same release is sent twice, first with the preferences window open and then with it hidden.
// Only the second may write, which shows that the open window held the first one back. No drag
// comes before either, so a release alone is enough to save.
void TestWidgetForms::mouseUpWhilePreferencesVisible()
{
    testing::Environment env;
    env.writeSettings({"firstTimeRun=false"});
    testing::startWidget();
    QWidget* prefs = loadPreferencesWindowHidden();
    if (!prefs)
        QSKIP("the preferences window cannot be loaded in this build");
    prefs->show();
    // Showing a window can take a few turns of the event loop; this macro keeps running the loop
    // until the condition holds or its time runs out.
    QTRY_VERIFY(preferencesShown());
    WidgetForm* form = planetForms()->planetForm();
    // A save from here would store " 321", so a write that should not happen shows up as a changed
    // text.
    form->Move(321, 123);
    const QString before = storedText(env, "maximiseFormX");
    planetForms()->mouseReleased(Qt::LeftButton, Qt::NoModifier, 10, 10);
    QCOMPARE(storedText(env, "maximiseFormX"), before);
    prefs->hide();
    planetForms()->mouseReleased(Qt::LeftButton, Qt::NoModifier, 10, 10);
    QCOMPARE(storedText(env, "maximiseFormX"), QStringLiteral(" 321"));
}

// A number that is not negative gets a blank where the minus sign would stand, so 130 becomes "
// 130" and -20.5 stays "-20.5". Fractions end at their last digit that counts, and six whole
// digits are written out without an exponent.
void TestWidgetForms::positionText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0f << " 0";
    QTest::newRow("whole") << 130.0f << " 130";
    QTest::newRow("fraction") << 12.25f << " 12.25";
    QTest::newRow("negative keeps its sign, no space") << -20.5f << "-20.5";
    QTest::newRow("single precision") << 785.5f << " 785.5";
    QTest::newRow("large") << 123456.0f << " 123456";
}

void TestWidgetForms::positionText()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(settingtext::fromFormPosition(value), text);
}

// The rows cover three choices: whether anything happens at all, which depends on the command even
// when Shift asks for the file; how the command is cut into words and its placeholders filled in;
// and which error text follows a failure. In the expected text the words of a started command are
// joined by "|".
void TestWidgetForms::doubleClick_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("openFile");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("succeed");
    QTest::addColumn<QString>("started"); // null: nothing started
    QTest::addColumn<QString>("opened");  // null: nothing opened
    QTest::addColumn<QString>("report");  // null: no error report

    // The common end of each report. Its first character closes the bracket that the rows open
    // after the error number.
    const QString where = QStringLiteral(") in procedure planetForm_DblClick of Class Module cfMain");
    QTest::newRow("empty does nothing") << ""
                                        << "/tmp/notes.txt" << false << true << QString() << QString() << QString();
    // Shift would open the file, and a file is set, but an empty command stops the double-click
    // before that choice counts.
    QTest::newRow("empty with shift does nothing")
        << ""
        << "/tmp/notes.txt" << true << true << QString() << QString() << QString();
    // A command of blanks alone counts as empty.
    QTest::newRow("blanks with shift do nothing")
        << "    "
        << "/tmp/notes.txt" << true << true << QString() << QString() << QString();
    QTest::newRow("command split into program and arguments")
        << "  xterm -e top"
        << "" << false << true << "xterm|-e|top" << QString() << QString();
    // Quotes group words and are themselves removed: the three parts become the program "/opt/my
    // tools/prog", "arg1" and "arg two".
    QTest::newRow("quoted words keep their blanks")
        << "\"/opt/my tools/prog\" arg1 \"arg two\""
        << "" << false << true << "/opt/my tools/prog|arg1|arg two" << QString() << QString();
    QTest::newRow("lower-case profile placeholder")
        << "%userprofile%/bin/tool --all %userprofile%"
        << "" << false << true << "/home/kim/bin/tool|--all|/home/kim" << QString() << QString();
    // The blank in "/home/kim smith" comes from the placeholder and must not split the word.
    // Putting the folder in first and cutting at blanks afterwards would give four words here
    // instead of two.
    QTest::newRow("profile with a blank stays one word")
        << "%userprofile%/bin/tool %userprofile%/notes.txt"
        << "" << false << true << "/home/kim smith/bin/tool|/home/kim smith/notes.txt" << QString() << QString();
    // Placeholders are matched by exact case, so this text reaches the shell unchanged as the
    // program's name.
    QTest::newRow("capitals are not a placeholder")
        << "%USERPROFILE%/tool"
        << "" << false << true << "%USERPROFILE%/tool" << QString() << QString();
    QTest::newRow("mixed case is not a placeholder")
        << "%UserProfile%/tool"
        << "" << false << true << "%UserProfile%/tool" << QString() << QString();
    QTest::newRow("both placeholders") << "%systemroot%/x %userprofile%"
                                       << "" << false << true << "/sysroot/x|/home/kim" << QString() << QString();
    // With Shift the command is not run, and the file's name is handed over with its placeholder
    // still in it, unlike the words of a command.
    QTest::newRow("shift opens the file as stored")
        << "tool"
        << "%userprofile%/notes.txt" << true << true << QString() << "%userprofile%/notes.txt" << QString();
    // The attempt is still recorded as started; only its result is a failure. The report quotes
    // the command as it was typed, not cut into words.
    QTest::newRow("a command that cannot start is reported")
        << "no-such-program --x"
        << "" << false << false << "no-such-program|--x" << QString()
        << "Error 53 (File not found: no-such-program --x" + where;
    QTest::newRow("a file that cannot open is reported")
        << "tool"
        << "/no/such/file.txt" << true << false << QString() << "/no/such/file.txt"
        << "Error 53 (File not found: /no/such/file.txt" + where;
    // The file exists this time, so the failure is reported as error 75 and not as the 53 used for
    // a missing file.
    QTest::newRow("a file no program opens says so")
        << "tool"
        << "<here>" << true << false << QString() << "<here>"
        << "Error 75 (Path/File access error: no program could open <here>" + where;
}

void TestWidgetForms::doubleClick()
{
    QFETCH(QString, command);
    QFETCH(QString, openFile);
    QFETCH(bool, shift);
    QFETCH(bool, succeed);
    QFETCH(QString, started);
    QFETCH(QString, opened);
    QFETCH(QString, report);
    // "<here>" stands for a file that exists.
    QTemporaryFile existing;
    QVERIFY(existing.open());
    // Null columns mean that nothing is expected and are left as they are. The name goes into the
    // setting and the expected texts alike, since it is known only at run time.
    for (QString* text : {&openFile, &opened, &report})
        if (!text->isNull())
            text->replace(QLatin1String("<here>"), existing.fileName());
    testing::Environment env;
    env.writeSettings({"firstTimeRun=false", "dblClickCommand=" + command, "openFile=" + openFile});
    testing::startWidget();
    // The rows about a blank in the profile folder get one.
    const bool blankProfile = QByteArray(QTest::currentDataTag()).startsWith("profile with a blank");
    env.shell->env.insert(QStringLiteral("USERPROFILE"),
                          blankProfile ? QStringLiteral("/home/kim smith") : QStringLiteral("/home/kim"));
    env.shell->env.insert(QStringLiteral("SYSTEMROOT"), QStringLiteral("/sysroot"));
    env.shell->succeed = succeed;
    // Blanks around a value are dropped when the file is read; the command is what the
    // preferences put in memory.
    widgetSettings().dblClickCommand = command;
    // Anything reported during the start is dropped, so that the count below covers the
    // double-click alone.
    env.dialogs->messages.clear();

    planetForms()->doubleClicked(shift ? Qt::ShiftModifier : Qt::NoModifier);

    // Comparing whole lists also catches a second start, or a file opened in addition to a
    // command.
    QCOMPARE(env.shell->started, started.isNull() ? QStringList() : QStringList{started});
    QCOMPARE(env.shell->opened, opened.isNull() ? QStringList() : QStringList{opened});
    // A command runs with the program's folder as its working folder, also when the start fails.
    if (!started.isNull())
        QCOMPARE(env.shell->workingFolders, QStringList{env.folders->program});
    if (report.isNull()) {
        QVERIFY(env.dialogs->messages.isEmpty());
    } else {
        QCOMPARE(env.dialogs->messages.size(), 1);
        QCOMPARE(env.dialogs->messages.first().text, report);
        QCOMPARE(env.dialogs->messages.first().buttons, MessageButtons::Ok);
    }
}

// Shift must be read from the double-click event itself. The rows first leave other keys pressed
// and released on the form, so a key state remembered from earlier would choose the wrong action.
void TestWidgetForms::doubleClickTakesShiftFromTheClick_data()
{
    QTest::addColumn<QString>("before"); // what the user did on the form earlier
    QTest::addColumn<int>("modifiers");  // held at the double-click
    QTest::addColumn<bool>("opensFile");

    QTest::newRow("plain") << "" << 0 << false;
    QTest::newRow("after a ctrl+wheel resize") << "ctrl+wheel" << 0 << false;
    QTest::newRow("after a shift tap") << "shift tap" << 0 << false;
    QTest::newRow("ctrl is not shift") << "" << int(Qt::ControlModifier) << false;
    QTest::newRow("shift held") << "" << int(Qt::ShiftModifier) << true;
    QTest::newRow("shift held after a ctrl tap") << "ctrl tap" << int(Qt::ShiftModifier) << true;
}

void TestWidgetForms::doubleClickTakesShiftFromTheClick()
{
    QFETCH(QString, before);
    QFETCH(int, modifiers);
    QFETCH(bool, opensFile);
    testing::Environment env;
    env.writeSettings({"firstTimeRun=false", "dblClickCommand=tool --go", "openFile=/tmp/notes.txt"});
    testing::startWidget();
    WidgetForm* form = planetForms()->planetForm();
    const QPoint centre(300, 300); // on the planet at the default size

    if (before == QLatin1String("ctrl+wheel")) {
        QTest::keyPress(form, Qt::Key_Control, Qt::ControlModifier);
        // An angle delta of 120 is one notch of a usual mouse wheel. With Ctrl held it resizes the
        // planet, and the double-click after it must still run the command.
        QWheelEvent wheel(centre, form->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form, &wheel);
        QTest::keyRelease(form, Qt::Key_Control);
    } else if (before == QLatin1String("shift tap")) {
        QTest::keyClick(form, Qt::Key_Shift, Qt::ShiftModifier);
    } else if (before == QLatin1String("ctrl tap")) {
        QTest::keyClick(form, Qt::Key_Control, Qt::ControlModifier);
    }
    // The event is built by hand so that it carries exactly the row's modifiers and no separate
    // key press goes before it.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, centre, form->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                    Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(form, &dbl);

    QCOMPARE(env.shell->opened, opensFile ? QStringList{"/tmp/notes.txt"} : QStringList());
    QCOMPARE(env.shell->started, opensFile ? QStringList() : QStringList{"tool|--go"}); // its words, joined by "|"
    QVERIFY(env.dialogs->messages.isEmpty());
}

// The form stands alone here, without the planet, and its handlers are replaced by ones that note
// their arguments as text. Comparing the whole list checks the values, the order and that no
// handler was called too often.
void TestWidgetForms::formPassesQtEvents()
{
    // Keys, buttons and modifiers reach the handlers as Qt gave them.
    testing::Environment env;
    WidgetForm form(QStringLiteral("form"), 100, 100);
    QStringList seen;
    const auto text = [](int value) { return QString::number(value, 16); };
    form.keyPressed = [&](int key, Qt::KeyboardModifiers m) { seen << "key " + text(key) + " " + text(int(m)); };
    form.mouseMoved = [&](Qt::MouseButtons b, Qt::KeyboardModifiers m, float, float) {
        seen << "move " + text(int(b)) + " " + text(int(m));
    };
    form.mouseReleased = [&](Qt::MouseButton b, Qt::KeyboardModifiers m, float, float) {
        seen << "release " + text(int(b)) + " " + text(int(m));
    };
    form.doubleClicked = [&](Qt::KeyboardModifiers m) { seen << "double " + text(int(m)); };

    QTest::keyClick(&form, Qt::Key_F5, Qt::ShiftModifier);
    QTest::keyClick(&form, Qt::Key_Menu);
    const QPointF at(5, 5);
    const QPointF global = form.mapToGlobal(at);
    // A move has no button of its own, so the handler must be given the set of buttons held down,
    // here left and middle together.
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::LeftButton | Qt::MiddleButton,
                     Qt::ControlModifier);
    QApplication::sendEvent(&form, &move);
    // On a release the button let go is no longer among those held: the handler must get the right
    // button from the event's own button, as the held set is empty.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton, Qt::AltModifier);
    QApplication::sendEvent(&form, &release);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::ShiftModifier | Qt::ControlModifier);
    QApplication::sendEvent(&form, &dbl);

    // A click with Shift presses Shift first, as a keyboard does.
    QCOMPARE(seen,
             (QStringList{"key " + text(Qt::Key_Shift) + " " + text(Qt::ShiftModifier),
                          "key " + text(Qt::Key_F5) + " " + text(Qt::ShiftModifier), "key " + text(Qt::Key_Menu) + " 0",
                          "move " + text(int(Qt::LeftButton | Qt::MiddleButton)) + " " + text(Qt::ControlModifier),
                          "release " + text(Qt::RightButton) + " " + text(Qt::AltModifier),
                          "double " + text(int(Qt::ShiftModifier | Qt::ControlModifier))}));
}

void TestWidgetForms::heldKeyRepeats_data()
{
    // Events of one key: "p TIME" a press, "r TIME" a release, "q TIME" a press Qt marked as a
    // repeat. For each press, whether it is taken as a repeat.
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QList<bool>>("repeats");
    QTest::newRow("presses with releases between")
        << QStringList{"p 100", "r 180", "p 900", "r 990"} << QList<bool>{false, false};
    // With no release between them, presses 40 ms apart are one key held down.
    QTest::newRow("repeats sent as presses alone")
        << QStringList{"p 100", "p 140", "p 180", "p 220", "r 260"} << QList<bool>{false, true, true, true};
    // The release went to a form that a reload took away.
    QTest::newRow("a press whose release was lost, the next press soon after")
        << QStringList{"p 100", "p 400", "p 700"} << QList<bool>{false, false, false};
    // The gap of 660 ms after the first press does not matter here: a release and a press with the
    // same time mark the repeat.
    QTest::newRow("repeats sent as release and press of one time")
        << QStringList{"p 100", "r 760", "p 760", "r 800", "p 800", "r 950"} << QList<bool>{false, true, true};
    QTest::newRow("repeats Qt marked") << QStringList{"p 100", "q 760", "q 800"} << QList<bool>{false, true, true};
    QTest::newRow("a release that never came, a press long after")
        << QStringList{"p 100", "p 5000"} << QList<bool>{false, false};
    QTest::newRow("the next press after the key came up")
        << QStringList{"p 100", "p 140", "r 900", "p 1300"} << QList<bool>{false, true, false};
    // A time of 0 means unknown. Release and press have equal times here too, but that must not
    // make the second press a repeat.
    QTest::newRow("no times known") << QStringList{"p 0", "r 0", "p 0", "r 0"} << QList<bool>{false, false};
}

void TestWidgetForms::heldKeyRepeats()
{
    QFETCH(QStringList, events);
    QFETCH(QList<bool>, repeats);
    KeyRepeats keys;
    QList<bool> seen;
    for (const QString& e : events) {
        // The number starts after the letter and the blank, so "p 140" gives 140.
        const quint64 time = e.mid(2).toULongLong();
        if (e.startsWith(QLatin1Char('r')))
            keys.released(Qt::Key_F5, time);
        else
            seen << keys.isRepeat(Qt::Key_F5, time, e.startsWith(QLatin1Char('q')));
    }
    QCOMPARE(seen, repeats);
    // Another key is a key of its own.
    QVERIFY(!keys.isRepeat(Qt::Key_A, 860, false));
}

void TestWidgetForms::wheelKeysThatResize_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("resizes");
    // Ctrl alone among Shift and Ctrl, with none of the three main buttons down.
    QTest::newRow("nothing") << 0 << 0 << false;
    QTest::newRow("ctrl alone") << int(Qt::ControlModifier) << 0 << true;
    QTest::newRow("ctrl+shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << false;
    // Alt is not looked at, so it neither prevents a resize nor, in the row further down, causes
    // one.
    QTest::newRow("ctrl+alt") << int(Qt::ControlModifier | Qt::AltModifier) << 0 << true;
    QTest::newRow("ctrl with left button") << int(Qt::ControlModifier) << int(Qt::LeftButton) << false;
    QTest::newRow("ctrl with middle button") << int(Qt::ControlModifier) << int(Qt::MiddleButton) << false;
    // A side button is not one of the three main buttons and does not stand in the way.
    QTest::newRow("ctrl with a side button") << int(Qt::ControlModifier) << int(Qt::BackButton) << true;
    QTest::newRow("alt alone") << int(Qt::AltModifier) << 0 << false;
    QTest::newRow("right button") << 0 << int(Qt::RightButton) << false;
}

void TestWidgetForms::wheelKeysThatResize()
{
    QFETCH(int, modifiers);
    QFETCH(int, buttons);
    QFETCH(bool, resizes);
    testing::Environment env;
    env.writeSettings({"firstTimeRun=false", "gaugeSize=50"});
    testing::startWidget();
    WidgetForm* form = planetForms()->planetForm();
    QVERIFY(form);
    const double before = planetWidget()->Zoom();
    // At gaugeSize 50 the planet is drawn at half size, so the point (300, 312) lies at (150, 156)
    // on the form. Taking off the window area's corner turns form pixels into window pixels, which
    // is what the event needs.
    const QPointF centre = QPointF(150, 156) - QPointF(form->windowArea().topLeft()); // on the disc
    QWheelEvent wheel(centre, form->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::MouseButtons(buttons),
                      Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
    QApplication::sendEvent(form, &wheel);
    // Only whether the zoom changed is checked, not its direction or amount. The exact comparison
    // works because an ignored wheel leaves the number untouched.
    QCOMPARE(planetWidget()->Zoom() != before, resizes);
}

// This supplies main() with the application object that the forms need. The .moc file is included
// after it because a class with Q_OBJECT inside a .cpp file needs its generated code in the same
// file.
QTEST_MAIN(TestWidgetForms)
#include "test_widget_forms.moc"
#include "widget/widget_windows.h"

// Help balloons: line breaking, the repeat rule, one balloon at a time, when a balloon shows and
// hides, and the ordinary tooltips of the preferences window.
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QtTest>

#include "platform/platform_words.h"
#include "prefs/prefs_fixture.h"
#include "prefs/prefs_world.h"
#include "prefs/tooltips.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace {

// Checks the help balloons from text to screen: FormatTooltipText breaks the text, HelpBalloon
// keeps one BalloonPopup for a window and decides whether a request needs a new one, and the popup
// shows and hides with the pointer and its timers. Most tests build an Environment, then a
// PrefsFixture, and get the window's HelpBalloon from it, in that order. Tests of visible balloons
// must also show the window with the pointer on the owner before asking for one. The last test
// covers the ordinary tooltips, which depend only on the enableTooltips setting.
const QString CRLF = QStringLiteral("\r\n");

QString rep(char c, int n) { return QString(n, QLatin1Char(c)); }

// Twelve words of nine digits: 119 characters.
QString words12()
{
    QStringList w;
    for (int i = 0; i < 12; ++i)
        w << QStringLiteral("123456789");
    return w.join(QLatin1Char(' '));
}

// 39 characters, the most whole words that fit in 40. Three of these joined by two spaces are
// words12, so breaking words12 at 40 swaps exactly those two spaces for line breaks.
QString words4() { return QStringLiteral("123456789 123456789 123456789 123456789"); }

// Counts hidden balloons too, because topLevelWidgets lists windows whether or not they are shown.
// A balloon still waiting for its delay is therefore included.
int balloonCount()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<BalloonPopup*>(w))
            ++n;
    }
    return n;
}

} // namespace

class TestTooltips : public QObject {
    Q_OBJECT

private slots:
    void init() { testing::failOnUnexpectedWarnings(); }

    // Objects given to deleteLater are destroyed only when their event is delivered, so it is
    // delivered here. Otherwise a leftover from one test could still exist in the next.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void formatTooltipText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("widthAfter");

        const QString longWord = rep('x', 130);
        // 0 switches breaking off and is not raised to the minimum, unlike 25 and -3 below.
        QTest::newRow("width 0 leaves everything") << words12() << 0 << words12() << 0;
        // Exactly as long as the width, so no break is needed.
        QTest::newRow("short text untouched") << rep('a', 50) << 50 << rep('a', 50) << 50;
        // The raised width is handed back to the caller, hence the column widthAfter.
        QTest::newRow("width below 40 becomes 40")
            << words12() << 25 << (words4() + CRLF + words4() + CRLF + words4()) << 40;
        QTest::newRow("negative width becomes 40") << rep('z', 45) << -3 << (rep('z', 40) + CRLF + rep('z', 5)) << 40;
        QTest::newRow("breaks at the last space, dropping it")
            << words12() << 40 << (words4() + CRLF + words4() + CRLF + words4()) << 40;
        // The space is character 41 and is dropped at the break, so the line before it is exactly
        // 40 long and still fits.
        QTest::newRow("a space at width + 1 still counts")
            << (rep('a', 40) + QLatin1Char(' ') + rep('b', 10)) << 40 << (rep('a', 40) + CRLF + rep('b', 10)) << 40;
        // Here the space is character 42, out of reach, so the word is cut after 40 letters and
        // its last letter starts the next line.
        QTest::newRow("a space at width + 2 does not")
            << (rep('a', 41) + QStringLiteral(" b")) << 40 << (rep('a', 40) + CRLF + QStringLiteral("a b")) << 40;
        // A hard cut drops nothing: 50 + 50 + 30 = 130 characters.
        QTest::newRow("one long word is cut hard into 50, 50 and 30")
            << longWord << 50 << (rep('x', 50) + CRLF + rep('x', 50) + CRLF + rep('x', 30)) << 50;
        // The only space is the first character. Breaking there leaves nothing in front of it, and
        // the 45 letters are then cut into 40 and 5.
        QTest::newRow("a leading space gives an empty first line")
            << (QLatin1Char(' ') + rep('a', 45)) << 40 << (CRLF + rep('a', 40) + CRLF + rep('a', 5)) << 40;
        QTest::newRow("existing line breaks stay, each line broken on its own")
            << (QStringLiteral("Short first line") + CRLF + words12() + CRLF + QStringLiteral("end")) << 40
            << (QStringLiteral("Short first line") + CRLF + words4() + CRLF + words4() + CRLF + words4() + CRLF
                + QStringLiteral("end"))
            << 40;
        // 62 characters in all, but the width is measured for each line, and both have 30.
        QTest::newRow("lines within the width keep their breaks")
            << (rep('a', 30) + CRLF + rep('b', 30)) << 40 << (rep('a', 30) + CRLF + rep('b', 30)) << 40;
        // The line feed counts as an ordinary character: 30 + 1 + 9 = 40 fill the first line and
        // 21 are left.
        QTest::newRow("a lone line feed is no break")
            << (rep('x', 30) + QLatin1Char('\n') + rep('y', 30)) << 40
            << (rep('x', 30) + QLatin1Char('\n') + rep('y', 9) + CRLF + rep('y', 21)) << 40;
        QTest::newRow("a trailing line break stays the only one at the end")
            << (words12() + CRLF) << 40 << (words4() + CRLF + words4() + CRLF + words4() + CRLF) << 40;
    }

    void formatTooltipText()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QFETCH(int, widthAfter);
        // Both arguments are changed in place, so the fetched copies hold the results.
        FormatTooltipText(text, width);
        QCOMPARE(text, expected);
        QCOMPARE(width, widthAfter);
    }

    void formatTooltipTextScalesToHugeTexts()
    {
        // A megabyte without spaces, and one of words: both are broken in well under a second.
        for (const QString& big : {rep('q', 1 << 20), QStringLiteral("word ").repeated(1 << 18)}) {
            QString text = big;
            int width = 50;
            QElapsedTimer clock;
            clock.start();
            FormatTooltipText(text, width);
            // The limit is generous for slow machines, yet time that grows with the square of the
            // length would go past it.
            QVERIFY(clock.elapsed() < 2000);
            const QStringList lines = text.split(CRLF);
            // The unbroken text gives 1048576 / 50, rounded up to 20972 lines. The words give ten
            // to a line, about 26215 lines.
            QVERIFY(lines.size() > 20000);
            for (const QString& line : lines)
                QVERIFY(line.size() <= 50);
        }
    }

    void repeatRuleAndOneBalloonAtATime()
    {
        testing::Environment env;
        testing::PrefsFixture w;
        HelpBalloon& help = HelpBalloon::of(&w);
        QWidget* general = w.control("fraGeneral");
        QWidget* config = w.control("fraConfig");

        // After the title come text colour, back colour, centred, balloon shape, line width, delay
        // before showing and display time, both in milliseconds. requestCarriesItsLook below
        // checks these places one by one.
        help.show(general, QStringLiteral("text"), 1, QStringLiteral("Title"), -1, -1, false, true, 50, 600, 7500);
        // A QPointer turns null when its balloon is deleted, which is how the test sees that the
        // old one has gone.
        QPointer<BalloonPopup> first = help.window();
        QVERIFY(first);
        QCOMPARE(first->owner(), general);

        // The same owner, text and title: nothing new.
        help.show(general, QStringLiteral("text"), 1, QStringLiteral("Title"), -1, -1, false, true, 50, 600, 7500);
        QCOMPARE(help.window().data(), first.data());
        QCOMPARE(balloonCount(), 1);

        struct Change {
            QWidget* owner;
            const char* text;
            const char* title;
        };
        // Each request differs from the one before it in a single part: first the title, then the
        // text, then the owner. Any one of them must be enough for a new balloon.
        const Change changes[] = {{general, "text", "Other title"},
                                  {general, "other text", "Other title"},
                                  {config, "other text", "Other title"}};
        QPointer<BalloonPopup> previous = first;
        for (const Change& c : changes) {
            help.show(c.owner, QLatin1String(c.text), 1, QLatin1String(c.title), -1, -1, false, true, 50, 600, 7500);
            QVERIFY(help.window());
            // No event loop runs between the request and this check, so the old balloon must be
            // deleted within show() itself and not later.
            QVERIFY(previous.isNull());
            QCOMPARE(help.window()->owner(), c.owner);
            QCOMPARE(help.window()->look().title, QLatin1String(c.title));
            QCOMPARE(balloonCount(), 1);
            previous = help.window();
        }

        // After a destroy, the same request makes a balloon again.
        help.close();
        QVERIFY(previous.isNull());
        QCOMPARE(balloonCount(), 0);
        // Closing with no balloon there must do nothing.
        help.close();
        // The same owner, text and title as the last change. It makes a balloon only because
        // close() also forgets the previous request.
        help.show(config, QStringLiteral("other text"), 1, QStringLiteral("Other title"), -1, -1, false, true, 50, 600,
                  7500);
        QVERIFY(help.window());
    }

    void requestCarriesItsLook()
    {
        testing::Environment env;
        testing::PrefsFixture w;
        HelpBalloon& help = HelpBalloon::of(&w);
        help.show(w.control("fraConfig"), words12(), 1, QStringLiteral("Help on Configuration"), 255, 0xFF0000, true,
                  false, 25, 100, 200);
        BalloonPopup* b = help.window();
        QVERIFY(b);
        // The width of 25 is raised to 40 before breaking, so the lines hold four words each.
        QCOMPARE(b->text(), words4() + CRLF + words4() + CRLF + words4());
        QCOMPARE(b->look().icon, 1);
        // Red is in the lowest byte of a colour number: 255 is pure red, and 0xFF0000 is pure
        // blue.
        QCOMPARE(b->look().textColour, QColor(255, 0, 0));
        QCOMPARE(b->look().backColour, QColor(0, 0, 255));
        QVERIFY(b->look().centred);
        QVERIFY(!b->look().balloon);
        QCOMPARE(b->initialDelay(), 100);
        QCOMPARE(b->displayTime(), 200);
        // The memo keeps the text as it was asked for.
        QCOMPARE(help.memo().text, words12());
    }

    void balloonShowsAfterRestAndHidesAfterDisplayTimeOrLeave()
    {
        testing::Environment env;
        testing::PrefsFixture w;
        HelpBalloon& help = HelpBalloon::of(&w);
        QWidget* general = w.control("fraGeneral");
        QVERIFY(w.showWithPointerOn(general, QPoint(5, 100)));

        QElapsedTimer clock;
        // Started before the request, so the measured time cannot come out shorter than the
        // balloon's own delay.
        clock.start();
        help.show(general, QStringLiteral("The General Panel"), 1, QStringLiteral("Help"), -1, -1, false, true, 50, 150,
                  400);
        BalloonPopup* b = help.window();
        // The popup exists as soon as it is asked for but stays hidden until the pointer has
        // rested for the 150 ms delay.
        QVERIFY(!b->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(b->isVisible(), 2000);
        // Ten milliseconds under the delay, because timers may fire slightly early. The sum of 140
        // and 390 further down leaves the same room for each of the two waits.
        QVERIFY(clock.elapsed() >= 140);
        // Below the pointer, on the screen.
        QVERIFY(b->geometry().top() >= general->mapToGlobal(QPoint(5, 100)).y());
        QVERIFY(b->screen()->geometry().contains(b->geometry()));

        QTRY_VERIFY_WITH_TIMEOUT(!b->isVisible(), 2000);
        QVERIFY(clock.elapsed() >= 140 + 390);
        // Timed out, it stays down while the pointer moves about on the owner.
        QTest::mouseMove(general, QPoint(8, 100));
        // Twice the delay, long enough for a balloon to appear if moving on the owner had started
        // a new rest.
        QTest::qWait(300);
        QVERIFY(!b->isVisible());

        // Leaving and coming back rests it in again; leaving hides it at once.
        QTest::mouseMove(w.control("fraAbout"), QPoint(5, 5));
        QTest::mouseMove(general, QPoint(5, 100));
        QTRY_VERIFY_WITH_TIMEOUT(b->isVisible(), 2000);
        QTest::mouseMove(w.control("fraAbout"), QPoint(5, 5));
        QTRY_VERIFY_WITH_TIMEOUT(!b->isVisible(), 500);
        QTest::qWait(300);
        QVERIFY(!b->isVisible());
    }

    void balloonOnlyWhileThePointerIsOnItsControl_data()
    {
        QTest::addColumn<QString>("meanwhile"); // what happens during the rest before the balloon
        QTest::addColumn<bool>("shown");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("another window comes up under the pointer") << "window over" << false;
        QTest::newRow("another window becomes active") << "window aside" << false;
    }
    void balloonOnlyWhileThePointerIsOnItsControl()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, shown);
        testing::Environment env;
        testing::PrefsFixture w;
        HelpBalloon& help = HelpBalloon::of(&w);
        QWidget* general = w.control("fraGeneral");
        QVERIFY(w.showWithPointerOn(general, QPoint(5, 100)));
        // The balloon needs its window to be active, so without this wait the first row could fail
        // for the wrong reason.
        QTRY_VERIFY(w.isActiveWindow());
        help.show(general, QStringLiteral("The General Panel"), 1, QStringLiteral("Help"), -1, -1, false, true, 50, 300,
                  5000);
        QPointer<BalloonPopup> b = help.window();
        // A window that shows up without the pointer moving: nothing tells the control it was left.
        QWidget other;
        other.setWindowTitle(QStringLiteral("about"));
        if (!meanwhile.isEmpty()) {
            const QPoint pointer = general->mapToGlobal(QPoint(5, 100));
            // The first rectangle reaches 50 pixels to each side of the pointer and covers it. The
            // second begins 400 pixels to its right, so there the loss of activation alone must
            // hold the balloon back.
            other.setGeometry(meanwhile == QLatin1String("window over")
                                  ? QRect(pointer - QPoint(50, 50), QSize(100, 100))
                                  : QRect(pointer + QPoint(400, 0), QSize(100, 100)));
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        // Longer than the 300 ms delay and far shorter than the 5000 ms display time, so a balloon
        // that was going to show is up at this moment.
        QTest::qWait(600);
        // The pointer is tested first because the popup may have been deleted meanwhile, which
        // counts as not shown.
        QCOMPARE(b && b->isVisible(), shown);
    }

    void aBalloonWhoseOwnerGoesGoesDown()
    {
        testing::Environment env;
        testing::PrefsFixture w;
        HelpBalloon& help = HelpBalloon::of(&w);
        // A control of the test's own, so that it can be deleted while its balloon is up.
        auto* owner = new QFrame(w.control("fraGeneral"));
        owner->setGeometry(0, 90, 60, 30);
        QVERIFY(w.showWithPointerOn(owner, QPoint(5, 5)));
        help.show(owner, QStringLiteral("text"), 1, QStringLiteral("Title"), -1, -1, false, true, 50, 10, 5000);
        QTRY_VERIFY(help.window()->isVisible());
        delete owner;
        // Checked straight after the delete, with no events processed: the popup hides as part of
        // its owner's destruction. It lives on itself, with a null owner.
        QVERIFY(!help.window()->isVisible());
        QVERIFY(help.window()->owner() == nullptr);
        // A request for the same text and title on another control makes a new balloon.
        help.show(w.control("fraGeneral"), QStringLiteral("text"), 1, QStringLiteral("Title"), -1, -1, false, true, 50,
                  10, 5000);
        QCOMPARE(help.window()->owner(), w.control("fraGeneral"));
    }

    void hugeTextsMakeAnOnScreenBalloon()
    {
        testing::Environment env;
        testing::PrefsFixture w;
        HelpBalloon& help = HelpBalloon::of(&w);
        QWidget* general = w.control("fraGeneral");
        QVERIFY(w.showWithPointerOn(general, QPoint(5, 100)));
        for (int width : {0, 50}) {
            // 20000 times 17 characters plus 100000 make 440000. At width 0 the text is not broken
            // at all, so line breaking cannot be what keeps the balloon within the screen.
            help.show(general, QStringLiteral("Iamaverylongword ").repeated(20000) + rep('w', 100000), 1,
                      rep('T', 5000), -1, -1, false, true, width, 10, 5000);
            QTRY_VERIFY_WITH_TIMEOUT(help.window()->isVisible(), 3000);
            // The available area leaves out space the desktop reserves, such as a taskbar, so this
            // is a tighter limit than the whole screen.
            const QRect screen = help.window()->screen()->availableGeometry();
            QVERIFY(help.window()->width() <= screen.width());
            QVERIFY(help.window()->height() <= screen.height());
        }
    }

    void setPrefsTooltips_data()
    {
        QTest::addColumn<QString>("enableTooltips");
        QTest::addColumn<bool>("on");
        // Only the text 1 switches tooltips on. Empty text and the word true both count as off.
        QTest::newRow("1") << QStringLiteral("1") << true;
        QTest::newRow("0") << QStringLiteral("0") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("true") << QStringLiteral("true") << false;
    }

    // The call needs the leading :: because this slot has the same name as the free function.
    void setPrefsTooltips()
    {
        QFETCH(QString, enableTooltips);
        QFETCH(bool, on);
        testing::Environment env;
        testing::PrefsFixture w;
        const QString design = QStringLiteral("as designed");
        // Every control starts with the same marker text, so afterwards a replaced, a cleared and
        // an untouched tooltip can be told apart.
        for (QWidget* c : w.findChildren<QWidget*>())
            c->setToolTip(design);

        // Set before the call, which reads the setting to choose between the two outcomes.
        widgetSettings().enableTooltips = enableTooltips;
        ::setPrefsTooltips(&w);

        const QString windowTab = QStringLiteral("Opens the Window tab");
        // The expected text goes through the same wording function as the program's, so the check
        // holds on each platform.
        QCOMPARE(w.control("chkGenStartup")->toolTip(),
                 on ? platform::inPlatformWords(QStringLiteral(
                     "Check this box to enable the automatic start of the program when Windows is started."))
                    : QString());
        QCOMPARE(w.control("sliOpacity")->toolTip(),
                 on ? QStringLiteral("Set the transparency of the program. Any change in opacity takes place "
                                     "instantly.")
                    : QString());
        // The tab's picture and its caption share one text when on, but when off the picture loses
        // its tooltip while the caption keeps the one it had.
        QCOMPARE(w.control("imgWindow")->toolTip(), on ? windowTab : QString());
        QCOMPARE(w.control("btnCancel")->toolTip(), on ? QStringLiteral("Close the utility") : QString());
        // Kept when off: the Window tab's caption and the position note.
        QCOMPARE(w.control("lblWindow")->toolTip(), on ? windowTab : design);
        // Only the start is compared, so the rest of this long note can be reworded without
        // touching the test.
        QVERIFY(w.positionNote->toolTip().startsWith(on ? QStringLiteral("Tablets only. Don't fiddle") : design));
        // Not in the table: the design's tooltip stays either way.
        QCOMPARE(w.positionRow->toolTip(), design);
        QCOMPARE(w.control("optSample")->toolTip(), design);
        QCOMPARE(w.control("fraGeneral")->toolTip(), design);
    }
};

// Builds main() with an application object, which widgets need before any can be created.
QTEST_MAIN(TestTooltips)
#include "test_tooltips.moc"

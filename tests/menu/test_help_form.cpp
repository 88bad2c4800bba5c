// The help window: the help picture in a window of its own, centred at every opening, closed by
// a click on the picture.
#include "base/screen_model.h"
#include "menu/help_window.h"
#include "menu/menu_commands.h"
#include "menu/menu_window.h"
#include "menu/menu_windows.h"
#include "menu_fixture.h"
#include "settings/settings.h"
#include "support/test_support.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

struct HelpWorld {
    testing::Environment env;
    testing::ProgramFolder program{
        {QStringLiteral("resources/sounds/till.wav"), QStringLiteral("resources/sounds/ting.wav")}};
    HelpWorld(bool withPicture)
    {
        env.folders->program = program.path();
        if (withPicture) {
            QDir().mkpath(program.path() + QStringLiteral("/resources/images"));
            QImage picture(681, 520, QImage::Format_RGB32);
            picture.fill(Qt::darkBlue);
            picture.save(program.path() + QStringLiteral("/resources/images/help.png"));
        }
        widgetSettings().enableSounds = QStringLiteral("1");
        // A 1920 x 1080 screen at 15 twips per pixel.
        screenModel().twipsPerPixelX = screenModel().twipsPerPixelY = 15;
        screenModel().widthTwips = 1920 * 15;
        screenModel().heightTwips = 1080 * 15;
    }
    QString sound(const char* name) const { return program.path() + QStringLiteral("/resources/sounds/") + name; }
};

// Centred within a pixel (the twips halves are not whole pixels) once the window frame is known.
// Before the first showing nobody knows the frame yet, so it may be off by half the frame then.
bool centred(const QWidget* w, bool frameKnown = true)
{
    const QRect f = w->frameGeometry();
    const QSize slack = frameKnown ? QSize(1, 1) : (f.size() - w->size()) / 2 + QSize(1, 1);
    return qAbs(f.center().x() - 960) <= slack.width() && qAbs(f.center().y() - 540) <= slack.height();
}

} // namespace

class TestHelpForm : public QObject {
    Q_OBJECT
private slots:
    void opensCentredWithTheTill();
    void centredAgainWhenTheFrameComesLate();
    void missingPictureLeavesABlankBox();
    void clickHidesWithTheTing();
    void reopeningCentresAgain();
    void minimisedComesBackNormal();
    void closingOnlyHides();
    void windowSystemCloseOnlyHides();
};

void TestHelpForm::opensCentredWithTheTill()
{
    HelpWorld world(true);
    QVERIFY(!helpWindowLoaded());

    menuWindow()->item("mnuHelpSplash")->trigger();

    HelpWindow* help = helpWindow();
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("Kelvo Help"));
    QCOMPARE(help->size(), QSize(681, 520));
    QCOMPARE(help->picHelp()->objectName(), QStringLiteral("picHelp"));
    QCOMPARE(help->picHelp()->geometry(), help->rect()); // the picture box fills the window
    QCOMPARE(help->picHelp()->pixmap().size(), QSize(681, 520));
    QVERIFY2(centred(help, false), qPrintable(QStringLiteral("at %1,%2").arg(help->x()).arg(help->y())));
    QCOMPARE(world.env.sound->played, QStringList{world.sound("till.wav")});
    QVERIFY(world.env.dialogs->messages.isEmpty());
}

// A window manager that can say nothing of its frame before the window shows: the window is
// centred again, frame and all, once the frame is there.
void TestHelpForm::centredAgainWhenTheFrameComesLate()
{
    HelpWorld world(false);
    const QMargins frame(3, 37, 3, 3);
    world.env.windows->frame = frame;
    world.env.windows->unknownBeforeShown = true;
    showHelpWindow();
    QVERIFY(helpWindow()->isVisible());
    auto outer = [&] { return helpWindow()->geometry().marginsAdded(frame); };
    QTRY_VERIFY2(qAbs(outer().center().x() - 960) <= 1 && qAbs(outer().center().y() - 540) <= 1,
                 qPrintable(QStringLiteral("outer %1,%2 %3x%4")
                                .arg(outer().x())
                                .arg(outer().y())
                                .arg(outer().width())
                                .arg(outer().height())));
}

void TestHelpForm::missingPictureLeavesABlankBox()
{
    HelpWorld world(false);
    showHelpWindow();
    QVERIFY(helpWindow()->isVisible());
    QVERIFY(helpWindow()->picHelp()->pixmap().isNull());
    QCOMPARE(helpWindow()->size(), QSize(681, 520));
    QVERIFY(world.env.dialogs->messages.isEmpty());
}

void TestHelpForm::clickHidesWithTheTing()
{
    HelpWorld world(false);
    showHelpWindow();
    world.env.sound->played.clear();
    QLabel* picture = helpWindow()->picHelp();

    // Only a left click closes it.
    QTest::mouseClick(picture, Qt::RightButton, {}, QPoint(300, 200));
    QVERIFY(helpWindow()->isVisible());
    QVERIFY(world.env.sound->played.isEmpty());

    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(300, 200));
    QVERIFY(!helpWindow()->isVisible());
    QVERIFY(helpWindowLoaded()); // hidden, not unloaded
    QCOMPARE(world.env.sound->played, QStringList{world.sound("ting.wav")});
}

void TestHelpForm::reopeningCentresAgain()
{
    HelpWorld world(false);
    showHelpWindow();
    helpWindow()->move(10, 20);
    helpWindow()->clickPicture();
    QCOMPARE(helpWindow()->pos(), QPoint(10, 20)); // keeps its place while hidden
    showHelpWindow();
    QVERIFY(helpWindow()->isVisible());
    QVERIFY(centred(helpWindow()));
}

void TestHelpForm::minimisedComesBackNormal()
{
    HelpWorld world(false);
    showHelpWindow();
    helpWindow()->showMinimized();
    QVERIFY(helpWindow()->isMinimized());
    showHelpWindow();
    QVERIFY(!helpWindow()->isMinimized());
    QVERIFY(helpWindow()->isVisible());
}

void TestHelpForm::closingOnlyHides()
{
    HelpWorld world(false);
    showHelpWindow();
    HelpWindow* first = helpWindow();
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(helpWindowLoaded());
    QVERIFY(!first->isVisible());
    showHelpWindow();
    QCOMPARE(helpWindow(), first);
    QVERIFY(first->isVisible());
}

// The window manager's close button reaches the window as a close request of the window system,
// which would take the native window down with it if the form accepted it.
void TestHelpForm::windowSystemCloseOnlyHides()
{
    HelpWorld world(false);
    showHelpWindow();
    HelpWindow* first = helpWindow();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    const WId native = first->winId();
    first->windowHandle()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(helpWindowLoaded());
    QVERIFY(!first->isVisible());
    QVERIFY(first->windowHandle()->handle());
    showHelpWindow();
    QCOMPARE(helpWindow(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->winId(), native);
}

QTEST_MAIN(TestHelpForm)
#include "test_help_form.moc"

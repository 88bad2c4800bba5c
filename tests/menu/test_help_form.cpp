// The help window: the help picture in a window of its own, centred at every opening, closed by
// a click on the picture.
#include "base/screen_model.h"
#include "menu/help_form.h"
#include "menu/menu_commands.h"
#include "menu/menu_form.h"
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
    QVERIFY(!helpFormLoaded());

    menuForm()->item("mnuHelpSplash")->trigger();

    HelpForm* help = helpForm();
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
    QVERIFY(helpForm()->isVisible());
    auto outer = [&] { return helpForm()->geometry().marginsAdded(frame); };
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
    QVERIFY(helpForm()->isVisible());
    QVERIFY(helpForm()->picHelp()->pixmap().isNull());
    QCOMPARE(helpForm()->size(), QSize(681, 520));
    QVERIFY(world.env.dialogs->messages.isEmpty());
}

void TestHelpForm::clickHidesWithTheTing()
{
    HelpWorld world(false);
    showHelpWindow();
    world.env.sound->played.clear();
    QLabel* picture = helpForm()->picHelp();

    // Only a left click closes it.
    QTest::mouseClick(picture, Qt::RightButton, {}, QPoint(300, 200));
    QVERIFY(helpForm()->isVisible());
    QVERIFY(world.env.sound->played.isEmpty());

    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(300, 200));
    QVERIFY(!helpForm()->isVisible());
    QVERIFY(helpFormLoaded()); // hidden, not unloaded
    QCOMPARE(world.env.sound->played, QStringList{world.sound("ting.wav")});
}

void TestHelpForm::reopeningCentresAgain()
{
    HelpWorld world(false);
    showHelpWindow();
    helpForm()->move(10, 20);
    helpForm()->clickPicture();
    QCOMPARE(helpForm()->pos(), QPoint(10, 20)); // keeps its place while hidden
    showHelpWindow();
    QVERIFY(helpForm()->isVisible());
    QVERIFY(centred(helpForm()));
}

void TestHelpForm::minimisedComesBackNormal()
{
    HelpWorld world(false);
    showHelpWindow();
    helpForm()->showMinimized();
    QVERIFY(helpForm()->isMinimized());
    showHelpWindow();
    QVERIFY(!helpForm()->isMinimized());
    QVERIFY(helpForm()->isVisible());
}

void TestHelpForm::closingOnlyHides()
{
    HelpWorld world(false);
    showHelpWindow();
    HelpForm* first = helpForm();
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(helpFormLoaded());
    QVERIFY(!first->isVisible());
    showHelpWindow();
    QCOMPARE(helpForm(), first);
    QVERIFY(first->isVisible());
}

// The window manager's close button reaches the window as a close request of the window system,
// which would take the native window down with it if the form accepted it.
void TestHelpForm::windowSystemCloseOnlyHides()
{
    HelpWorld world(false);
    showHelpWindow();
    HelpForm* first = helpForm();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    const WId native = first->winId();
    first->windowHandle()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(helpFormLoaded());
    QVERIFY(!first->isVisible());
    QVERIFY(first->windowHandle()->handle());
    showHelpWindow();
    QCOMPARE(helpForm(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->winId(), native);
}

QTEST_MAIN(TestHelpForm)
#include "test_help_form.moc"

// The about panel: centring, the fade states and their ticks, closing with any button, and the
// version text on the card.
#include <QtTest>

#include "base/screen_model.h"
#include "support/test_support.h"
#include "version.h"
#include "widget/about_panel.h"
#include "widget/drawing_context.h"
#include "widget/image_list.h"
#include "widget/widget_base.h"
#include "widget/widget_form.h"
#include "widget/widget_forms.h"

namespace {

struct Started {
    Started()
    {
        env.writeSettings({"firstTimeRun=false", "prefsFont=DejaVu Sans"});
        testing::startWidget();
        // The rotation timer keeps these current in a running program.
        screenModel().width = 1920;
        screenModel().height = 1080;
        env.dialogs->messages.clear();
    }
    testing::Environment env;
};

WidgetForm* aboutForm() { return planetForms()->aboutForm(); }
int refreshes() { return aboutWidget()->Widget()->refreshRequests(); }

// Runs fade-in ticks and returns how many of them asked for a repaint.
int fadeInTicks(int n)
{
    const int before = refreshes();
    for (int i = 0; i < n; ++i)
        aboutWidget()->fadeInStep();
    return refreshes() - before;
}

int fadeOutTicks(int n)
{
    const int before = refreshes();
    for (int i = 0; i < n; ++i)
        aboutWidget()->fadeOutStep();
    return refreshes() - before;
}

// The panel drawn at full alpha with and without its text, in widget pixels.
QImage drawPanel(bool withText)
{
    QImage img(464, 670, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    DrawingContext cc(p, sharedImageList(), nullptr, QRectF(0, 0, 350, 670));
    if (withText)
        aboutWidget()->Draw(cc, 464, 670, 1.0);
    else
        cc.RenderSurfaceContent(QStringLiteral("about"), 0, 0, 0, 0, 1, 1.0);
    return img;
}

} // namespace

class TestAboutPanel : public QObject {
    Q_OBJECT
private slots:
    void closedAtStart();
    void opensCentredAndFadesIn();
    void fadeInTicks();
    void fadeOutTicks();
    void anyButtonCloses_data();
    void anyButtonCloses();
    void interruptedFade_data();
    void interruptedFade();
    void aboutWhileShown();
    void closedByTheWindowSystemFadesOut();
    void reopenStartsFromZero();
    void followsTheScreenSize();
    void wholeOnASmallScreen_data();
    void wholeOnASmallScreen();
    void fadesWithRealTimers();
    void versionText();
    void versionDrawnOnTheCard();
    void unloadStopsTheFade();
    void noFormIsReported();
};

void TestAboutPanel::closedAtStart()
{
    Started s;
    QVERIFY(aboutWidget());
    QCOMPARE(aboutWidget()->opacity(), 0.0);
    QVERIFY(!aboutWidget()->show());
    QCOMPARE(aboutWidget()->fadeInTimer()->interval(), 20);
    QCOMPARE(aboutWidget()->fadeOutTimer()->interval(), 20);
    QVERIFY(!aboutWidget()->fadeInTimer()->isActive());
    QVERIFY(!aboutWidget()->fadeOutTimer()->isActive());
    QVERIFY(!aboutForm()->isVisible());
}

void TestAboutPanel::opensCentredAndFadesIn()
{
    Started s;
    const int before = refreshes();
    aboutClickEvent();
    // Halves are not rounded: 1080 / 2 - 675 / 2.
    QCOMPARE(aboutForm()->Left(), 785.0f);
    QCOMPARE(aboutForm()->Top(), 202.5f);
    QVERIFY(aboutForm()->isVisible());
    QVERIFY(aboutWidget()->show());
    QVERIFY(aboutWidget()->fadeInTimer()->isActive());
    QVERIFY(!aboutWidget()->fadeOutTimer()->isActive());
    QCOMPARE(aboutWidget()->opacity(), 0.0);
    QCOMPARE(refreshes() - before, 1);
    QVERIFY(s.env.dialogs->messages.isEmpty());
}

void TestAboutPanel::fadeInTicks()
{
    Started s;
    aboutClickEvent();
    QCOMPARE(::fadeInTicks(19), 19);
    QVERIFY(qAbs(aboutWidget()->opacity() - 0.95) < 1e-9);
    QVERIFY(aboutWidget()->fadeInTimer()->isActive());
    // The twentieth tick lands a little above 1, sets exactly 1, stops, and asks for no repaint.
    QCOMPARE(::fadeInTicks(1), 0);
    QCOMPARE(aboutWidget()->opacity(), 1.0);
    QVERIFY(!aboutWidget()->fadeInTimer()->isActive());
    QVERIFY(aboutForm()->isVisible());
}

void TestAboutPanel::fadeOutTicks()
{
    Started s;
    aboutClickEvent();
    ::fadeInTicks(20);
    aboutWidget()->mousePressed(Qt::LeftButton);
    QVERIFY(aboutWidget()->fadeOutTimer()->isActive());
    QCOMPARE(::fadeOutTicks(19), 19);
    QVERIFY(qAbs(aboutWidget()->opacity() - 0.05) < 1e-9);
    QVERIFY(aboutForm()->isVisible());
    QCOMPARE(::fadeOutTicks(1), 0);
    QCOMPARE(aboutWidget()->opacity(), 0.0);
    QVERIFY(!aboutWidget()->fadeOutTimer()->isActive());
    QVERIFY(!aboutForm()->isVisible());
}

void TestAboutPanel::anyButtonCloses_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void TestAboutPanel::anyButtonCloses()
{
    QFETCH(int, button);
    Started s;
    aboutClickEvent();
    ::fadeInTicks(20);
    aboutWidget()->mousePressed(Qt::MouseButton(button));
    QVERIFY(aboutWidget()->fadeOutTimer()->isActive());
    ::fadeOutTicks(20);
    QVERIFY(!aboutForm()->isVisible());
}

void TestAboutPanel::interruptedFade_data()
{
    QTest::addColumn<bool>("clickDuringFadeIn");
    QTest::addColumn<bool>("shownAtEnd");
    QTest::newRow("click while fading in") << true << false;
    QTest::newRow("about while fading out") << false << true;
}

void TestAboutPanel::interruptedFade()
{
    QFETCH(bool, clickDuringFadeIn);
    QFETCH(bool, shownAtEnd);
    Started s;
    aboutClickEvent();
    if (clickDuringFadeIn) {
        QTRY_VERIFY_WITH_TIMEOUT(aboutWidget()->opacity() >= 0.25, 3000);
        aboutWidget()->mousePressed(Qt::LeftButton);
        // The fade-out takes over from where the fade-in stood.
        QVERIFY(!aboutWidget()->fadeInTimer()->isActive());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(aboutWidget()->opacity(), 1.0, 3000);
        aboutWidget()->mousePressed(Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(aboutWidget()->opacity() <= 0.75, 3000);
        aboutClickEvent();
        QVERIFY(!aboutWidget()->fadeOutTimer()->isActive());
    }
    // Each interruption ends in a settled panel with no timer left running.
    QTRY_VERIFY_WITH_TIMEOUT(!aboutWidget()->fadeInTimer()->isActive() && !aboutWidget()->fadeOutTimer()->isActive(),
                             3000);
    QCOMPARE(aboutForm()->isVisible(), shownAtEnd);
    QCOMPARE(aboutWidget()->opacity(), shownAtEnd ? 1.0 : 0.0);
}

void TestAboutPanel::closedByTheWindowSystemFadesOut()
{
    Started s;
    aboutClickEvent();
    QTRY_COMPARE_WITH_TIMEOUT(aboutWidget()->opacity(), 1.0, 3000);
    // Alt+F4 on the panel: it goes as a click sends it.
    QVERIFY(!aboutForm()->close());
    QVERIFY(aboutWidget()->fadeOutTimer()->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!aboutForm()->isVisible(), 3000);
    QVERIFY(!aboutWidget()->fadeOutTimer()->isActive());
    QVERIFY(planetForms()->planetForm()->isVisible());
}

void TestAboutPanel::aboutWhileShown()
{
    Started s;
    aboutClickEvent();
    ::fadeInTicks(20);
    aboutClickEvent();
    QVERIFY(aboutWidget()->fadeInTimer()->isActive());
    QCOMPARE(::fadeInTicks(1), 0);
    QCOMPARE(aboutWidget()->opacity(), 1.0);
    QVERIFY(!aboutWidget()->fadeInTimer()->isActive());
}

void TestAboutPanel::reopenStartsFromZero()
{
    Started s;
    aboutClickEvent();
    ::fadeInTicks(20);
    aboutWidget()->mousePressed(Qt::LeftButton);
    ::fadeOutTicks(20);
    aboutClickEvent();
    QCOMPARE(aboutWidget()->opacity(), 0.0);
    QVERIFY(aboutForm()->isVisible());
    ::fadeInTicks(1);
    QVERIFY(qAbs(aboutWidget()->opacity() - 0.05) < 1e-12);
}

void TestAboutPanel::followsTheScreenSize()
{
    Started s;
    screenModel().width = 1080;
    screenModel().height = 1920;
    aboutClickEvent();
    QCOMPARE(aboutForm()->Left(), 365.0f);
    QCOMPARE(aboutForm()->Top(), 622.5f);
}

void TestAboutPanel::wholeOnASmallScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("scale");
    // A 1920 x 1080 screen at twice the density has 960 x 540 logical pixels.
    QTest::newRow("960 x 540") << QSize(960, 540) << 0.95 * 540 / 675;
    QTest::newRow("portrait 540 x 960") << QSize(540, 960) << 1.0;
    QTest::newRow("320 x 240") << QSize(320, 240) << 0.95 * 240 / 675;
    QTest::newRow("large enough") << QSize(1920, 1080) << 1.0;
}

void TestAboutPanel::wholeOnASmallScreen()
{
    QFETCH(QSize, screen);
    QFETCH(double, scale);
    Started s;
    // Shown on a small screen first, so that the large one shows it at its own size again.
    screenModel().width = 320;
    screenModel().height = 240;
    aboutClickEvent();
    screenModel().width = screen.width();
    screenModel().height = screen.height();
    aboutClickEvent();
    WidgetForm* form = aboutForm();
    QVERIFY(qAbs(form->scale() - scale) < 1e-9);
    // Whole, and centred as the halves say.
    QVERIFY(form->Left() >= 0 && form->Top() >= 0);
    QVERIFY(form->Left() + form->Width() <= screen.width() && form->Top() + form->Height() <= screen.height());
    QCOMPARE(form->Top(), float(screen.height() / 2.0 - form->Height() / 2.0));
    // The window holds the smaller card: no part of it is cut off.
    QVERIFY(qAbs(form->windowArea().height() - 670 * scale) <= 2);
    QVERIFY(form->windowArea().width() <= qCeil(350 * scale) + 1);
}

void TestAboutPanel::fadesWithRealTimers()
{
    Started s;
    aboutClickEvent();
    QTRY_COMPARE_WITH_TIMEOUT(aboutWidget()->opacity(), 1.0, 3000);
    QVERIFY(!aboutWidget()->fadeInTimer()->isActive());
    aboutWidget()->mousePressed(Qt::RightButton);
    QTRY_VERIFY_WITH_TIMEOUT(!aboutForm()->isVisible(), 3000);
    QCOMPARE(aboutWidget()->opacity(), 0.0);
}

void TestAboutPanel::versionText()
{
    const QString text = aboutVersionText();
    QCOMPARE(text.size(), 124 + 8 + QString::fromLatin1(KELVO_VERSION).size());
    QCOMPARE(text.left(124), QString(124, QLatin1Char(' ')));
    QCOMPARE(text.mid(124), QStringLiteral("version ") + QStringLiteral(KELVO_VERSION));
}

void TestAboutPanel::versionDrawnOnTheCard()
{
    Started s;
    QVERIFY(sharedImageList().Exists(QStringLiteral("about")));
    const QImage card = drawPanel(false);
    const QImage withText = drawPanel(true);
    // Where the text changed the picture: that must be inside the part of the card the form
    // shows, in its upper right, clear of the edges.
    QRect changed;
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x)
            if (card.pixel(x, y) != withText.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    QVERIFY(!changed.isEmpty());
    QVERIFY2(QRect(175, 8, 165, 100).contains(changed),
             qPrintable(QStringLiteral("text at %1,%2 %3x%4")
                            .arg(changed.x())
                            .arg(changed.y())
                            .arg(changed.width())
                            .arg(changed.height())));
    QVERIFY(changed.width() > 40); // the words, not a stray pixel
}

void TestAboutPanel::unloadStopsTheFade()
{
    Started s;
    aboutClickEvent();
    aboutWidget()->mousePressed(Qt::LeftButton);
    // A reload tears the form down while it fades: no tick may follow on a form being deleted.
    aboutForm()->Unload();
    QVERIFY(!aboutWidget()->fadeInTimer()->isActive());
    QVERIFY(!aboutWidget()->fadeOutTimer()->isActive());
}

void TestAboutPanel::noFormIsReported()
{
    testing::Environment env;
    aboutClickEvent();
    QCOMPARE(env.dialogs->messages.size(), 1);
    QCOMPARE(env.dialogs->messages.first().text,
             QStringLiteral("Error 424 (Object required) in procedure aboutClickEvent of Module Module1"));
}

QTEST_MAIN(TestAboutPanel)
#include "test_about_panel.moc"
#include "widget/widget_windows.h"

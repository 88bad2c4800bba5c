// The planet at the screen's device pixel ratio; CTest runs this at the ratios 1, 1.25, 1.5, 2
// and 3 (QT_SCALE_FACTOR). The picture is copied 1:1 from a cache made for its size in device
// pixels, the click and cut regions are exactly the drawn pixels (no seam, no halo), and a press
// on the disc reaches the widget where it was made.
#include <QtTest>

#include "support/test_support.h"
#include "widget/drawing_context.h"
#include "widget/image_list.h"
#include "widget/planet_widget.h"
#include "widget/widget_base.h"
#include "widget/widget_form.h"
#include "widget/widget_forms.h"

#include <cmath>

class TestWidgetPixels : public QObject {
    Q_OBJECT
private slots:
    void pictureAndRegionsInDevicePixels_data();
    void pictureAndRegionsInDevicePixels();
    void pressOnTheDiscReachesTheWidget();
};

namespace {

double expectedRatio()
{
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
}

WidgetForm* startPlanet()
{
    testing::startWidget();
    WidgetForm* form = planetForms()->planetForm();
    if (form && QTest::qWaitForWindowExposed(form))
        return form;
    return nullptr;
}

} // namespace

void TestWidgetPixels::pictureAndRegionsInDevicePixels_data()
{
    QTest::addColumn<QString>("gaugeSize");
    QTest::newRow("default size") << "25";
    QTest::newRow("half") << "50";
    QTest::newRow("largest") << "120";
}

void TestWidgetPixels::pictureAndRegionsInDevicePixels()
{
    QFETCH(QString, gaugeSize);
    testing::Environment env;
    env.writeSettings(
        {"firstTimeRun=false", "gaugeSize=" + gaugeSize, "opacity=100", "maximiseFormX= 100.3", "maximiseFormY= 50.6"});
    WidgetForm* form = startPlanet();
    QVERIFY(form);
    const qreal ratio = form->devicePixelRatioF();
    QCOMPARE(ratio, expectedRatio());

    const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(form->drawnImages().size(), 1);
    const DrawnImage drawn = form->drawnImages().first();
    QCOMPARE(drawn.key, QStringLiteral("planet"));
    // The picture has as many device pixels as its logical size asks for at this ratio...
    const double side = 570 * planetWidget()->Zoom() * ratio;
    QVERIFY2(std::fabs(drawn.deviceRect.width() - side) <= 1, qPrintable(QString::number(drawn.deviceRect.width())));
    QVERIFY(QRect(QPoint(0, 0), shot.size()).contains(drawn.deviceRect));
    // ...and they are the cached picture of exactly that size, copied one to one.
    const QImage cached = sharedImageList()
                              .scaled(drawn.key, drawn.deviceRect.size(), ratio, 1)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(cached.size(), drawn.deviceRect.size());
    int differing = 0;
    for (int y = 0; y < cached.height(); ++y)
        for (int x = 0; x < cached.width(); ++x)
            differing += shot.pixel(drawn.deviceRect.x() + x, drawn.deviceRect.y() + y) != cached.pixel(x, y);
    QCOMPARE(differing, 0);

    // The regions are the drawn pixels exactly: what takes the mouse has some alpha, what stays
    // where compositing is off has at least half, and nothing else is drawn on the window. The
    // same pixels, however the rectangles that make them up fall.
    QVERIFY(!form->inputRegion().isEmpty());
    QCOMPARE(form->inputRegion().xored(testing::pixelsWithAlpha(shot, 1)), QRegion());
    QCOMPARE(form->solidRegion().xored(testing::pixelsWithAlpha(shot, 128)), QRegion());
}

void TestWidgetPixels::pressOnTheDiscReachesTheWidget()
{
    testing::Environment env;
    env.writeSettings({"firstTimeRun=false", "gaugeSize=50", "opacity=100"});
    WidgetForm* form = startPlanet();
    QVERIFY(form);
    QPointF at(-1, -1);
    planetWidget()->Widget()->mousePressed = [&at](Qt::MouseButton, Qt::KeyboardModifiers, double x, double y) {
        at = QPointF(x, y);
    };
    // The disc's centre in form pixels, on the window.
    const QPointF centre(300 * 0.5, 312 * 0.5);
    const QPointF onWindow = centre - QPointF(form->windowArea().topLeft());
    QVERIFY(form->inputRegion().contains((onWindow * form->devicePixelRatioF()).toPoint()));
    QTest::mousePress(form, Qt::LeftButton, {}, onWindow.toPoint());
    QVERIFY2((at - centre).manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
}

QTEST_MAIN(TestWidgetPixels)
#include "test_widget_pixels.moc"
#include "widget/widget_windows.h"

// The planet widget: size setter and clamp, the Ctrl+wheel rules, hiding, the right button,
// and what a paint puts on the form (place, size, click shape, repaint area).
#include <QApplication>
#include <QImageReader>
#include <QMenu>
#include <QPaintEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include "app/lifecycle.h"
#include "app/startup.h"
#include "menu/menu_window.h"
#include "menu/menu_windows.h"
#include "settings/deferred_writes.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "support/test_support.h"
#include "widget/drawing_context.h"
#include "widget/image_list.h"
#include "widget/planet_widget.h"
#include "widget/widget_base.h"
#include "widget/widget_form.h"
#include "widget/widget_forms.h"

namespace {

// Records the area of every paint event the form gets.
class PaintSpy : public QObject {
public:
    // The filter goes on the widget passed in, and the spy has no parent. A test makes it as a
    // local after its first repaint, so that frame is not counted.
    explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
    // The union of all areas painted since the spy was made, in the form's own coordinates. It is
    // never reset, so a test can ask whether several partial paints together covered the window.
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The type check is what makes the cast below valid: only a Paint event carries a region.
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        // False lets the event go on to the form. With true the form would never paint, and the
        // tests that read what was drawn would see nothing new.
        return false;
    }
};

// The first line of a key counts, so the test's own lines come first.
QStringList baseSettings(const QStringList& extra = {})
{
    // With extra holding "gaugeSize=250", that line stands before "gaugeSize=50", so 250 is the
    // size the widget starts with. Appending extra instead would leave each such row testing 50.
    return extra + QStringList{"firstTimeRun=false", "gaugeSize=50", "opacity=100", "windowLevel=1"};
}

} // namespace

// Each test builds its own testing::Environment, writes the settings and only then calls
// startWidget(), because the widget takes its start values from that file. The data slots feed
// rows to the slot of the same name. Tests that look at drawing also wait for the window to be
// exposed and force one repaint, so that there is a finished frame to compare with.
class TestPlanetWidget : public QObject {
    Q_OBJECT
private slots:
    void zoomSetter_data();
    void zoomSetter();
    void wheel_data();
    void wheel();
    void wheelBurstIsDrawnThenWrittenOnce_data();
    void wheelBurstIsDrawnThenWrittenOnce();
    void hiddenAndOpacity_data();
    void hiddenAndOpacity();
    void rightButtonOpensMenu_data();
    void rightButtonOpensMenu();
    void paintsPictureAtZoom_data();
    void paintsPictureAtZoom();
    void clickShapeFollowsDrawnPixels();
    void windowFollowsThePicture_data();
    void windowFollowsThePicture();
    void wheelRestsOnTheSmoothPicture_data();
    void wheelRestsOnTheSmoothPicture();
};

void TestPlanetWidget::zoomSetter_data()
{
    // start is set first to give a known state, then written is set. zoom is the value expected
    // afterwards, and repaints is how many refresh requests the second call alone may add.
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("written");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("repaints");
    QTest::newRow("inside the range") << 0.3 << 0.5 << 0.5 << 1;
    // 0.01 is raised to the lower limit 0.05. That still differs from 0.3, so one repaint is due.
    QTest::newRow("below the range") << 0.3 << 0.01 << 0.05 << 1;
    QTest::newRow("above the range") << 0.3 << 2.0 << 1.2 << 1;
    QTest::newRow("the same value again") << 0.5 << 0.5 << 0.5 << 0;
    QTest::newRow("the upper limit again") << 1.2 << 1.2 << 1.2 << 0;
    // Compared before clamping: 1.5 differs from the stored 1.2 every time.
    QTest::newRow("1.5 a second time") << 1.5 << 1.5 << 1.2 << 1;
    // The lower limit behaves alike: the first call stores 0.05, the second compares 0.01 with it,
    // finds a difference and asks for a repaint, though the zoom stays 0.05.
    QTest::newRow("0.01 a second time") << 0.01 << 0.01 << 0.05 << 1;
}

void TestPlanetWidget::zoomSetter()
{
    QFETCH(double, start);
    QFETCH(double, written);
    QFETCH(double, zoom);
    QFETCH(int, repaints);
    testing::Environment env;
    env.writeSettings(baseSettings());
    testing::startWidget();
    PlanetWidget* planet = planetWidget();
    QVERIFY(planet);
    planet->setZoom(start);
    // Counted after the start value is in place, so the requests made by starting up and by the
    // first setZoom() drop out of the difference below.
    const int before = planet->Widget()->refreshRequests();
    planet->setZoom(written);
    QCOMPARE(planet->Zoom(), zoom);
    QCOMPARE(planet->Widget()->refreshRequests() - before, repaints);
}

void TestPlanetWidget::wheel_data()
{
    // One wheel line is worth 0.02 of zoom, or 2 in the gaugeSize setting. zoom is the expected
    // fraction, fileGaugeSize the expected text in the file, where a written size has no decimals:
    // 0.5 - 0.02 = 0.48 is written as "48".
    QTest::addColumn<QString>("gaugeSize");
    QTest::addColumn<QString>("zoomDirection");
    QTest::addColumn<QString>("ignoreMouse");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("fileGaugeSize");

    // A positive step is a turn away from the user. The file starts with "50.0", so an
    // unchanged "50.0" means nothing was written.
    QTest::newRow("ctrl, away, normal direction shrinks") << "50.0"
                                                          << "down"
                                                          << "0" << int(Qt::ControlModifier) << 0 << 1 << 0.48 << "48";
    QTest::newRow("ctrl, towards, normal direction grows")
        << "50.0"
        << "down"
        << "0" << int(Qt::ControlModifier) << 0 << -1 << 0.52 << "52";
    // Lines add up within one call: 0.5 + 3 x 0.02 = 0.56.
    QTest::newRow("ctrl, three lines") << "50.0"
                                       << "down"
                                       << "0" << int(Qt::ControlModifier) << 0 << -3 << 0.56 << "56";
    // "up" swaps the sign: the same turn away from the user that gave 0.48 above now gives 0.52.
    QTest::newRow("ctrl, away, up grows") << "50.0"
                                          << "up"
                                          << "0" << int(Qt::ControlModifier) << 0 << 1 << 0.52 << "52";
    QTest::newRow("ctrl, towards, up shrinks") << "50.0"
                                               << "up"
                                               << "0" << int(Qt::ControlModifier) << 0 << -1 << 0.48 << "48";
    // This row and the three after it pin down that a value other than the exact lower-case "up"
    // falls back to the normal direction, in which a turn towards the user grows the picture.
    QTest::newRow("direction 0 is normal") << "50.0"
                                           << "0"
                                           << "0" << int(Qt::ControlModifier) << 0 << -1 << 0.52 << "52";
    QTest::newRow("direction 1 is normal") << "50.0"
                                           << "1"
                                           << "0" << int(Qt::ControlModifier) << 0 << -1 << 0.52 << "52";
    QTest::newRow("empty direction is normal") << "50.0"
                                               << ""
                                               << "0" << int(Qt::ControlModifier) << 0 << -1 << 0.52 << "52";
    QTest::newRow("Up in capitals is normal") << "50.0"
                                              << "Up"
                                              << "0" << int(Qt::ControlModifier) << 0 << -1 << 0.52 << "52";
    // Ctrl has to be the sole modifier. A test for the Ctrl bit alone would let this row resize.
    QTest::newRow("ctrl+shift does nothing")
        << "50.0"
        << "down"
        << "0" << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << -1 << 0.5 << "50.0";
    QTest::newRow("no key does nothing") << "50.0"
                                         << "down"
                                         << "0" << 0 << 0 << -1 << 0.5 << "50.0";
    QTest::newRow("shift alone does nothing") << "50.0"
                                              << "down"
                                              << "0" << int(Qt::ShiftModifier) << 0 << -1 << 0.5 << "50.0";
    // A held button blocks the resize even with the right key down.
    QTest::newRow("ctrl with left button does nothing")
        << "50.0"
        << "down"
        << "0" << int(Qt::ControlModifier) << int(Qt::LeftButton) << -1 << 0.5 << "50.0";
    QTest::newRow("ignoreMouse 1 does nothing") << "50.0"
                                                << "down"
                                                << "1" << int(Qt::ControlModifier) << 0 << -1 << 0.5 << "50.0";
    // Just the text "1" switches the wheel off; "yes" is not read as true.
    QTest::newRow("ignoreMouse other text still resizes")
        << "50.0"
        << "down"
        << "yes" << int(Qt::ControlModifier) << 0 << -1 << 0.52 << "52";
    // 1.2 + 0.02 = 1.22 is cut back to 1.2, so the zoom does not change. The file text going from
    // "120.0" to "120" is the proof that a write took place all the same.
    QTest::newRow("clamped at the top, still written") << "120.0"
                                                       << "down"
                                                       << "0" << int(Qt::ControlModifier) << 0 << -1 << 1.2 << "120";
    // 0.05 - 0.02 = 0.03 is raised back to 0.05, and "5.0" becomes "5" in the file.
    QTest::newRow("clamped at the bottom, still written") << "5.0"
                                                          << "down"
                                                          << "0" << int(Qt::ControlModifier) << 0 << 1 << 0.05 << "5";
    // 43 + 2 = 45: the step is added to the size as it is, not snapped to an even number.
    QTest::newRow("odd size lands on its neighbour") << "43"
                                                     << "down"
                                                     << "0" << int(Qt::ControlModifier) << 0 << -1 << 0.45 << "45";
}

void TestPlanetWidget::wheel()
{
    QFETCH(QString, gaugeSize);
    QFETCH(QString, zoomDirection);
    QFETCH(QString, ignoreMouse);
    QFETCH(int, modifiers);
    QFETCH(int, buttons);
    QFETCH(int, steps);
    QFETCH(double, zoom);
    QFETCH(QString, fileGaugeSize);
    testing::Environment env;
    env.writeSettings({"firstTimeRun=false", "gaugeSize=" + gaugeSize, "ignoreMouse=" + ignoreMouse});
    testing::startWidget();
    PlanetWidget* planet = planetWidget();
    QVERIFY(planet);
    // The direction is given to the planet directly, after startup, so these rows do not depend on
    // how it is read from the file.
    planet->setZoomDirection(zoomDirection);
    // Calls the handler without a QWheelEvent; the burst test below sends real events through the
    // form.
    planet->wheelTurned(steps, Qt::KeyboardModifiers(modifiers), Qt::MouseButtons(buttons));
    // The zoom is reached by adding binary fractions, so a tiny tolerance is allowed here. The
    // texts below must match exactly.
    QVERIFY(qAbs(planet->Zoom() - zoom) < 1e-9);
    QCoreApplication::sendPostedEvents(); // the turn of the event loop that ends with the write
    QCOMPARE(env.fileValue("gaugeSize"), fileGaugeSize);
    // Memory and file have to agree. In the rows that do nothing both still hold the untouched
    // "50.0".
    QCOMPARE(widgetSettings().gaugeSize, fileGaugeSize);
}

void TestPlanetWidget::wheelBurstIsDrawnThenWrittenOnce_data()
{
    // What comes after the burst, before the event loop could write the size.
    QTest::addColumn<QString>("then");
    QTest::newRow("the event loop") << "loop";
    QTest::newRow("another key written") << "write";
    QTest::newRow("the unhide check reads the file") << "read";
    QTest::newRow("reload") << "reload";
    QTest::newRow("quit") << "quit";
}

void TestPlanetWidget::wheelBurstIsDrawnThenWrittenOnce()
{
    QFETCH(QString, then);
    testing::Environment env;
    // "50.0" wins over the "50" of the base settings, so an unwritten size can be told from a
    // rewritten one.
    env.writeSettings(baseSettings({"gaugeSize=50.0"}));
    testing::startWidget();
    WidgetForm* form = planetForms()->planetForm();
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // Gets the first frame out of the way before the spy is installed, so that the spy sees just
    // the frames caused by the wheel.
    form->repaint();
    // What the file says while each frame is painted.
    struct FileAtPaint : QObject {
        const testing::Environment* env = nullptr;
        QStringList seen;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // An event filter runs before the form handles the event, so this reads the file as it
            // stands when the frame begins.
            if (e->type() == QEvent::Paint)
                seen << env->fileValue("gaugeSize");
            return false;
        }
    } spy;
    // Must be set before the filter is installed: the filter follows this pointer at the first
    // paint.
    spy.env = &env;
    form->installEventFilter(&spy);
    // The middle of the picture at zoom 0.5: (15 + 285) x 0.5 = 150 and (27 + 285) x 0.5 = 156 on
    // the form. A wheel event wants window coordinates, hence the subtraction.
    const QPointF centre = QPointF(150, 156) - QPointF(form->windowArea().topLeft());
    for (int line = 0; line < 3; ++line) {
        // An angle of -120 is one notch towards the user. Posted events are not delivered between
        // the three turns, so their repaints and the write stay pending together.
        QWheelEvent wheel(centre, form->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form, &wheel);
    }
    QVERIFY(qAbs(planetWidget()->Zoom() - 0.56) < 1e-9);
    // The setting in memory follows at once; only the file lags behind.
    QCOMPARE(widgetSettings().gaugeSize, QStringLiteral("56"));
    QVERIFY(settingsWritePending());
    QCOMPARE(env.fileValue("gaugeSize"), QStringLiteral("50.0")); // the wheel did not wait for the disk

    if (then == QLatin1String("loop")) {
        // Three turns give one entry, so the repaints were merged. The entry is "50.0": had the
        // write run before the paint, it would be "56".
        QCoreApplication::sendPostedEvents();
        // One frame for the burst, painted before the file changed.
        QCOMPARE(spy.seen, QStringList{QStringLiteral("50.0")});
    } else if (then == QLatin1String("write")) {
        widgetSettings().opacity = QStringLiteral("70");
        // The event loop does not run in this branch, so writing opacity has to bring the waiting
        // gaugeSize to the file as well, which the checks at the end confirm.
        QVERIFY(writeSetting("opacity"));
        QCOMPARE(env.fileValue("opacity"), QStringLiteral("70"));
    } else if (then == QLatin1String("read")) {
        // A read straight from the file must not return the stale "50.0" while a newer size is
        // waiting.
        QCOMPARE(readIniValue(settingsLocation().section, QStringLiteral("gaugeSize"), settingsLocation().file),
                 QStringLiteral("56"));
    } else if (then == QLatin1String("reload")) {
        form->removeEventFilter(&spy);
        reloadWidget();
        // planetWidget() is asked for again after the reload rather than kept in a pointer from
        // before it. A reload that read the old file would show 0.5 here.
        QVERIFY(qAbs(planetWidget()->Zoom() - 0.56) < 1e-9);
    } else {
        form->removeEventFilter(&spy);
        unloadAllForms(true);
    }
    // Holds for all five endings: nothing is left waiting, and the last size of the burst is in
    // the file.
    QVERIFY(!settingsWritePending());
    QCOMPARE(env.fileValue("gaugeSize"), QStringLiteral("56"));
}

void TestPlanetWidget::hiddenAndOpacity_data()
{
    // The setting is a percentage as text. shownOpacity is that number divided by 100, as the
    // planet reports it once it is unhidden.
    QTest::addColumn<QString>("opacitySetting");
    QTest::addColumn<double>("shownOpacity");
    QTest::newRow("100") << "100" << 1.0;
    QTest::newRow("40") << "40" << 0.4;
    // No clamp is applied on this path: -5 / 100 = -0.05.
    QTest::newRow("-5 is taken as it is") << "-5" << -0.05;
    // The leading space is skipped and reading stops at the percent sign, leaving 70.
    QTest::newRow("leading number") << " 70%" << 0.7;
    // Reading stops at the "e", so the exponent is not applied: 1 / 100 = 0.01.
    QTest::newRow("1e9 reads as 1") << "1e9" << 0.01;
}

void TestPlanetWidget::hiddenAndOpacity()
{
    QFETCH(QString, opacitySetting);
    QFETCH(double, shownOpacity);
    testing::Environment env;
    env.writeSettings(baseSettings());
    testing::startWidget();
    PlanetWidget* planet = planetWidget();
    QVERIFY(planet);
    // In memory, as a save of the preferences would leave it.
    widgetSettings().opacity = opacitySetting;
    WidgetBase* w = planet->Widget();

    // The expected count is carried along by hand: a real change compares against ++refreshes, a
    // repeated call against refreshes unchanged.
    int refreshes = w->refreshRequests();
    planet->setHidden(true);
    QCOMPARE(planet->opacity(), 0.0);
    QCOMPARE(w->refreshRequests(), ++refreshes);
    planet->setHidden(true); // the same value again does nothing
    QCOMPARE(w->refreshRequests(), refreshes);

    // An opacity set while hidden is not remembered: the setting comes back.
    planet->setOpacity(0.3);
    // Brings back the setting, not the 0.3 set just before, and not the opacity the planet had
    // before it was hidden.
    planet->setHidden(false);
    QVERIFY(qAbs(planet->opacity() - shownOpacity) < 1e-12);
    QCOMPARE(w->refreshRequests(), ++refreshes);
    planet->setHidden(false);
    QCOMPARE(w->refreshRequests(), refreshes);
}

void TestPlanetWidget::rightButtonOpensMenu_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("preventDragging");
    QTest::addColumn<QString>("ignoreMouse");
    QTest::addColumn<bool>("opens");
    // The button alone decides. Locking the position and ignoring the mouse, which does stop the
    // wheel, leave the menu reachable.
    QTest::newRow("right") << int(Qt::RightButton) << "0"
                           << "0" << true;
    QTest::newRow("right, locked") << int(Qt::RightButton) << "1"
                                   << "0" << true;
    QTest::newRow("right, ignoring the mouse") << int(Qt::RightButton) << "0"
                                               << "1" << true;
    QTest::newRow("left") << int(Qt::LeftButton) << "0"
                          << "0" << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << "0"
                            << "0" << false;
}

void TestPlanetWidget::rightButtonOpensMenu()
{
    QFETCH(int, button);
    QFETCH(QString, preventDragging);
    QFETCH(QString, ignoreMouse);
    QFETCH(bool, opens);
    testing::Environment env;
    env.writeSettings(baseSettings({"preventDragging=" + preventDragging, "ignoreMouse=" + ignoreMouse}));
    testing::startWidget();
    QVERIFY(planetWidget());
    QMenu* menu = menuWindow()->mnuMainMenu();
    planetWidget()->mousePressed(Qt::MouseButton(button));
    // Checked straight after the press, so opening the menu must return at once instead of waiting
    // for it to close.
    QCOMPARE(menu->isVisible(), opens);
    // Closed in the rows where it opened, so that no popup is left on screen for the next row.
    menu->close();
}

void TestPlanetWidget::paintsPictureAtZoom_data()
{
    QTest::addColumn<QString>("gaugeSize");
    QTest::addColumn<QRect>("square");
    // The picture covers (15 x Zoom, 27 x Zoom) with side 570 x Zoom, rounded to whole pixels.
    QTest::newRow("50") << "50" << QRect(8, 14, 285, 285);
    // At zoom 1 nothing is rounded, so this row shows the plain place and side. In the row above,
    // 7.5 becomes 8 and 13.5 becomes 14.
    QTest::newRow("100") << "100" << QRect(15, 27, 570, 570);
    // 15 x 1.2 = 18, 27 x 1.2 = 32.4, rounded to 32, and 570 x 1.2 = 684.
    QTest::newRow("120") << "120" << QRect(18, 32, 684, 684);
    QTest::newRow("250 is clamped to 120") << "250" << QRect(18, 32, 684, 684);
    // 0.75 and 1.35 both round to 1, and the side of 28.5 rounds up to 29.
    QTest::newRow("5") << "5" << QRect(1, 1, 29, 29);
}

void TestPlanetWidget::paintsPictureAtZoom()
{
    QFETCH(QString, gaugeSize);
    QFETCH(QRect, square);
    testing::Environment env;
    env.writeSettings(baseSettings({"gaugeSize=" + gaugeSize}));
    testing::startWidget();
    // Checked first, so that a picture that failed to load shows up here and not as a wrong
    // rectangle below.
    QVERIFY(sharedImageList().Exists(QStringLiteral("planet")));
    WidgetForm* form = planetForms()->planetForm();
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->repaint();
    // drawnBounds() is in form coordinates, so the expected square does not depend on where the
    // window was put.
    QCOMPARE(form->drawnBounds(planetWidget()->Widget()), square);
}

void TestPlanetWidget::clickShapeFollowsDrawnPixels()
{
    testing::Environment env;
    env.writeSettings(baseSettings());
    testing::startWidget();
    WidgetForm* form = planetForms()->planetForm();
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->repaint();
    const QRegion shape = form->inputRegion();
    // The shape the form reports must be the very one last handed to the window system.
    QCOMPARE(env.windows->regions.last(), shape);
    // Regions are given on the window, which starts where the picture does.
    const QRect window = form->windowArea();
    auto onWindow = [window](int formX, int formY) { return QPoint(formX, formY) - window.topLeft(); };
    // The disc centre takes the mouse; the corners of the picture's square do not, and the rest
    // of the 1200 x 1200 form is not even on the window.
    QVERIFY(shape.contains(onWindow(150, 156)));
    // The square starts at (8, 14), so (9, 17) is inside it but near its corner, where the picture
    // is transparent.
    QVERIFY(!shape.contains(onWindow(9, 17)));
    // The square ends at 8 + 285 = 293 across and 14 + 285 = 299 down, which leaves room for a
    // narrow border around it.
    QVERIFY(QRect(0, 0, 300, 320).contains(window));
    QVERIFY(shape.boundingRect().width() <= 285);
    // Where alpha cannot be blended only the clearly opaque disc is shown: inside the click
    // shape, without its faint rim.
    const QRegion solid = form->solidRegion();
    QVERIFY(solid.contains(onWindow(150, 156)));
    // An empty difference means solid is a part of shape; the next line makes sure it is a smaller
    // part, so the two are not built with the same alpha threshold.
    QVERIFY((solid - shape).isEmpty());
    QVERIFY(!(shape - solid).isEmpty());

    // A paint that draws the same again leaves the shape alone.
    const int shapes = env.windows->regions.size();
    form->repaint();
    QCOMPARE(env.windows->regions.size(), shapes);

    // Hidden: nothing drawn, nothing takes the mouse.
    planetWidget()->setHidden(true);
    form->repaint();
    QVERIFY(form->inputRegion().isEmpty());
    QVERIFY(env.windows->regions.last().isEmpty());

    // Opacity 0 from the settings is as transparent as hidden.
    planetWidget()->setHidden(false);
    planetWidget()->setOpacity(0);
    form->repaint();
    QVERIFY(env.windows->regions.last().isEmpty());
    planetWidget()->setOpacity(0.5);
    form->repaint();
    // Half opacity gives the same shape as full opacity: apart from 0, the shape follows the
    // picture's own alpha and is not thinned by the opacity.
    QCOMPARE(env.windows->regions.last(), shape);
}

void TestPlanetWidget::windowFollowsThePicture_data()
{
    QTest::addColumn<double>("zoom");
    // All rows start from gaugeSize 50, so 0.6 and 1.2 grow the window and 0.2 and 0.05 shrink it.
    QTest::newRow("larger") << 0.6;
    QTest::newRow("smaller") << 0.2;
    QTest::newRow("largest") << 1.2;
    QTest::newRow("smallest") << 0.05;
}

void TestPlanetWidget::windowFollowsThePicture()
{
    QFETCH(double, zoom);
    testing::Environment env;
    // The fractions are chosen to round both ways, 300.4 to 300 and 150.6 to 151, and the values
    // carry a leading space that reading has to cope with.
    env.writeSettings(baseSettings({"maximiseFormX= 300.4", "maximiseFormY= 150.6"}));
    testing::startWidget();
    WidgetForm* form = planetForms()->planetForm();
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->repaint();
    PaintSpy spy(form);
    planetWidget()->setZoom(zoom);
    // Waits for the repaint that setZoom() asked for; the window's new area is read only after
    // that frame.
    QTRY_VERIFY(spy.paints > 0);
    // The window is the picture and at most two transparent pixels more on each side...
    const QRect drawn = form->drawnBounds(planetWidget()->Widget());
    const QRect area = form->windowArea();
    QVERIFY2(area.contains(drawn),
             qPrintable(QStringLiteral("%1 %2").arg(QVariant(area).toString(), QVariant(drawn).toString())));
    QVERIFY(drawn.marginsAdded(QMargins(2, 2, 2, 2)).contains(area));
    QVERIFY(QRect(0, 0, 1200, 1200).contains(area));
    // ...at the form's corner on the screen plus the picture's place, the form itself unmoved.
    QCOMPARE(form->geometry(), area.translated(300, 151));
    // Rounding applies to the window alone. The form keeps its fractions, so resizing does not
    // make its position drift.
    QCOMPARE(QPointF(form->Left(), form->Top()), QPointF(300.4f, 150.6f));
    // A new window is painted whole.
    QVERIFY(spy.painted.contains(form->rect()));
}

void TestPlanetWidget::wheelRestsOnTheSmoothPicture_data()
{
    QTest::addColumn<QString>("gaugeSize");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("side");
    // Sizes above half the file's 760 pixels, so the smooth copy is scaled from the file itself.
    QTest::newRow("two lines up from 66") << "66" << 2 << 399;
    // 114 + 5 x 2 = 124 is clamped to 120, which gives 570 x 1.2 = 684.
    QTest::newRow("to the largest") << "114" << 5 << 684;
}

void TestPlanetWidget::wheelRestsOnTheSmoothPicture()
{
    QFETCH(QString, gaugeSize);
    QFETCH(int, lines);
    QFETCH(int, side);
    testing::Environment env;
    env.writeSettings(baseSettings({"gaugeSize=" + gaugeSize}));
    testing::startWidget();
    WidgetForm* form = planetForms()->planetForm();
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->repaint();
    const QPointF centre = QPointF(150, 156) - QPointF(form->windowArea().topLeft());
    for (int line = 0; line < lines; ++line) {
        QWheelEvent wheel(centre, form->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form, &wheel);
        // Delivers just this form's repaint after each line. Timers do not run here, so the change
        // to the smooth picture cannot happen before the fast frame is examined.
        QCoreApplication::sendPostedEvents(form, QEvent::UpdateRequest);
    }
    // While the wheel turns, the frame already has the new size, and its click shape with it.
    QCOMPARE(form->drawnImages().size(), 1);
    // A copy, because the form's list changes once the smooth picture is drawn and this frame is
    // still needed for comparison.
    const DrawnImage turning = form->drawnImages().first();
    QCOMPARE(turning.deviceRect.size(), QSize(side, side));
    QVERIFY(turning.quick);
    const QRect quickShape = form->inputRegion().boundingRect();
    QVERIFY(turning.deviceRect.contains(quickShape));

    // At rest: the smooth picture, pixel for pixel, and no timer left running.
    QTRY_VERIFY(!form->drawnImages().isEmpty() && !form->drawnImages().first().quick);
    const DrawnImage rested = form->drawnImages().first();
    // The smooth picture must land on exactly the same pixels, or the planet would jump when the
    // wheel stops.
    QCOMPARE(rested.deviceRect, turning.deviceRect);
    // The expected picture is read from the file and scaled here, bypassing the shared image
    // cache, so an error in the cache cannot hide in both sides of the comparison.
    const QImage file = QImageReader(testing::buildTreeProgramFolder() + QStringLiteral("/resources/images/Kelvo.png"))
                            .read()
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage smooth = file.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The grab covers the whole window, border included, so the picture's rectangle is cut out to
    // line up with the expected image.
    const QImage shown =
        form->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied).copy(rested.deviceRect);
    QCOMPARE(shown, smooth);
    // A timer still active would keep waking the program, and might redraw, long after the wheel
    // has stopped.
    for (QTimer* timer : planetWidget()->findChildren<QTimer*>())
        QVERIFY(!timer->isActive());
    // The click shape is the smooth picture's again: its pixels with any alpha. The fast frame's
    // shape was within a pixel or two of it.
    QRect visible;
    // Grows a rectangle pixel by pixel around everything with alpha above 0. It starts out null,
    // and uniting a null rectangle with a pixel gives that pixel.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (qAlpha(smooth.pixel(x, y)) > 0)
                visible |= QRect(x, y, 1, 1);
    // visible counts from the picture's own corner, so it is moved to the picture's place on the
    // window before comparing.
    QCOMPARE(form->inputRegion().boundingRect(), visible.translated(rested.deviceRect.topLeft()));
    const QRect near = form->inputRegion().boundingRect().marginsAdded(QMargins(2, 2, 2, 2));
    QVERIFY(near.contains(quickShape));
}

QTEST_MAIN(TestPlanetWidget)
#include "test_planet_widget.moc"
#include "widget/widget_windows.h"

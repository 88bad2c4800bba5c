#include "widget/planet_widget.h"

#include "base/numbers.h"
#include "settings/deferred_writes.h"
#include "settings/settings.h"
#include "widget/drawing_context.h"
#include "widget/image_list.h"
#include "widget/widget_base.h"
#include "widget/widget_host.h"

#include <cmath>

namespace {

// How long the wheel stays still before the smooth picture replaces the fast steps: longer
// than the gap between the lines of one turn of the wheel.
constexpr int kWheelRestMs = 200;

} // namespace

PlanetWidget::PlanetWidget()
{
    mImageLeft = 15;
    mImageTop = 27;
    W = new WidgetBase;
    setParent(W); // the widget lives and dies with its surface on the form
    W->BackColor = 4473924;
    W->ImplicitFlag = true;
    zoom_ = 0.1; // the real size comes with the settings
    W->paint = [this](DrawingContext& CC, double, double, double dx, double dy) { paint(CC, dx, dy); };
    W->mousePressed = [this](Qt::MouseButton button, Qt::KeyboardModifiers, double, double) { mousePressed(button); };
    W->wheelTurned = [this](int steps, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
        wheelTurned(steps, modifiers, buttons);
    };
    wheelRest_.setSingleShot(true);
    wheelRest_.setInterval(kWheelRestMs);
    connect(&wheelRest_, &QTimer::timeout, this, &PlanetWidget::wheelRested);
}

WidgetCollection& PlanetWidget::Widgets() const { return W->Widgets(); }

void PlanetWidget::setZoom(double z)
{
    // Compared before clamping: writing 1.5 twice repaints twice.
    if (z == zoom_)
        return;
    zoom_ = z;
    if (zoom_ > 1.2)
        zoom_ = 1.2;
    if (zoom_ < 0.05)
        zoom_ = 0.05;
    if (std::isnan(zoom_))
        zoom_ = 0.05;
    W->Refresh();
}

void PlanetWidget::setZoomDirection(const QString& direction)
{
    if (direction == zoomDirection_)
        return;
    zoomDirection_ = direction;
    W->Refresh();
}

void PlanetWidget::setOpacity(double value)
{
    if (value != opacity_)
        opacity_ = value;
}

void PlanetWidget::setHidden(bool hidden)
{
    if (hidden == hidden_)
        return;
    hidden_ = hidden;
    if (hidden_)
        setOpacity(0);
    else
        setOpacity(widgetSettings().opacityPercent() / 100.0); // the stored setting, not what it was before
    W->Refresh();
}

void PlanetWidget::wheelTurned(int steps, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    if (widgetSettings().ignoresMouse())
        return;
    // Ctrl without Shift and with no button down; Alt and the other keys and buttons go unseen.
    const bool ctrlAlone = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) == Qt::ControlModifier;
    if (!ctrlAlone || (buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)))
        return;
    // A size the picture has not been drawn at is scaled the fast way while the wheel turns (a
    // smooth scale of a large picture takes longer than a frame); the smooth one once it rests.
    sharedImageList().setQuickNewSizes(QStringLiteral("planet"), true);
    wheelRest_.start();
    // "up": a turn away from the user grows the picture; else it shrinks it.
    if (ZoomDirection() == QLatin1String("up"))
        setZoom(Zoom() + 0.02 * steps);
    else
        setZoom(Zoom() - 0.02 * steps);
    // Written even when the clamp left the size as it was; right after the new frame, so the
    // picture follows the wheel without waiting for the disk, and a burst writes its last size.
    widgetSettings().setZoomPercent(Zoom() * 100);
    writeSettingSoon("gaugeSize");
}

void PlanetWidget::wheelRested()
{
    sharedImageList().setQuickNewSizes(QStringLiteral("planet"), false);
    W->Refresh();
}

void PlanetWidget::mousePressed(Qt::MouseButton button)
{
    if (button == Qt::RightButton && widgetHost())
        widgetHost()->popupMenu();
}

void PlanetWidget::paint(DrawingContext& CC, double dxAligned, double dyAligned)
{
    Draw(CC, dxAligned, dyAligned, opacity());
}

void PlanetWidget::Draw(DrawingContext& CC, double, double, double mOpacity)
{
    CC.ScaleDrawings(Zoom(), Zoom());
    CC.RenderSurfaceContent(QStringLiteral("planet"), mImageLeft, mImageTop, 570, 570, 1, mOpacity);
}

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
    W->W_Paint = [this](DrawingContext& CC, double xAbs, double yAbs, double dx, double dy) {
        this->W_Paint(CC, xAbs, yAbs, dx, dy);
    };
    W->W_MouseDown = [this](int b, int s, double x, double y) { this->W_MouseDown(b, s, x, y); };
    W->W_MouseWheel = [this](int k, int r, int l, double x, double y) { this->W_MouseWheel(k, r, l, x, y); };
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

void PlanetWidget::W_MouseWheel(int MouseKeys, int, int LineOffset, double, double)
{
    if (widgetSettings().ignoresMouse())
        return;
    if (MouseKeys != 8)
        return;
    // A size the picture has not been drawn at is scaled the fast way while the wheel turns (a
    // smooth scale of a large picture takes longer than a frame); the smooth one once it rests.
    sharedImageList().setQuickNewSizes(QStringLiteral("planet"), true);
    wheelRest_.start();
    if (ZoomDirection() == QLatin1String("up"))
        setZoom(Zoom() - 0.02 * LineOffset);
    else
        setZoom(Zoom() + 0.02 * LineOffset);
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

void PlanetWidget::W_MouseDown(int Button, int, double, double)
{
    if (Button == 2 && widgetHost())
        widgetHost()->popupMenu();
}

void PlanetWidget::W_Paint(DrawingContext& CC, double, double, double dxAligned, double dyAligned)
{
    Draw(CC, dxAligned, dyAligned, opacity());
}

void PlanetWidget::Draw(DrawingContext& CC, double, double, double mOpacity)
{
    CC.ScaleDrawings(Zoom(), Zoom());
    CC.RenderSurfaceContent(QStringLiteral("planet"), mImageLeft, mImageTop, 570, 570, 1, mOpacity);
}

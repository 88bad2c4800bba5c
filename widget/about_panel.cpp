#include "widget/about_panel.h"

#include "base/coarse_timer.h"
#include "base/screen_model.h"
#include "settings/settings.h"
#include "version.h"
#include "widget/drawing_context.h"
#include "widget/widget_base.h"
#include "widget/widget_form.h"

#include <QTimer>

#include <algorithm>

AboutPanel::AboutPanel()
{
    pictureLeft_ = 0;
    pictureTop_ = 0;
    opacity_ = 0;
    show_ = false;
    W = new WidgetBase;
    setParent(W);
    fadeInTimer_ = makeCoarseTimer(20, this);
    fadeOutTimer_ = makeCoarseTimer(20, this);
    connect(fadeInTimer_, &QTimer::timeout, this, &AboutPanel::fadeInStep);
    connect(fadeOutTimer_, &QTimer::timeout, this, &AboutPanel::fadeOutStep);
    W->paint = [this](DrawingContext& CC, double, double, double dx, double dy) { paint(CC, dx, dy); };
    W->mousePressed = [this](Qt::MouseButton button, Qt::KeyboardModifiers, double, double) { mousePressed(button); };
}

WidgetCollection& AboutPanel::Widgets() const { return W->Widgets(); }

void AboutPanel::setOpacity(double value)
{
    if (value != opacity_)
        opacity_ = value;
}

void AboutPanel::setShow(bool value)
{
    show_ = value;
    if (value) {
        // A fade-out still running would take back every step of the fade-in, and neither would
        // ever reach its end: the newer request wins.
        fadeOutTimer_->stop();
        if (!fadeInTimer_->isActive()) // a fade-in already running keeps its pace
            fadeInTimer_->start();
    }
}

void AboutPanel::mousePressed(Qt::MouseButton)
{
    // The same for a click during the fade-in: the panel fades out from where it stands.
    fadeInTimer_->stop();
    if (!fadeOutTimer_->isActive())
        fadeOutTimer_->start();
}

void AboutPanel::fadeInStep()
{
    if (WidgetForm* form = W->form())
        form->ZOrder();
    setOpacity(opacity() + 0.05);
    if (opacity() >= 1) {
        setOpacity(1);
        fadeInTimer_->stop();
        return;
    }
    W->Refresh();
}

void AboutPanel::fadeOutStep()
{
    setOpacity(opacity() - 0.05);
    if (opacity() >= 0) {
        W->Refresh();
        return;
    }
    setOpacity(0);
    fadeOutTimer_->stop();
    if (WidgetForm* form = W->form())
        form->Hide();
}

void AboutPanel::paint(DrawingContext& CC, double dxAligned, double dyAligned)
{
    Draw(CC, dxAligned, dyAligned, opacity());
}

QString aboutVersionText()
{
    return QString(124, QLatin1Char(' ')) + QStringLiteral("version ") + QString::number(KELVO_VERSION_MAJOR)
        + QLatin1Char('.') + QString::number(KELVO_VERSION_MINOR) + QLatin1Char('.')
        + QString::number(KELVO_VERSION_PATCH);
}

void AboutPanel::Draw(DrawingContext& CC, double dx, double dy, double alpha)
{
    CC.RenderSurfaceContent(QStringLiteral("about"), pictureLeft_, pictureTop_, 0, 0, 1, alpha);
    W->setFontBold(true);
    W->setFontName(widgetSettings().prefsFont);
    W->setFontSpacing(0);
    CC.SelectFont(*W, true);
    // One line, right-aligned in the top band of the card as far as the form shows it: the
    // words sit in the calm upper right corner and the leading blanks run off to the left.
    CC.DrawText(0, 0, dx + 350, dy - 390, aboutVersionText(), false, 0, 2, true, 0, alpha);
}

void AboutPanel::showCentred()
{
    WidgetForm* form = W->form();
    if (!form)
        return;
    // A screen too small for the card (a high pixel ratio leaves few logical pixels) shows it
    // smaller, but whole.
    constexpr double kMostOfScreen = 0.95;
    const QSize own = form->formSize();
    if (screenModel().width > 0 && screenModel().height > 0)
        form->setScale(std::min({1.0, kMostOfScreen * screenModel().width / own.width(),
                                 kMostOfScreen * screenModel().height / own.height()}));
    form->Move(float(screenModel().width / 2.0 - form->Width() / 2.0),
               float(screenModel().height / 2.0 - form->Height() / 2.0));
    form->Show();
    form->ZOrder();
    setShow(true);
    W->Refresh();
    if (form->WindowState() == 1)
        form->setWindowState(0);
}

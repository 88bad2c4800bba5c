#include "placement/placement.h"

#include "base/error_report.h"
#include "base/numbers.h"
#include "base/screen_model.h"
#include "placement/timers.h"
#include "placement/window_frame.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "widget/planet_widget.h"
#include "widget/widget_base.h"
#include "widget/widget_forms.h"
#include "widget/widget_windows.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

const QString kModule1 = QStringLiteral("Module Module1");

// A form position is single precision: a number beyond that range overflows.
bool toSingle(double value, float* out)
{
    if (!(std::fabs(value) <= double(FLT_MAX)))
        return false;
    *out = float(value);
    return true;
}

// Twips per pixel for the conversions at the Qt boundary; a screen that reports no dots per
// inch counts as the usual 96.
double twipsPerPixel(double dotsPerInch) { return dotsPerInch > 0 ? 1440.0 / dotsPerInch : 15.0; }

float twipsPerPixelFor(double dotsPerInch, const char* procedure)
{
    if (dotsPerInch == 0) {
        reportError(ErrorCode::DivisionByZero, QLatin1String(procedure), kModule1);
        return 0;
    }
    return float(72.0 / dotsPerInch * 20.0);
}

// Places the form at a locked position read from the settings; false after an overflow report.
bool placeAtOffsets(WidgetForm* form, double left, double top)
{
    float x = 0;
    float y = 0;
    if (!toSingle(left, &x) || !toSingle(top, &y)) {
        reportError(ErrorCode::Overflow, QStringLiteral("mainScreen"), kModule1);
        return false;
    }
    form->setLeft(x);
    form->setTop(y);
    return true;
}

} // namespace

void createFormOnCurrentDisplay()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QPoint corner = primary ? primary->geometry().topLeft() : QPoint();
    planetForms()->showPlanet(float(corner.x()), float(corner.y()), QStringLiteral("planet Widget"));
}

void makeVisibleFormElements()
{
    WidgetForm* form = planetForms()->planetForm();
    if (!form) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("makeVisibleFormElements"), kModule1);
        return;
    }
    // Read from the file itself: a missing key reads as empty and puts that edge at 0. A failing
    // edge is reported and the next one still placed.
    float x = 0;
    if (toSingle(settingtext::number(readIniValue(settingsLocation().section, QStringLiteral("maximiseFormX"),
                                                  settingsLocation().file)),
                 &x))
        form->setLeft(x);
    else
        reportError(ErrorCode::Overflow, QStringLiteral("makeVisibleFormElements"), kModule1);
    float y = 0;
    if (toSingle(settingtext::number(readIniValue(settingsLocation().section, QStringLiteral("maximiseFormY"),
                                                  settingsLocation().file)),
                 &y))
        form->setTop(y);
    else
        reportError(ErrorCode::Overflow, QStringLiteral("makeVisibleFormElements"), kModule1);
    form->ZOrder();
}

float fTwipsPerPixelX() { return twipsPerPixelFor(platform::screen().dotsPerInchX(), "fTwipsPerPixelX"); }
float fTwipsPerPixelY() { return twipsPerPixelFor(platform::screen().dotsPerInchY(), "fTwipsPerPixelY"); }

void determineScreenDimensions()
{
    screenModel().twipsPerPixelX = std::int32_t(roundHalfEven(fTwipsPerPixelX()));
    screenModel().twipsPerPixelY = std::int32_t(roundHalfEven(fTwipsPerPixelY()));

    const QSize size = platform::screen().size();
    screenModel().height = size.height();
    screenModel().width = size.width();

    // 32-bit products, as the sizes are kept.
    const long long heightTwips = static_cast<long long>(screenModel().height) * screenModel().twipsPerPixelY;
    const long long widthTwips = static_cast<long long>(screenModel().width) * screenModel().twipsPerPixelX;
    constexpr long long kMin = std::numeric_limits<std::int32_t>::min();
    constexpr long long kMax = std::numeric_limits<std::int32_t>::max();
    if (heightTwips < kMin || heightTwips > kMax) {
        reportError(ErrorCode::Overflow, QStringLiteral("determineScreenDimensions"), QStringLiteral("Form dock"));
        return;
    }
    screenModel().heightTwips = std::int32_t(heightTwips);
    if (widthTwips < kMin || widthTwips > kMax) {
        reportError(ErrorCode::Overflow, QStringLiteral("determineScreenDimensions"), QStringLiteral("Form dock"));
        return;
    }
    screenModel().widthTwips = std::int32_t(widthTwips);

    screenModel().oldHeight = screenModel().height;
    screenModel().oldWidth = screenModel().width;
}

void mainScreen()
{
    WidgetForm* form = planetForms()->planetForm();
    if (!form || !planetWidget()) {
        reportError(ErrorCode::ObjectRequired, QStringLiteral("mainScreen"), kModule1);
        return;
    }

    // A square screen counts as portrait.
    const bool landscape = screenModel().width > screenModel().height;
    screenModel().orientation = landscape ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;

    const WidgetSettings& s = widgetSettings();
    const double opacityBefore = planetWidget()->opacity();
    bool hiddenHere = false;
    if (landscape) {
        const std::optional<double> left = s.landscapeLeft();
        if (s.landscapeLocked() && left)
            if (!placeAtOffsets(form, *left, s.landscapeTop()))
                return;
        hiddenHere = s.hiddenOrientation() == HiddenOrientation::Landscape;
    } else {
        // No emptiness test in portrait: an empty offset counts as 0.
        if (s.portraitLocked())
            if (!placeAtOffsets(form, s.portraitLeft(), s.portraitTop()))
                return;
        hiddenHere = s.hiddenOrientation() == HiddenOrientation::Portrait;
    }
    if (hiddenHere) {
        planetWidget()->setOpacity(0);
    } else if (!planetWidget()->Hidden()) {
        // Turned away from the hidden orientation: show the widget again at its setting.
        planetWidget()->setOpacity(s.opacityPercent() / 100.0);
    } else if (!hidingForAWhile()) {
        // Hidden by the preferences' orientation rule, not by a hide that is counting its minutes.
        planetWidget()->setHidden(false);
    }
    // The setter only stores the value; the change must show (and change what takes clicks) now,
    // not at some later repaint.
    if (planetWidget()->opacity() != opacityBefore)
        planetWidget()->Widget()->Refresh();

    // Keep the form on the primary display; each test reads the position the previous one left.
    // Its corner is 0, 0 unless a monitor stands left of or above it.
    const QPoint origin = platform::screen().origin();
    if (form->Left() < origin.x())
        form->setLeft(float(origin.x() + 10));
    if (form->Top() < origin.y())
        form->setTop(float(origin.y()));
    if (double(form->Left()) > double(origin.x()) + screenModel().width - 50)
        form->setLeft(float(double(origin.x()) + screenModel().width - 150));
    if (double(form->Top()) > double(origin.y()) + screenModel().height - 50)
        form->setTop(float(double(origin.y()) + screenModel().height - 150));
}

double pixelsToTwipsX(double pixels) { return pixels * twipsPerPixel(platform::screen().dotsPerInchX()); }
double pixelsToTwipsY(double pixels) { return pixels * twipsPerPixel(platform::screen().dotsPerInchY()); }
double twipsToPixelsX(double twips) { return twips / twipsPerPixel(platform::screen().dotsPerInchX()); }
double twipsToPixelsY(double twips) { return twips / twipsPerPixel(platform::screen().dotsPerInchY()); }

QPoint twipsToPixels(double left, double top)
{
    return QPoint(clampToInt(std::round(twipsToPixelsX(left))), clampToInt(std::round(twipsToPixelsY(top))));
}

void readPrefsPosition(QWidget* window)
{
    if (!window)
        return;
    WidgetSettings& s = widgetSettings();
    s.formXPos = readIniValue(settingsLocation().section, QStringLiteral("formXPos"), settingsLocation().file);
    s.formYPos = readIniValue(settingsLocation().section, QStringLiteral("formYPos"), settingsLocation().file);

    // Twips throughout, the halves unrounded; the window itself moves in pixels. Its Left and Top
    // are those of its frame, and so is the size it is centred with.
    const QSize outer = outerGeometry(window).size();
    const double left = s.prefsLeft().value_or(screenModel().widthTwips / 2.0 - pixelsToTwipsX(outer.width()) / 2.0);
    const double top = s.prefsTop().value_or(pixelsToTwipsY(platform::screen().size().height()) / 2.0
                                             - pixelsToTwipsY(outer.height()) / 2.0);

    placeOuter(window, twipsToPixels(left, top));
}

void writePrefsPosition(QWidget* window)
{
    if (!window)
        return;
    // Minimised or maximised: the position is not the one to come back to. Nor is the place of
    // a window the user has not seen (loaded hidden at start): written, it would outlive the
    // centring that the window's first showing does.
    if (!window->isVisible() || (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        return;
    const QPoint corner = outerGeometry(window).topLeft();
    // The position timer calls this every ten seconds, mostly for a window that has not moved:
    // the file already holds these values, read or written here before.
    if (!widgetSettings().setPrefsPosition(float(pixelsToTwipsX(corner.x())), float(pixelsToTwipsY(corner.y()))))
        return;
    writeSetting("formXPos");
    writeSetting("formYPos");
}

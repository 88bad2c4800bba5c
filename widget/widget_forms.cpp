#include "widget/widget_forms.h"

#include "base/error_report.h"
#include "base/handed_over.h"
#include "base/numbers.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "widget/about_panel.h"
#include "widget/form_accessible.h"
#include "widget/key_repeats.h"
#include "widget/planet_widget.h"
#include "widget/widget_base.h"
#include "widget/widget_host.h"
#include "widget/widget_windows.h"

#include <QTimer>

namespace {
// Time for a window manager to act on the last moves of a drag.
constexpr int kPlaceSettleMs = 250;
HandedOver<PlanetForms> gForms;
} // namespace

PlanetForms* planetForms() { return &gForms.get(); }

void setPlanetForms(PlanetForms* forms) { gForms.set(forms); }

void PlanetForms::showPlanet(float x, float y, const QString& caption)
{
    installWidgetFormAccessibility();
    WidgetForm* planet = new WidgetForm(caption, 1200, 1200);
    planetForm_ = planet;
    // Both forms share their caption; window-manager rules (and tests) tell them apart by role.
    planet->setWindowRole(QStringLiteral("kelvo-planet"));
    auto* widget = new PlanetWidget;
    planet->AddWidget(widget->Widget(), QStringLiteral("planet widget"), 0, 0, 1000, 1000);
    widgetWindows().setPlanet(widget);
    planet->doubleClicked = [this](Qt::KeyboardModifiers m) { doubleClicked(m); };
    planet->mouseMoved = [this](Qt::MouseButtons b, Qt::KeyboardModifiers m, float x, float y) {
        mouseMoved(b, m, x, y);
    };
    planet->mouseReleased = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, float x, float y) {
        mouseReleased(b, m, x, y);
    };
    planet->keyPressed = [this](int key, Qt::KeyboardModifiers m) { keyPressed(key, m); };
    planet->setAccessibleName(QStringLiteral("Kelvo planet"));
    planet->setAccessibleDescription(QStringLiteral(
        "Desktop widget. Menu key or Shift+F10 opens its menu; drag to move, Ctrl+mouse wheel to resize"));
    // Closed by the window system, the widget ends as the menu's Close ends it.
    planet->closeRequested = [this] { quit(); };
    planet->Move(x, y);
    planet->Show();
    if (widgetHost())
        widgetHost()->applyWindowLevel();

    WidgetForm* about = new WidgetForm(caption, 350, 675);
    aboutForm_ = about;
    about->setWindowRole(QStringLiteral("kelvo-about"));
    auto* panel = new AboutPanel;
    about->AddWidget(panel->Widget(), QStringLiteral("about"), 0, 0, 464, 670);
    widgetWindows().setAbout(panel);
    about->setAccessibleName(QStringLiteral("About Kelvo"));
    about->setAccessibleDescription(QStringLiteral("Escape, Return or Space closes it, as a click does"));
    // The keyboard's click: the panel fades out.
    about->keyPressed = [panel](int key, Qt::KeyboardModifiers modifiers) {
        if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return;
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Space)
            panel->mousePressed(Qt::LeftButton);
    };
    // A passing panel, not a window of its own in the taskbar; closed by the window system, it
    // fades out as a click makes it.
    about->setShowInTaskbar(false);
    about->closeRequested = [] {
        if (aboutWidget())
            aboutWidget()->mousePressed(Qt::LeftButton);
    };
}

void PlanetForms::mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers, float x, float y)
{
    if (!planetWidget() || !planetForm_)
        return;
    if (planetWidget()->Locked())
        return;
    if (widgetSettings().ignoresMouse())
        return;
    // Side buttons do not drag.
    if (!(buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))) {
        mDragAnchor = QPointF(x, y);
        return;
    }
    // The point under the pointer stays under it while the form follows.
    planetForm_->Move(planetForm_->Left() + x - float(mDragAnchor.x()),
                      planetForm_->Top() + y - float(mDragAnchor.y()));
}

void PlanetForms::savePosition()
{
    if (!planetForm_)
        return;
    widgetSettings().setPlanetPosition(planetForm_->Left(), planetForm_->Top());
    writeSetting("maximiseFormX");
    writeSetting("maximiseFormY");
}

void PlanetForms::mouseReleased(Qt::MouseButton, Qt::KeyboardModifiers, float, float)
{
    if (planetWidget() && planetWidget()->Locked())
        return;
    if (widgetHost() && widgetHost()->preferencesVisible())
        return;
    savePosition();
    // Once the window manager has answered the drag's last moves, the place it really gave.
    QTimer::singleShot(kPlaceSettleMs, planetForm_, [this] {
        if (planetForm_ && planetForm_->adoptWindowSystemPosition())
            savePosition();
    });
}

void PlanetForms::keyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    if (widgetHost())
        widgetHost()->keyPressed(key);
    // The keyboard's ways to the right-click menu: the Menu key, and Shift+F10 (without Ctrl or Alt).
    const bool shiftAlone = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        == Qt::KeyboardModifiers(Qt::ShiftModifier);
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && shiftAlone))
        popupMenuFromKeyboard();
}

void PlanetForms::popupMenuFromKeyboard()
{
    if (!planetForm_)
        return;
    // Over the middle of the planet as it is drawn, where a pointer would have been.
    QRect drawn;
    if (planetWidget() && planetWidget()->Widget())
        drawn = planetForm_->drawnBounds(planetWidget()->Widget());
    const QPoint local = drawn.isEmpty() ? QPoint(0, 0) : drawn.center();
    // The menu takes the keyboard, so the key's release never reaches the form: without this the
    // next press of the key would pass for a key still held down and open nothing.
    keyRepeats().released(Qt::Key_Menu, 0);
    keyRepeats().released(Qt::Key_F10, 0);
    if (widgetHost())
        widgetHost()->popupMenuFromKeyboard(planetForm_->mapToGlobal(local));
}

void PlanetForms::doubleClicked(Qt::KeyboardModifiers modifiers)
{
    // Shift counts only when it is down at this double-click: a Ctrl+wheel resize or a Shift tap
    // seconds earlier says nothing about what the user wants now.
    const bool shiftHeld = modifiers.testFlag(Qt::ShiftModifier);

    // Only leading spaces count as empty: a command of spaces does nothing, Shift or not.
    QString trimmedLeft = widgetSettings().dblClickCommand;
    while (trimmedLeft.startsWith(QLatin1Char(' ')))
        trimmedLeft.remove(0, 1);
    if (trimmedLeft.isEmpty())
        return;

    // The command is split into words first and the placeholders are replaced inside each word,
    // so a profile folder with a blank in it stays one word.
    QStringList words = platform::shell().splitCommand(widgetSettings().dblClickCommand);
    // Only these exact spellings are placeholders; a variable that is not set leaves its placeholder.
    static const struct {
        const char* placeholder;
        const char* variable;
    } kPlaceholders[] = {{"%userprofile%", "USERPROFILE"}, {"%systemroot%", "SYSTEMROOT"}};
    for (const auto& p : kPlaceholders) {
        const QString value = platform::shell().environment(QLatin1String(p.variable));
        if (value.isEmpty())
            continue;
        for (QString& word : words)
            word.replace(QLatin1String(p.placeholder), value);
    }

    const QString folder = platform::folders().programFolder();
    if (shiftHeld) {
        const QString& file = widgetSettings().openFile;
        if (platform::shell().open(file))
            return;
        // A file that is there but that no program would open is not "not found".
        if (fileExists(file) || folderExists(file))
            reportError(int(ErrorCode::PathFileAccess),
                        errorDescription(ErrorCode::PathFileAccess) + QStringLiteral(": no program could open ") + file,
                        QStringLiteral("planetForm_DblClick"), QStringLiteral("Class Module cfMain"));
        else
            reportError(int(ErrorCode::FileNotFound),
                        errorDescription(ErrorCode::FileNotFound) + QStringLiteral(": ") + file,
                        QStringLiteral("planetForm_DblClick"), QStringLiteral("Class Module cfMain"));
        return;
    }
    if (!platform::shell().startCommand(words, folder))
        reportError(int(ErrorCode::FileNotFound),
                    errorDescription(ErrorCode::FileNotFound) + QStringLiteral(": ") + words.join(QLatin1Char(' ')),
                    QStringLiteral("planetForm_DblClick"), QStringLiteral("Class Module cfMain"));
}

void PlanetForms::quit()
{
    savePosition();
    if (widgetHost())
        widgetHost()->quit();
}

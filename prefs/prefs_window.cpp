#include "prefs/prefs_window.h"

#include "base/handed_over.h"
#include "prefs/planet_prefs.h"

#include <QCheckBox>

namespace {
HandedOver<PreferencesWindow> gWindow;

void replaceResizedWindow()
{
    unloadPlanetPrefs();
    if (auto* fresh = qobject_cast<planetPrefs*>(loadPlanetPrefsHidden()))
        fresh->showInPlaceOfResized();
}
} // namespace

QWidget* PreferencesWindow::loadHidden()
{
    if (planetPrefs* w = loaded())
        return w;
    window_ = new planetPrefs;
    QObject::connect(window_, &planetPrefs::freshWindowWanted, window_, &replaceResizedWindow);
    window_->Form_Load();
    return window_;
}

planetPrefs* PreferencesWindow::loaded() const { return window_ && !window_->isUnloaded() ? window_.data() : nullptr; }

void PreferencesWindow::unload()
{
    if (planetPrefs* w = loaded())
        w->unload();
    window_ = nullptr;
}

void setPreferencesWindow(PreferencesWindow* window) { gWindow.set(window); }

QWidget* loadPlanetPrefsHidden() { return gWindow.get().loadHidden(); }

bool planetPrefsLoaded() { return gWindow.get().loaded() != nullptr; }

bool planetPrefsIsVisible()
{
    const planetPrefs* w = gWindow.get().loaded();
    return w && w->IsVisible();
}

void unloadPlanetPrefs() { gWindow.get().unload(); }

void setPrefsPreventDragging(bool checked)
{
    auto* w = qobject_cast<planetPrefs*>(loadPlanetPrefsHidden());
    // The box's own handler locks or unlocks the widget, as a click on it would.
    w->chkPreventDragging->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

/*
 * Tracks one preferences window and forwards the free functions to the handed-over
 * PreferencesWindow; loading builds a window only when none is usable, and a resize swaps it by
 * unloading, then loading.
 */
#include "prefs/prefs_window.h"

#include "base/handed_over.h"
#include "prefs/preferences_dialog.h"

#include <QCheckBox>

namespace {
HandedOver<PreferencesWindow> gWindow;

void replaceResizedWindow()
{
    // Must come first: while the old window still counts as loaded, loadHidden() would hand it
    // back instead of building a fresh one.
    unloadPreferences();
    if (auto* fresh = qobject_cast<PreferencesDialog*>(loadPreferencesWindowHidden()))
        fresh->showInPlaceOfResized();
}
} // namespace

QWidget* PreferencesWindow::loadHidden()
{
    if (PreferencesDialog* w = loaded())
        return w;
    window_ = new PreferencesDialog;
    QObject::connect(window_, &PreferencesDialog::freshWindowWanted, window_, &replaceResizedWindow);
    window_->runOpeningSequence();
    return window_;
}

PreferencesDialog* PreferencesWindow::loaded() const
{
    // An unloaded window may not be destroyed yet, so a non-null pointer alone is not enough.
    return window_ && !window_->isUnloaded() ? window_.data() : nullptr;
}

void PreferencesWindow::unload()
{
    if (PreferencesDialog* w = loaded())
        w->unload();
    window_ = nullptr;
}

void setPreferencesWindow(PreferencesWindow* window) { gWindow.set(window); }

QWidget* loadPreferencesWindowHidden() { return gWindow.get().loadHidden(); }

bool preferencesLoaded() { return gWindow.get().loaded() != nullptr; }

bool preferencesShown()
{
    const PreferencesDialog* w = gWindow.get().loaded();
    return w && w->isShownNormally();
}

void unloadPreferences() { gWindow.get().unload(); }

void setPrefsPreventDragging(bool checked)
{
    // If the box already has the requested state, Qt emits no change signal.
    auto* w = qobject_cast<PreferencesDialog*>(loadPreferencesWindowHidden());
    // The box's own handler locks or unlocks the widget, as a click on it would.
    w->chkPreventDragging->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

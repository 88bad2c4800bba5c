#include "prefs/prefs_window.h"

#include "prefs/planet_prefs.h"

#include <QCheckBox>
#include <QPointer>

namespace {
QPointer<planetPrefs> gPlanetPrefs;

planetPrefs* loaded() { return gPlanetPrefs && !gPlanetPrefs->isUnloaded() ? gPlanetPrefs.data() : nullptr; }

void replaceResizedWindow()
{
    unloadPlanetPrefs();
    if (auto* fresh = qobject_cast<planetPrefs*>(loadPlanetPrefsHidden()))
        fresh->showInPlaceOfResized();
}
} // namespace

QWidget* loadPlanetPrefsHidden()
{
    if (planetPrefs* w = loaded())
        return w;
    gPlanetPrefs = new planetPrefs;
    QObject::connect(gPlanetPrefs, &planetPrefs::freshWindowWanted, gPlanetPrefs, &replaceResizedWindow);
    gPlanetPrefs->Form_Load();
    return gPlanetPrefs;
}

bool planetPrefsLoaded() { return loaded() != nullptr; }

bool planetPrefsIsVisible()
{
    const planetPrefs* w = loaded();
    return w && w->IsVisible();
}

void unloadPlanetPrefs()
{
    if (planetPrefs* w = loaded())
        w->unload();
    gPlanetPrefs = nullptr;
}

void setPrefsPreventDragging(bool checked)
{
    auto* w = qobject_cast<planetPrefs*>(loadPlanetPrefsHidden());
    // The box's own handler locks or unlocks the widget, as a click on it would.
    w->chkPreventDragging->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

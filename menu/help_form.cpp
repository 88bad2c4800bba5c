/*
 * Holds one top-level widget; unloading clears the pointer before the deferred delete runs, so the
 * next request builds a fresh one.
 */
#include "menu/help_form.h"

#include <QPointer>

namespace {
QPointer<QWidget> gHelpForm;
}

QWidget* helpForm()
{
    if (!gHelpForm)
        gHelpForm = new QWidget;
    return gHelpForm;
}

bool helpFormLoaded() { return !gHelpForm.isNull(); }

void unloadHelpForm()
{
    if (!gHelpForm)
        return;
    gHelpForm->hide();
    gHelpForm->deleteLater();
    gHelpForm = nullptr;
}

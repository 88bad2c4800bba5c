#pragma once
// The one-page help window.
#include <QWidget>

class HelpForm;

// Loaded on first use, hidden rather than unloaded when closed, unloaded at shutdown.
QWidget* helpForm();
bool helpFormLoaded();
void unloadHelpForm();

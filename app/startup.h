#pragma once
// The entry point and the start-up sequence, run again by a reload.
#include <QString>
#include <QStringList>

void main_routine();
void initialiseGlobalVars();
void checkFirstTime();
// Takes every window and timer down and runs the start-up sequence again.
void reloadWidget();
// A key pressed on the planet, as QKeyEvent::key() gives it: F5 reloads.
void handleKeyPress(int key);

// The command line as one text, as main_routine reads it in its first step.
QString commandLineText();
void setCommandLine(const QStringList& arguments);

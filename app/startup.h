#pragma once
// The entry point and the start-up sequence, run again by a reload.
#include <QString>
#include <QStringList>

// Runs the program with the command-line words after the program path; returns the exit code.
int Main(const QStringList& arguments);
void main_routine();
void initialiseGlobalVars();
void checkFirstTime();

// The command line as one text, as main_routine reads it in its first step.
QString commandLineText();
void setCommandLine(const QStringList& arguments);

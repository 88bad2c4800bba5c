#pragma once
// Key handling of the widget form, reload and the fixed teardown order.
#include <functional>

void getkeypress(short KeyCode, short Shift);
void reloadWidget();
// Unloads every window; with endProgram the program then ends with exit code 0.
void unloadAllForms(bool endProgram);
// True once the program has been asked to end (the message loop is not entered again).
bool programEnding();
// Tests run several starts and quits in one process.
void resetProgramEndingForTests();

// Called after each step of the teardown with the step's name, so the order can be watched
// (tests); an empty function stops watching.
void setTeardownObserver(std::function<void(const char* step)> observer);

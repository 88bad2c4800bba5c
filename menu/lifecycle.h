#pragma once
// Key handling of the widget form, reload and the fixed teardown order.
void getkeypress(short KeyCode, short Shift);
void reloadWidget();
// Unloads every window; with endProgram the program then ends with exit code 0.
void unloadAllForms(bool endProgram);
// True once the program has been asked to end (the message loop is not entered again).
bool programEnding();

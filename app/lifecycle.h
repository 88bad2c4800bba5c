#pragma once
// The teardown of every window and timer, in its fixed order, for a reload and for the end.
#include <functional>

// Unloads every window; with endProgram the program then ends with exit code 0.
void unloadAllForms(bool endProgram);
// True once the program has been asked to end (the message loop is not entered again).
bool programEnding();

// Called after each step of the teardown with the step's name, so the order can be watched
// (tests); an empty function stops watching.
void setTeardownObserver(std::function<void(const char* step)> observer);

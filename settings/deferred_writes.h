#pragma once
// Settings writes that wait until the frame being drawn is out. A Ctrl+wheel burst changes the
// size many times in one turn of the event loop: the picture follows each line at once, and the
// file gets the last size, once, right after the frame. Nothing is lost on the way: every other
// read or write of the settings file, a reload and the end of the program write it first.

// Writes the key's WidgetSettings field as it stands now to the settings file, after the paints
// already asked for; a later call for the same key before then replaces the value. Without an application object it
// writes at once.
void writeSettingSoon(const char* key);
// Writes every waiting key now; false when one of the writes failed.
bool flushPendingSettings();
bool settingsWritePending();

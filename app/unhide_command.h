#pragma once
// "kelvo unhide" or "kelvo preferences" on its own: writes the request (show the hidden widget,
// and for "preferences" open its preferences too) to the settings file the running widget reads,
// and ends. It opens no window and needs no display: what goes wrong is said on stderr, so a script that calls it never
// waits for a click.

class QString;

// Returns the exit code: 0 when the request is in the file, 1 otherwise.
int sendRequestCommand(const QString& word);

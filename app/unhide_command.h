#pragma once
// "kelvo unhide" on its own: writes the request to show the hidden widget to the settings file the
// running widget reads, and ends. It opens no window and needs no display: what goes wrong is said
// on stderr, so a script that calls it never waits for a click.

// Returns the exit code: 0 when the request is in the file, 1 otherwise.
int sendUnhideRequest();

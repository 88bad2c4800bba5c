#pragma once
// The program's short event sounds, kept in resources/sounds/ below the program folder.
#include <QString>

// Where the sound of that file name lies.
QString soundPath(const QString& name);
// Starts the sound and returns at once, but only when sounds are switched on (enableSounds is
// exactly "1") and the file is there; otherwise nothing happens and nothing is reported, except
// that a sound that is there but no regular file (a named pipe, a device) is named on stderr.
void playSound(const QString& name);

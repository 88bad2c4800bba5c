#pragma once
// Conventions of text files on this system.
#include <QByteArray>

namespace platform {

// The line ending of a new text file: what the system's own programs write.
QByteArray newLineEnding();

} // namespace platform

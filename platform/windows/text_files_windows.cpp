#include "platform/text_files.h"

namespace platform {

// As the system's profile functions and Notepad write them.
QByteArray newLineEnding() { return QByteArrayLiteral("\r\n"); }

} // namespace platform

/*
 * Supplies the Linux line ending, one line feed without a carriage return.
 */
#include "platform/text_files.h"

namespace platform {

QByteArray newLineEnding() { return QByteArrayLiteral("\n"); }

} // namespace platform

#include "platform/platform_words.h"

namespace platform {

// The texts were written for Windows.
QString inPlatformWords(const QString& text) { return text; }

} // namespace platform

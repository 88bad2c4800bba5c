#pragma once
// Captions, tooltips and balloons are written for Windows, where the widget was first made. On
// another system the phrases that name Windows features say what is true there instead; the
// Windows build shows every text as written.
#include <QString>

namespace platform {

// The text with each phrase that names a Windows feature put in this system's words.
QString inPlatformWords(const QString& text);

} // namespace platform

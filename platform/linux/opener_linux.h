#pragma once
// The desktop's opener (xdg-open) run as a process of its own, so that its exit status says
// whether the folder, file or page really opened.
#include <QUrl>
#include <functional>

namespace platform::system {

// Calls done with true when the opener ends with status 0, false when it fails or cannot start.
// Without an opener on PATH, Qt's own desktop services open the address.
void runOpener(const QUrl& url, std::function<void(bool)> done);

} // namespace platform::system

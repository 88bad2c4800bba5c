#pragma once

#include <QString>

namespace platform::system {

// The folder that holds resources/ for an executable in exeDir: beside it in a build tree,
// <prefix>/share/kelvo for an installation in <prefix>/bin. When neither holds them now (the
// package was removed under a running widget), the answer is the folder they were found in
// before, else the one an installation would use, so that a report names where they were looked
// for. foundBefore carries the last folder found from one call to the next.
QString programFolderFor(const QString& exeDir, QString* foundBefore);

} // namespace platform::system

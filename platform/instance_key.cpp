#include "platform/system_services.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace platform {

QString instanceKey(const QString& settingsFile, Qt::CaseSensitivity fileNameCase)
{
    const QFileInfo file(settingsFile);
    // Links resolved, so a folder reached by two routes is one file; a file not made yet is
    // named through its folder.
    QString path = file.canonicalFilePath();
    if (path.isEmpty()) {
        QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
        if (folder.isEmpty())
            folder = QDir::cleanPath(file.absolutePath());
        path = folder + QLatin1Char('/') + file.fileName();
    }
    if (fileNameCase == Qt::CaseInsensitive)
        path = path.toCaseFolded();
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex().left(32));
}

} // namespace platform

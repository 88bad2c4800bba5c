/*
 * Picks the picture size for a window width and keeps decoded pictures in Qt's application-wide
 * pixmap cache.
 */
#include "prefs/tab_pictures.h"

#include "base/run_time_files.h"

#include <QPixmap>
#include <QPixmapCache>
#include <QString>

QPixmap cachedPrefsPicture(const QString& path)
{
    QPixmap picture;
    if (!QPixmapCache::find(path, &picture)) {
        picture = QPixmap::fromImage(pictureFromFile(path));
        // A failed load isn't cached, so the next call tries the file again.
        if (!picture.isNull())
            QPixmapCache::insert(path, picture);
    }
    return picture;
}

int iconSizeForWidth(int widthTwips)
{
    if (widthTwips < 10500)
        return 600;
    if (widthTwips < 12000)
        return 730;
    if (widthTwips < 13500)
        return 834;
    if (widthTwips < 15000)
        return 940;
    return 1010;
}

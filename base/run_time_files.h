#pragma once
// Reading the files the program uses while it runs (pictures, texts) so that none of them can
// hang or exhaust it: only regular files, opened without waiting, up to a size cap.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// No picture the program ships or a user would choose comes near this.
constexpr qint64 kMaxPictureBytes = qint64(64) * 1024 * 1024;

// The file's bytes, or empty with *reason (when given) saying why it could not be read.
QByteArray runTimeFileBytes(const QString& path, qint64 maxBytes, QString* reason = nullptr);
// The picture in the file; a null image when the file cannot be read or holds no picture.
QImage pictureFromFile(const QString& path);
// The picture's size from its header alone; invalid when the file holds no readable picture.
QSize pictureSize(const QString& path);

#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform {
namespace {

const wchar_t* wide(const QString& s) { return reinterpret_cast<const wchar_t*>(s.utf16()); }

void say(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

QString lastError() { return qt_error_string(int(GetLastError())); }

QString sizeText(qint64 bytes)
{
    return bytes % (1024 * 1024) == 0 ? QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024))
                                      : QStringLiteral("%1 bytes").arg(bytes);
}

class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        if (valid())
            CloseHandle(h_);
    }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE get() const { return h_; }
    // Hands the handle over to the caller.
    HANDLE release()
    {
        const HANDLE h = h_;
        h_ = INVALID_HANDLE_VALUE;
        return h;
    }
    // Closes now; false when closing reported an error.
    bool close()
    {
        const bool ok = CloseHandle(h_) != FALSE;
        h_ = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE h_;
};

// Opens a file on disk for reading: a folder, a pipe or a device is refused. Opening never waits
// (a busy pipe fails at once).
HANDLE openRegular(const QString& path, qint64 maxBytes, FileStatus* status, QString* reason, qint64* size)
{
    const QString native = QDir::toNativeSeparators(path);
    const DWORD attributes = GetFileAttributesW(wide(native));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *status = FileStatus::NotRegular;
        say(reason, QStringLiteral("not a regular file"));
        return INVALID_HANDLE_VALUE;
    }
    Handle h(CreateFileW(wide(native), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid()) {
        const DWORD code = GetLastError();
        *status = (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) ? FileStatus::Missing
                                                                                 : FileStatus::Failed;
        say(reason, qt_error_string(int(code)));
        return INVALID_HANDLE_VALUE;
    }
    if (GetFileType(h.get()) != FILE_TYPE_DISK) {
        *status = FileStatus::NotRegular;
        say(reason, QStringLiteral("not a regular file"));
        return INVALID_HANDLE_VALUE;
    }
    LARGE_INTEGER length;
    if (!GetFileSizeEx(h.get(), &length)) {
        *status = FileStatus::Failed;
        say(reason, lastError());
        return INVALID_HANDLE_VALUE;
    }
    if (length.QuadPart > maxBytes) {
        *status = FileStatus::TooLarge;
        say(reason, QStringLiteral("larger than ") + sizeText(maxBytes));
        return INVALID_HANDLE_VALUE;
    }
    *size = length.QuadPart;
    *status = FileStatus::Ok;
    return h.release();
}

} // namespace

FileStatus readRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* reason, Oversize oversize)
{
    const bool cut = oversize == Oversize::Cut;
    bytes->clear();
    FileStatus status;
    qint64 size = 0;
    Handle h(openRegular(path, cut ? std::numeric_limits<qint64>::max() : maxBytes, &status, reason, &size));
    if (status != FileStatus::Ok)
        return status;
    // Never more than the cap plus one byte, which tells a file that grew past the cap.
    QByteArray data(qsizetype(std::min(size, maxBytes) + 1), Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == data.size()) {
            if (data.size() > maxBytes)
                break;
            data.resize(std::min<qsizetype>(data.size() * 2, qsizetype(maxBytes) + 1));
        }
        DWORD n = 0;
        const DWORD want = DWORD(std::min<qsizetype>(data.size() - got, 1 << 20));
        if (!ReadFile(h.get(), data.data() + got, want, &n, nullptr)) {
            say(reason, lastError());
            return FileStatus::Failed;
        }
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxBytes && !cut) {
        say(reason, QStringLiteral("larger than ") + sizeText(maxBytes));
        return FileStatus::TooLarge;
    }
    data.truncate(std::min<qsizetype>(got, qsizetype(maxBytes)));
    *bytes = data;
    return FileStatus::Ok;
}

FileStatus checkRegularFile(const QString& path, qint64 maxBytes, QString* reason)
{
    FileStatus status;
    qint64 size = 0;
    Handle h(openRegular(path, maxBytes, &status, reason, &size));
    return status;
}

FileStamp fileStamp(const QString& path)
{
    FileStamp stamp;
    // Opened for nothing but its attributes, shared every way: never in a writer's way.
    Handle h(CreateFileW(wide(QDir::toNativeSeparators(path)), 0,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!h.valid() || !GetFileInformationByHandle(h.get(), &info))
        return stamp;
    auto join = [](DWORD high, DWORD low) { return (quint64(high) << 32) | quint64(low); };
    stamp.exists = true;
    stamp.device = quint64(info.dwVolumeSerialNumber);
    stamp.file = join(info.nFileIndexHigh, info.nFileIndexLow);
    stamp.size = qint64(join(info.nFileSizeHigh, info.nFileSizeLow));
    stamp.modified = qint64(join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime));
    stamp.changed = qint64(join(info.ftCreationTime.dwHighDateTime, info.ftCreationTime.dwLowDateTime));
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const qint64 nowTicks = qint64(join(now.dwHighDateTime, now.dwLowDateTime)); // 100 ns
    stamp.fresh = nowTicks - std::max(stamp.modified, stamp.changed) < qint64(2) * 10000000;
    return stamp;
}

QString realFilePath(const QString& path)
{
    // Links in the folder are followed where the system can say where they lead.
    const QFileInfo file(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file.filePath() : QDir::cleanPath(folder + QLatin1Char('/') + file.fileName());
}

Replaced replaceFile(const QString& path, const QByteArray& bytes, QString* reason)
{
    const QString target = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    const DWORD attributes = GetFileAttributesW(wide(target));
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        say(reason, QStringLiteral("not a regular file"));
        return Replaced::No;
    }

    // A new file with a name of its own in the same folder, so that the final step is a rename
    // within one volume.
    wchar_t temporary[MAX_PATH + 1] = {};
    if (GetTempFileNameW(wide(folder), L"kel", 0, temporary) == 0) {
        say(reason, QStringLiteral("cannot create a file in its folder: ") + lastError());
        return Replaced::No;
    }
    auto discard = [&] { DeleteFileW(temporary); };
    Handle h(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid()) {
        say(reason, QStringLiteral("cannot create a file in its folder: ") + lastError());
        discard();
        return Replaced::No;
    }
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = DWORD(std::min<qsizetype>(left, 1 << 20));
        if (!WriteFile(h.get(), data, chunk, &written, nullptr) || written == 0) {
            say(reason, QStringLiteral("cannot write the new text: ") + lastError());
            h.close();
            discard();
            return Replaced::No;
        }
        data += written;
        left -= written;
    }
    if (!FlushFileBuffers(h.get())) {
        say(reason, QStringLiteral("cannot flush the new text to the disk: ") + lastError());
        h.close();
        discard();
        return Replaced::No;
    }
    if (!h.close()) {
        say(reason, QStringLiteral("cannot close the new file: ") + lastError());
        discard();
        return Replaced::No;
    }
    // One rename over the old file, which keeps the old file under its name until the new one
    // takes it. ReplaceFileW is no such step: it may take the old file away before the new one
    // is in place (Wine's always does; Windows' reports ERROR_UNABLE_TO_MOVE_REPLACEMENT then),
    // and a crash or kill in between leaves no settings file at all. Windows refuses to replace
    // a file that another program has open without sharing deletion, as a plain read does there
    // (an editor loading it, a virus scanner): such a reader lets go within moments, so the step
    // is tried again for up to about two seconds rather than the write lost.
    const ULONGLONG start = GetTickCount64();
    BOOL placed = FALSE;
    DWORD code = ERROR_SUCCESS;
    for (DWORD pause = 5;; pause = std::min<DWORD>(pause * 2, 100)) {
        placed = MoveFileExW(temporary, wide(target), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        code = placed ? ERROR_SUCCESS : GetLastError();
        const bool busy = code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED
            || code == ERROR_LOCK_VIOLATION;
        if (placed || !busy || GetTickCount64() - start > 2000)
            break;
        Sleep(pause);
    }
    if (!placed) {
        say(reason, QStringLiteral("cannot put the new file in place: ") + qt_error_string(int(code)));
        discard();
        return Replaced::No;
    }
    return Replaced::Yes;
}

void preferFileErrorsToSignals() {}

} // namespace platform

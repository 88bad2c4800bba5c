// Text files into text boxes, and the two "..." pickers that choose a file, creating it on request.
#include "prefs/preferences_dialog.h"

#include "base/dialogs.h"
#include "base/error_report.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringDecoder>

namespace {

// A text file larger than this is shown only up to this length, so a wrong file cannot exhaust
// memory.
constexpr qint64 kMaxTextFileBytes = qint64(4) * 1024 * 1024;

// Shows the open-file dialog; true with the chosen path and its file name when the user chose one.
bool obtainOpenFileName(const QString& initialFolder, QString& path, QString& title)
{
    const QString chosen = dialogs().openFileName(
        QApplication::activeWindow(), QStringLiteral("Select a File Target"), initialFolder,
        {QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*)")}, QStringLiteral("All Files (*)"));
    if (chosen.isEmpty())
        return false;
    path = chosen;
    title = QFileInfo(chosen).fileName();
    return true;
}

} // namespace

bool readTextForTB(const QString& path, QString* text)
{
    if (!fileExists(path))
        return false;
    // Read without waiting: a named pipe in the file's place must not hang the window.
    QByteArray bytes;
    QString reason;
    switch (platform::readRegularFile(path, kMaxTextFileBytes, &bytes, &reason, platform::Oversize::Cut)) {
    case platform::FileStatus::Ok: break;
    case platform::FileStatus::Missing: return false;
    default:
        reportError(int(ErrorCode::PathFileAccess),
                    errorDescription(ErrorCode::PathFileAccess) + QStringLiteral(": ") + QDir::toNativeSeparators(path)
                        + QStringLiteral(" (") + reason + QLatin1Char(')'),
                    QStringLiteral("LoadFileToTB"), QStringLiteral("Form common"));
        return false;
    }
    // UTF-8 when it is, else one character per byte as older editors wrote it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = utf8.decode(bytes);
    if (utf8.hasError())
        *text = QString::fromLatin1(bytes);
    return true;
}

void LoadFileToTB(QPlainTextEdit* textBox, const QString& path, bool append)
{
    QString text;
    if (!textBox || !readTextForTB(path, &text))
        return;
    textBox->setPlainText(append ? textBox->toPlainText() + text : text);
}

QString fGetDirectory(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : path.left(cut);
}

void selectFileTarget(const QString& currentPath, QString& result)
{
    QString folder;
    if (currentPath.isEmpty())
        folder.clear();
    else if (fileExists(currentPath))
        folder = fGetDirectory(currentPath);
    else if (folderExists(currentPath))
        folder = currentPath;
    else
        folder = platform::folders().programFolder();

    QString path;
    QString title;
    if (obtainOpenFileName(folder, path, title))
        result = path;
}

void PreferencesDialog::pickFile(QLineEdit* field, const char* procedure)
{
    QString result;
    selectFileTarget(field->text(), result);
    if (result.isEmpty())
        return;
    field->setText(result);
    if (fileExists(result))
        return;
    const MessageAnswer answer =
        dialogs().message(QStringLiteral("The file doesn't currently exist, do you want me to create the chosen file, ")
                              + QStringLiteral("   -  are you sure?"),
                          MessageButtons::YesNo, MessageIcon::None, QString());
    if (answer != MessageAnswer::Yes)
        return;
    QFile file(result);
    // Only a new file: one that appeared meanwhile is left as it is.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const bool folderMissing = !QFileInfo(result).absoluteDir().exists();
        reportError(folderMissing ? ErrorCode::PathNotFound : ErrorCode::PathFileAccess, QLatin1String(procedure),
                    QStringLiteral("Form planetPrefs"));
    }
}

void PreferencesDialog::pickOpenFile() { pickFile(txtOpenFile, "btnOpenFile_Click"); }

void PreferencesDialog::pickDefaultEditor() { pickFile(txtDefaultEditor, "btnDefaultEditor_Click"); }

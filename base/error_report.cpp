/*
 * Turns an error number into a sentence and shows it through the replaceable dialogs, so whoever
 * installed its own Dialogs decides where a report goes. The overload that takes a code looks up
 * the standard description and passes it on; the one that takes a number lets the caller add
 * details such as a path. With the Qt dialogs the call returns only after the box is closed.
 */
#include "base/error_report.h"

#include "base/dialogs.h"

QString errorDescription(ErrorCode code)
{
    switch (code) {
    case ErrorCode::InvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case ErrorCode::Overflow: return QStringLiteral("Overflow");
    case ErrorCode::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case ErrorCode::DivisionByZero: return QStringLiteral("Division by zero");
    case ErrorCode::TypeMismatch: return QStringLiteral("Type mismatch");
    case ErrorCode::FileNotFound: return QStringLiteral("File not found");
    case ErrorCode::BadFileMode: return QStringLiteral("Bad file mode");
    case ErrorCode::PermissionDenied: return QStringLiteral("Permission denied");
    case ErrorCode::PathFileAccess: return QStringLiteral("Path/File access error");
    case ErrorCode::PathNotFound: return QStringLiteral("Path not found");
    case ErrorCode::ObjectRequired: return QStringLiteral("Object required");
    case ErrorCode::InvalidPicture: return QStringLiteral("Invalid picture");
    case ErrorCode::InvalidPropertyValue: return QStringLiteral("Invalid property value");
    }
    // Reached by a number cast to ErrorCode that has no case above.
    return QStringLiteral("Application-defined or object-defined error");
}

QString errorReportText(int number, const QString& description, const QString& procedure, const QString& where)
{
    // The three texts go in with one arg call: chained calls would replace a "%3" inside a
    // description, for example in a file path.
    return QStringLiteral("Error %1 (%2) in procedure %3 of %4").arg(number).arg(description, procedure, where);
}

void reportError(int number, const QString& description, const QString& procedure, const QString& where)
{
    dialogs().message(errorReportText(number, description, procedure, where), MessageButtons::Ok, MessageIcon::None,
                      QString());
}

void reportError(ErrorCode code, const QString& procedure, const QString& where)
{
    reportError(int(code), errorDescription(code), procedure, where);
}

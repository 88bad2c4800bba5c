#pragma once
// The common error report: "Error <n> (<description>) in procedure <name> of <kind and module>",
// shown in a message box with only OK.
#include <QString>

// Error numbers the program reports, with their usual descriptions.
enum class ErrorCode : int {
    InvalidCall = 5,
    Overflow = 6,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13,
    FileNotFound = 53,
    BadFileMode = 54,
    PermissionDenied = 70,
    PathFileAccess = 75,
    PathNotFound = 76,
    ObjectRequired = 424,
    InvalidPicture = 481,
    InvalidPropertyValue = 380,
};

QString errorDescription(ErrorCode code);
QString errorReportText(int number, const QString& description, const QString& procedure, const QString& where);

void reportError(int number, const QString& description, const QString& procedure, const QString& where);
void reportError(ErrorCode code, const QString& procedure, const QString& where);

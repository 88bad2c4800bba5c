#pragma once
// Naming the Windows version from the platform id and the major and minor version numbers.
#include <QString>

// Returned when the system cannot say which Windows it is.
QString windowsVersionFailureText();
// The name of that version; empty for an unknown platform id.
QString windowsVersionName(int platformId, int major, int minor);

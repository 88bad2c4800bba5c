#pragma once
// What the theme code found out about the system: whether it can show the classic look, its
// version, and the button-face colour the automatic shade last followed.
#include <QString>

#include <cstdint>

struct ThemeFacts {
    bool classicCapable = false;
    QString windowsVersion;
    std::int32_t lastButtonFaceColour = 0;
};

// The facts of the running program, which its owner hands over with setThemeFacts; a part used
// alone (a test of one window) gets facts of its own.
ThemeFacts& themeFacts();
void setThemeFacts(ThemeFacts* facts);

#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

// The preferences window's tab icons. Each tab has one simple symbol, painted on the
// theme's flat background colour (JPEG has no alpha). The number in a file name is a
// size class of the window; each class has its own square pixel size.
struct TabIconFile {
    QString fileName;  // e.g. "config-icon-dark-834.jpg"
    QString stem;      // which symbol
    QColor background; // the theme's face colour
    int pixels;        // width and height
    bool pressed;      // the sunken variant shown while the mouse button is held
};

// Every icon file the preferences window may load: for each stem and shade, the five
// size classes and the pressed variant.
std::vector<TabIconFile> tabIconFiles();

QImage renderTabIcon(const TabIconFile& file);

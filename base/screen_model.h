#pragma once
// The screen as the widget measured it: its size in pixels and twips, the twips per pixel, the
// size at the last placement, and the orientation that placement found.
#include <QString>
#include <cstdint>

struct ScreenModel {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The size the widget was last placed for; a different size places it again.
    std::int32_t oldWidth = 0;
    std::int32_t oldHeight = 0;
    std::int32_t widthTwips = 0;
    std::int32_t heightTwips = 0;
    std::int32_t twipsPerPixelX = 0;
    std::int32_t twipsPerPixelY = 0;
    QString orientation; // "landscape" or "portrait" once placed
};

// The screen model of the running program, which its owner hands over with setScreenModel; a
// program part used alone (a test of one window) gets a model of its own.
ScreenModel& screenModel();
void setScreenModel(ScreenModel* model);

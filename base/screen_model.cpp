#include "base/screen_model.h"

namespace {
ScreenModel* gModel = nullptr;
}

ScreenModel& screenModel()
{
    static ScreenModel alone;
    return gModel ? *gModel : alone;
}

void setScreenModel(ScreenModel* model) { gModel = model; }

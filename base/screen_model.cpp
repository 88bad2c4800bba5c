/*
 * Keeps a pointer to the handed-over model, which the owner must keep alive.
 */
#include "base/screen_model.h"

#include "base/handed_over.h"

namespace {
HandedOver<ScreenModel> gModel;
}

ScreenModel& screenModel() { return gModel.get(); }

void setScreenModel(ScreenModel* model) { gModel.set(model); }

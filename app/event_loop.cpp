/*
 * Wraps QApplication::exec so that running_ is true during it; gLoop holds the loop that
 * setEventLoop receives.
 */
#include "app/event_loop.h"

#include <QApplication>

namespace {
HandedOver<EventLoop> gLoop;
} // namespace

int EventLoop::exec()
{
    running_ = true;
    const int code = QApplication::exec();
    running_ = false;
    return code;
}

EventLoop& eventLoop() { return gLoop.get(); }

void setEventLoop(EventLoop* loop) { gLoop.set(loop); }

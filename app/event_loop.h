#pragma once
// The program's event loop. The start-up enters it once; a reload runs the start-up again from
// inside it, and parts of the start-up ask whether it already runs.
#include "base/handed_over.h"

class EventLoop {
public:
    bool running() const { return running_; }
    // Runs the loop until the program quits; returns the exit code.
    int exec();
    // Tests run their own event processing and count as a running loop.
    void setRunningForTests(bool running) { running_ = running; }
    // True once the program has been asked to end: the loop is not entered again.
    bool ending() const { return ending_; }
    void setEnding() { ending_ = true; }

private:
    bool running_ = false;
    bool ending_ = false;
};

// The running program's event loop, which its owner hands over with setEventLoop.
EventLoop& eventLoop();
void setEventLoop(EventLoop* loop);

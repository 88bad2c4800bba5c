#pragma once

#include <vector>

// The three event sounds, as samples at kSampleRate in [-1, 1]. Each starts and ends
// at silence, so playback never clicks.
std::vector<double> tillSound(); // gentle rising two-note chime: the help opens
std::vector<double> lockSound(); // short mechanical click and latch: lock or unlock
std::vector<double> tingSound(); // one bright ting: functions on, help closed

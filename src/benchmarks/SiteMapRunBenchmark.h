#pragma once

#include <string>

// The longest the window thread goes without a turn of its event loop during
// the PDF run of a saved 54-meter project whose site map is an A0 plan
// scanned in grey at 300 dpi (9933 × 14043 pixels), in real time, the worst
// of `repeats` runs after one to warm up: its line against the goal of
// 200 ms.
std::string longestBlockLine(int repeats);

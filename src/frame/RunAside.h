#pragma once

#include <functional>

// Runs `work` on a thread of its own and, until it ends, calls `turn` on the
// calling thread every 10 ms: a step that cannot be cut into parts (a large
// picture read, a library loaded) lets the windows live while it runs, the
// turn being the run's Progress::keepAlive.  Returns once `work` has ended;
// what it throws is thrown here.  One work at a time: the caller waits for it.
void runAside(const std::function<void()>& work, const std::function<void()>& turn);

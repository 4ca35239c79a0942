#pragma once

// Waiting for what comes from outside the test's own code: a window manager,
// another process, a thread of the program.  The event loop keeps turning
// while the test waits, and a wait that runs out says what it waited for.
// The bound only guards against a fault (the thing never comes): it is no
// measurement, and generous, so that a busy machine does not trip it.

#include <gtest/gtest.h>
#include <QString>

#include <functional>
#include <string>

inline constexpr int kWaitBoundMs = 30000;

// Handles events until `done` holds.  Fails, naming `what`, once the bound
// has run out: ASSERT_TRUE(waitUntil(...)) or EXPECT_TRUE(...) print it.
::testing::AssertionResult waitUntil(const std::function<bool()>& done, const std::string& what,
                                     int boundMs = kWaitBoundMs);

// Handles events until `read` has given the same value `rounds` times in a
// row, with events handled between two reads (a window manager that places,
// frames or restacks a window in a few steps, one round trip each).  Fails,
// naming `what` and the last value read, once the bound has run out.
::testing::AssertionResult waitUntilSteady(const std::function<QString()>& read,
                                           const std::string& what, int rounds = 5,
                                           int boundMs = kWaitBoundMs);

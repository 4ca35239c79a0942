#pragma once

#include <functional>

// Ends the program at once, after closing its database connections cleanly:
// no window is unloaded and no further event runs.  Tests put their own
// handler in its place.
void endProgram();
void setProgramEndHandler(std::function<void()> handler);

#pragma once

#include <functional>

// Ends the program at once, without any window's close handling: the
// databases are closed first, then the process leaves its event loops.
void TerminarPrograma();

// What ends the process after the databases are closed; tests put an observer
// in its place.  Returns the previous one (an empty function means the real end).
std::function<void()> setProgramEndAction(std::function<void()> action);

/*
 * Ends the process, or calls the replacement handler if one is set, in which case endProgram
 * returns to its caller.
 */
#include "frame/ProgramEnd.h"

#include "frame/AppState.h"

#include <unistd.h>
#include <cstdio>

namespace {
std::function<void()>& endHandler() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void setProgramEndHandler(std::function<void()> handler) { endHandler() = std::move(handler); }

void endProgram() {
  if (endHandler()) {
    endHandler()();
    return;
  }
  closeDatabases();
  // _exit skips the usual flushing of stdio buffers.
  std::fflush(nullptr);
  ::_exit(0);
}

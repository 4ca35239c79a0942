#include "ProgramEnd.h"

#include "AppState.h"

#include <QCoreApplication>

namespace {
std::function<void()>& endAction() {
  static std::function<void()> action;
  return action;
}
}  // namespace

std::function<void()> setProgramEndAction(std::function<void()> action) {
  std::function<void()> previous = std::move(endAction());
  endAction() = std::move(action);
  return previous;
}

void TerminarPrograma() {
  ConexionRemota().close();
  ConexionPelmor().close();
  ConexionLocal().close();
  if (endAction()) {
    endAction()();
    return;
  }
  // Leaves every running event loop: main() then returns without closing
  // any window first.
  QCoreApplication::exit(0);
}

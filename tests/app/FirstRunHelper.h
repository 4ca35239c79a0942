#pragma once

#include "app/frmConfigura.h"
#include "frame/ProgramEnd.h"
#include "platform/FormInstance.h"
#include "support/Controls.h"

#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <optional>

// Stands in for the end of the program while it lives: the first-run window
// closes instead, and the test sees how often the program would have ended.
// The disks searched are the given folders.
class InterceptedEnd {
 public:
  explicit InterceptedEnd(const QStringList& roots = {}) {
    setSearchRoots(roots);
    forgetProgramEnd();
    setProgramEndHandler([this] { ++ends; });
  }
  ~InterceptedEnd() {
    setProgramEndHandler({});
    forgetProgramEnd();
    setSearchRoots(std::nullopt);
  }
  int ends = 0;
};

// Presses "Aceptar" of the first-run window once it runs its own loop.
inline void pressAceptarWhenShown() {
  QTimer::singleShot(0, [] {
    if (frmConfigura* w = FormInstance<frmConfigura>::ifLoaded())
      if (auto* button = control<QPushButton>(w, "Command1")) button->click();
  });
}

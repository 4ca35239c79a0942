#pragma once

#include "platform/AppError.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// What the main window's load learns from the remote notice database.
struct RemoteNotice {
  bool answered = false;            // the maker's web host answered
  QString Missatge;                 // notice text, blanks trimmed
  int16_t Actualitzacio = 0;        // 1: the notice announces an update
  int16_t Obligatoria = 0;          // 1: that update is mandatory
  double VersionRemota = 0;         // remote version × 1000
  double VersionLocal = 0;          // this program's version × 1000, set with VersionRemota
  std::optional<AppError> failure;  // the last failure of the remote read
};

// Checks the maker's web host and reads the notice and the version from the
// remote database (the connection is opened and closed here).  Without an
// answer from the host, the result says so and holds the reset values.
RemoteNotice LeerAvisoRemoto();

// The maker's web host (a setting of the online services), or an empty text.
QString HostWebFabricante();

// Tests feed the main window's load with their own answers.
void setRemoteNoticeSource(std::function<RemoteNotice()> source);

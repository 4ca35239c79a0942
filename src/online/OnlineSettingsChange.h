#pragma once

#include "online/OnlineSettings.h"
#include "online/RemoteRoutes.h"
#include "platform/AppError.h"

#include <QString>
#include <functional>
#include <optional>

// The settings tool's changes to the online settings file, each made whole
// or not at all: on a private copy beside the file (its owner's alone), read
// back by the start's own reader (readOnlineSettings and readRemoteRoutes),
// and put in the file's place in one rename, once it is on the disk, only
// when the start would take it.

// Whether there is a settings file to change: a missing or empty file is none.
bool onlineSettingsFileExists(const QString& path);

// What the start reads from a changed copy, for the caller to compare with
// what it meant to write: a failure to refuse the change with, or nothing.
using OnlineSettingsCheck =
    std::function<std::optional<AppError>(const OnlineSettings&, const RemoteRoutesRead&)>;

// A change refused: the failure the start would show with it (startFails),
// or the one of the caller's check.
struct OnlineSettingsRefusal {
  AppError failure;
  bool startFails = false;
};

// Makes `change` on a copy of the file and puts the copy in its place when
// the start reads it without a failure and `check` (when given) finds what
// was meant.  Gives what refused the change (the file then stays as it
// was).  Throws, having written nothing, on a file that is missing or that
// others may read or write (checked before anything is written); and, the
// file as it was, when the copy cannot be written (a full disk).
std::optional<OnlineSettingsRefusal> changeOnlineSettings(
    const QString& path, const std::function<void(const QString& copy)>& change,
    const OnlineSettingsCheck& check = {});

// A file for this machine alone (writeDefaultOnlineSettings) where there is
// none (missing or empty); false when a file exists and is kept.  A failure
// leaves nothing behind.
bool initOnlineSettings(const QString& path);

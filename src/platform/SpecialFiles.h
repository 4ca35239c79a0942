#pragma once

#include <QString>

// Where the program reads a file, something that is there but is no regular
// file (a pipe, a device, a socket) is never opened: a pipe may never
// answer, a device never end.  A symbolic link counts as what it points to.

// What stands at `path` when it is neither a regular file nor a folder, in a
// few words ("una tubería (FIFO)", "un dispositivo", "un socket"); empty for
// a regular file, a folder, or nothing at all.
QString specialFileKind(const QString& path);

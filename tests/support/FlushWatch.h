#pragma once

// A program run under the flush watch (tests/platform/probe/FlushWatch.cpp,
// preloaded): every flush it makes is logged, and the flushes of files under
// a folder can be made to fail, as on a disk that gives out.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The environment that preloads the watch `library`, logging to `logFile`;
// with `failUnder`, the flushes of files under that folder fail.
QProcessEnvironment flushWatchEnvironment(const QString& library, const QString& logFile,
                                          const QString& failUnder = QString());

// The watch's log, a line per flush.
QStringList flushWatchLog(const QString& logFile);

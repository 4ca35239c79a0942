/*
 * Prepares the environment for a child program that runs with the flush watch preloaded, and reads
 * back the log it leaves.
 */
#include "support/FlushWatch.h"

#include <QFile>

QProcessEnvironment flushWatchEnvironment(const QString& library, const QString& logFile,
                                          const QString& failUnder) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LD_PRELOAD"), library);
  // The library comes before the sanitizers' runtime in the preload order.
  const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
  // Options already set stay in front, joined by a colon, so the ones added here come last.
  env.insert(QStringLiteral("ASAN_OPTIONS"),
             (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                 QStringLiteral("verify_asan_link_order=0:detect_leaks=0"));
  env.insert(QStringLiteral("FLUSH_WATCH_LOG"), logFile);
  // The slash ends the folder's name: "/tmp/a/" is no prefix of "/tmp/ab/x".
  if (!failUnder.isEmpty())
    env.insert(QStringLiteral("FLUSH_WATCH_FAIL"), failUnder + QLatin1Char('/'));
  return env;
}

QStringList flushWatchLog(const QString& logFile) {
  QFile file(logFile);
  // A log that can't be opened gives an empty list, the same as no flushes.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

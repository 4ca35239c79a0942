/*
 * Writes default online settings under the temp folder; elsewhere it silently does nothing.
 */
#include "support/TestOnlineSettings.h"

#include "online/OnlineSettings.h"

#include <QDir>

// The added slash keeps /tmpfoo from matching /tmp.
void writeTestOnlineSettings() {
  if (onlineSettingsPath().startsWith(QDir::tempPath() + QLatin1Char('/')))
    writeDefaultOnlineSettings(onlineSettingsPath(), true);
}

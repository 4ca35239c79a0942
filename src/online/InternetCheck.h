#pragma once

#include <QString>

// The address the check connects to: "http://" in front of Url unless it
// already begins with it (in any letter case).
QString checkedAddress(const QString& Url);

// True when the address's host accepts a connection (port 80 unless the
// address names another) within a few seconds.  Never fails, shows nothing.
bool HayConexionInternet(const QString& Url);

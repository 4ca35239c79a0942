#pragma once

#include <QString>

#include <optional>

// Asks for the certificate store's password in a password dialog (the text
// names the token); none when the user cancels.
std::optional<QString> askStorePassword(const QString& token);

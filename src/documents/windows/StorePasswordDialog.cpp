/*
 * Prompts with hidden characters and returns the text as typed; an accepted blank gives an empty
 * string, distinct from a cancel's nullopt.
 */
#include "documents/windows/StorePasswordDialog.h"

#include <QInputDialog>
#include <QLineEdit>

std::optional<QString> askStorePassword(const QString& token) {
  bool ok = false;
  const QString text = QInputDialog::getText(
      nullptr, QStringLiteral("Certificado Digital"),
      QStringLiteral("Contraseña del almacén de certificados (%1):").arg(token),
      QLineEdit::Password, QString(), &ok);
  if (!ok) return std::nullopt;
  return text;
}

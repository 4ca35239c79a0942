/*
 * Builds failures that carry a number and a text, converts other exceptions into them and words
 * them for the user.
 */
#include "platform/AppError.h"

// what_ reads the members, not the moved-from parameters, so it must stay declared after number_
// and description_.
AppError::AppError(long number, QString description, QString source)
    : number_(number),
      description_(std::move(description)),
      source_(std::move(source)),
      what_(QString("%1, %2").arg(number_).arg(description_).toStdString()) {}

AppError AppError::from(const std::exception& e) {
  // An AppError keeps its own number and source; another exception becomes number 5 with an empty
  // source.
  if (auto appError = dynamic_cast<const AppError*>(&e)) return *appError;
  return AppError(ErrorNumber::InvalidCall, QString::fromLocal8Bit(e.what()));
}

QString standardErrorText(const AppError& error) {
  return QStringLiteral("Se ha producido el siguiente error:\n%1, %2")
      .arg(error.number())
      .arg(error.description());
}

AppError invalidUseOfNull(const QString& detail, const QString& source) {
  QString description = QStringLiteral("Uso no válido de Null");
  if (!detail.isEmpty()) description += QStringLiteral(" (%1)").arg(detail);
  return AppError(ErrorNumber::InvalidUseOfNull, description, source);
}

// Returns a reference to the argument itself, so a result taken from a temporary must not be kept
// beyond that expression.
const QVariant& notNull(const QVariant& value, const QString& detail) {
  if (value.isNull()) throw invalidUseOfNull(detail);
  return value;
}

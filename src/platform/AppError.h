#pragma once

#include <QString>
#include <QVariant>
#include <exception>
#include <string>

// A failure as the program reports it: a number, a description and the
// routine where it arose.  Routines that stop at their first failure throw
// it to their caller; windows catch it and show it in the standard box.
class AppError : public std::exception {
 public:
  AppError(long number, QString description, QString source = QString());

  long number() const { return number_; }
  const QString& description() const { return description_; }
  const QString& source() const { return source_; }
  const char* what() const noexcept override { return what_.c_str(); }

  // Any exception turned into a failure with a number and a description.
  static AppError from(const std::exception& e);

 private:
  long number_;
  QString description_;
  QString source_;
  std::string what_;
};

// Well-known failure numbers, as users know them from the boxes.
namespace ErrorNumber {
constexpr long Overflow = 6;           // "Desbordamiento"
constexpr long TypeMismatch = 13;      // "No coinciden los tipos"
constexpr long FileNotFound = 53;      // "No se ha encontrado el archivo"
constexpr long PathNotFound = 76;      // "No se ha encontrado la ruta de acceso"
constexpr long DiskFull = 61;          // "Disco lleno"
constexpr long FileAccess = 75;        // "Error de acceso a la ruta o el archivo"
constexpr long InvalidCall = 5;        // "Llamada a procedimiento o argumento no válidos"
constexpr long InvalidUseOfNull = 94;  // "Uso no válido de Null"
constexpr long Database = 1001;        // the program's own: a database file or statement failed
}  // namespace ErrorNumber

// The failure of a Null read where a value is needed (94, "Uso no válido de
// Null"); `detail`, when given, follows in brackets.
AppError invalidUseOfNull(const QString& detail = QString(), const QString& source = QString());

// The value, or the failure above when it is Null.
const QVariant& notNull(const QVariant& value, const QString& detail = QString());

// "Se ha producido el siguiente error:", a line break, number, ", ", description.
QString standardErrorText(const AppError& error);

/*
 * Adds a text comparison to SQLite that ignores case beyond ASCII. registerTextSearch binds
 * containsText to the connection, SQLite calls it for the rows a query tests, and it hands both
 * texts to containsFolded. Code outside SQL reaches the same folding through foldedForSearch, so
 * both routes agree on what matches.
 */
#include "records/TextSearch.h"

#include "platform/AppError.h"
#include "platform/Database.h"

#include <sqlite3.h>
#include <QSqlDriver>

namespace {
// Composing first makes "n" plus a combining tilde the same character as "ñ"; case folding then
// brings "Ñ" to it too.
QString folded(const QString& text) {
  return text.normalized(QString::NormalizationForm_C).toCaseFolded();
}

void containsText(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL ||
      sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  // The length is asked after the text, because sqlite3_value_text may convert the value and the
  // byte count must fit the converted form.
  const int textBytes = sqlite3_value_bytes(argv[0]);
  const auto* typed = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
  const int typedBytes = sqlite3_value_bytes(argv[1]);
  const bool found =
      containsFolded(QString::fromUtf8(text, textBytes), QString::fromUtf8(typed, typedBytes));
  sqlite3_result_int(context, found ? 1 : 0);
}
}  // namespace

bool containsFolded(const QString& text, const QString& typed) {
  return folded(text).contains(folded(typed));
}

QString foldedForSearch(const QString& text) { return folded(text); }

void registerTextSearch(Connection& connection) {
  const QVariant handle = connection.database().driver()->handle();
  sqlite3* db = nullptr;
  // The type name is checked before the cast, since constData is read as a stored sqlite3 pointer.
  if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
    db = *static_cast<sqlite3* const*>(handle.constData());
  if (db == nullptr)
    throw AppError(ErrorNumber::Database,
                   QStringLiteral("La base de datos no permite la búsqueda de texto."),
                   connection.name());
  const int result =
      sqlite3_create_function_v2(db, "contiene_texto", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                 nullptr, &containsText, nullptr, nullptr, nullptr);
  if (result != SQLITE_OK)
    throw AppError(ErrorNumber::Database, QString::fromUtf8(sqlite3_errstr(result)),
                   connection.name());
}

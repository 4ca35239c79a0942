/*
 * Finds a column's place from its name and reads the value there, the typed readers turning Null
 * into a default. ResultColumns looks a name up first as spelt, then case-folded, and the place
 * indexes the row's own values. Readers by name go through Row::at, which throws when there is no
 * such place; those by index give an empty result instead.
 */
#include "platform/Rows.h"

#include "platform/AppError.h"

ResultColumns::ResultColumns(const QStringList& names) {
  names_.reserve(std::size_t(names.size()));
  for (int i = 0; i < names.size(); ++i) {
    names_.push_back(names[i]);
    // With the names Id, Dni and DNI, the folded "dni" keeps place 1, and the spelling DNI also
    // leads to 1, not 2.
    const QString folded = names_.back().toCaseFolded();
    if (!places_.contains(folded)) places_.insert(folded, i);  // the first of two alike
    spelt_.insert(names_.back(), places_.value(folded));
  }
}

int ResultColumns::indexOf(const QString& name) const {
  const auto spelt = spelt_.constFind(name);
  if (spelt != spelt_.constEnd()) return *spelt;
  return places_.value(name.toCaseFolded(), -1);
}

QString Row::columnName(int index) const {
  return columns_ && index >= 0 && index < columns_->count() ? columns_->name(index) : QString();
}

// The reference points into this row's values, so it must not outlive the row.
const QVariant& Row::at(const QString& name) const {
  const int index = indexOf(name);
  if (index < 0 || index >= columnCount())
    throw AppError(3265, QStringLiteral("No se encontró el elemento en la colección que "
                                        "corresponde con el nombre solicitado: %1")
                             .arg(name));
  return values_[std::size_t(index)];
}

QVariant Row::value(const QString& name) const { return at(name); }

QVariant Row::value(int index) const {
  return index >= 0 && index < columnCount() ? values_[std::size_t(index)] : QVariant();
}

QString Row::text(const QString& name) const {
  const QVariant& v = at(name);
  return v.isNull() ? QString() : v.toString();
}

double Row::number(const QString& name) const {
  const QVariant& v = at(name);
  return v.isNull() ? 0.0 : v.toDouble();
}

int Row::whole(const QString& name) const {
  const QVariant& v = at(name);
  return v.isNull() ? 0 : v.toInt();
}

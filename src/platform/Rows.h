#pragma once

// The rows a query gives: plain values read by column name, without the
// connection or Qt SQL, so that the windows can take them from the engines.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class Connection;

// The column names of one result, shared by all its rows, with the place of
// each name found without regard to letter case (the first of two alike).
class ResultColumns {
 public:
  // The names in the result's column order.
  explicit ResultColumns(const QStringList& names);
  int count() const { return int(names_.size()); }
  const QString& name(int index) const { return names_[std::size_t(index)]; }
  int indexOf(const QString& name) const;

 private:
  std::vector<QString> names_;
  QHash<QString, int> places_;  // case-folded name -> first place
  // Each name as the result spells it -> the place of its case-folded name:
  // a name read as spelt is found without folding it.
  QHash<QString, int> spelt_;
};

// One row of a result, read by column name without regard to letter case.
class Row {
 public:
  Row() = default;
  Row(std::shared_ptr<const ResultColumns> columns, std::vector<QVariant> values)
      : columns_(std::move(columns)), values_(std::move(values)) {}

  int columnCount() const { return int(values_.size()); }
  QString columnName(int index) const;
  bool hasColumn(const QString& name) const { return indexOf(name) >= 0; }

  // The raw value; a missing column fails.
  QVariant value(const QString& name) const;
  QVariant value(int index) const;
  bool isNull(const QString& name) const { return value(name).isNull(); }

  // A Null column reads as an empty text.
  QString text(const QString& name) const;
  double number(const QString& name) const;  // Null reads as 0
  int whole(const QString& name) const;      // Null reads as 0

 private:
  int indexOf(const QString& name) const { return columns_ ? columns_->indexOf(name) : -1; }
  const QVariant& at(const QString& name) const;
  std::shared_ptr<const ResultColumns> columns_;
  std::vector<QVariant> values_;
};

using Rows = std::vector<Row>;

// One row of a query read as texts (Connection::readTexts), valid while it is
// handed over: each column's value as the UTF-8 bytes of its text (a number
// as QVariant's text of it); a Null column has no text.
class TextRow {
 public:
  int columnCount() const { return int(cells_.size()); }
  bool isNull(int column) const { return cells_[std::size_t(column)].null; }
  QByteArrayView utf8(int column) const {
    const Cell& cell = cells_[std::size_t(column)];
    return QByteArrayView(cell.data, cell.size);
  }

 private:
  friend class Connection;
  struct Cell {
    const char* data = nullptr;
    qsizetype size = 0;
    bool null = true;
  };
  std::vector<Cell> cells_;
  std::vector<QByteArray> made_;  // texts made for this row
  // Room for each column's whole number written as text, kNumberRoom
  // characters a column.
  static constexpr std::size_t kNumberRoom = 24;
  std::vector<char> numbers_;
};
using TextRowHandler = std::function<void(const TextRow&)>;

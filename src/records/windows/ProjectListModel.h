#pragma once

#include "platform/Database.h"

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <vector>

// The rows of a project list as read from the database, held in memory: each
// row's nine cell texts (number, kind, label, owner, site address) and its
// owner's name folded for the search, and which of them the search leaves
// shown, in their order.  The columns come with the rows: before the first
// rows are taken, and after a forget, there are none.
class ProjectListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kColumnCount = 9;

  explicit ProjectListModel(QObject* parent = nullptr);

  // Takes a query's rows in place of those held, every one shown.  Column 1
  // is the first field as it stands; a later field without a value or blank
  // after trimming shows " "; the second field shows "S" when it is 1 and
  // "R" otherwise; others show their text as stored.  A row of fewer fields
  // leaves its last cells empty.
  void take(const Rows& rows);
  // Lets go the rows held, and the columns with them.
  void forget();
  // Whether rows have been taken since the last forget (maybe none).
  bool holdsRows() const { return taken_; }

  // Shows the rows whose owner holds the text, already folded as the search
  // folds it, in their order.  True when the rows shown changed.
  bool showOwnersHolding(const QString& foldedText);

  // A cell of the row shown at `row`; its text changed in place.
  QString cell(int row, int column) const;
  void setCell(int row, int column, const QString& text);

  // The width of a column, in twips.
  static int widthTwips(int column);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  struct Project {
    std::array<QString, kColumnCount> cells;
    QString foldedOwner;
  };

  std::vector<Project> projects_;
  std::vector<int> shown_;  // indexes into projects_
  bool taken_ = false;
};

#pragma once

#include "platform/Rows.h"

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The rows of a project list as read from the database, held in memory: each
// row's nine cell texts (number, kind, label, owner, site address) as UTF-8
// bytes in one block, made into texts only when shown; its owner's name
// folded for the search (folded at the first search of a text); and which
// rows the search leaves shown, in their order.  The columns come with the
// rows: before the first rows are taken, and after a forget, there are none.
// The memory that held the rows of a list that is gone (emptied, its size
// kept) is taken by the next list made: a list of many thousand projects is
// then read into memory already in use instead of into new pages.
class ProjectListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kColumnCount = 9;

  explicit ProjectListModel(QObject* parent = nullptr);
  ~ProjectListModel() override;

  // Takes a query's rows in place of those held, every one shown: `read`
  // hands each row, as it is read, to the handler it is given.  Column 1
  // is the first field as it stands; a later field without a value or blank
  // after trimming shows " "; the second field shows "S" when it is 1 and
  // "R" otherwise; others show their text as stored.  A row of fewer fields
  // leaves its last cells empty.  When `read` fails, the model is left as
  // after a forget and the failure goes on.
  void take(const std::function<void(const TextRowHandler&)>& read);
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
  // Where a cell's bytes lie in texts_.
  struct Span {
    std::uint32_t start = 0;
    std::uint32_t size = 0;
  };
  struct Project {
    std::array<Span, kColumnCount> cells;
    Span owner;  // the owner's name as read (for the search)
  };

  // The emptied containers of the last list let go, for the next one.
  struct Room {
    std::string texts;
    std::vector<Project> projects;
    std::vector<int> shown;
  };
  static Room& spareRoom();
  void swapRoom(Room& room);

  void add(const TextRow& row);
  void clear();
  Span stored(QByteArrayView bytes);
  QByteArrayView bytes(Span span) const;
  const Project& shownProject(int row) const;

  std::string texts_;
  std::vector<Project> projects_;
  std::vector<QString> foldedOwners_;  // filled at the first search of a text
  std::vector<int> shown_;             // indexes into projects_
  bool taken_ = false;
};

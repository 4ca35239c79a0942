#include "records/windows/ProjectListModel.h"

#include "records/TextSearch.h"

#include <algorithm>
#include <iterator>

namespace {
struct Column {
  const char* header;
  int widthTwips;
  Qt::Alignment alignment;
};

const Column kColumns[] = {
    {"ID", 600, Qt::AlignLeft},         {"Tipo", 500, Qt::AlignHCenter},
    {"Etiqueta", 1500, Qt::AlignLeft},  {"Cliente", 3000, Qt::AlignLeft},
    {"Dirección", 3000, Qt::AlignLeft}, {"Núm", 600, Qt::AlignRight},
    {"Piso", 600, Qt::AlignRight},      {"Puerta", 600, Qt::AlignRight},
    {"Población", 2500, Qt::AlignLeft},
};
static_assert(std::size(kColumns) == ProjectListModel::kColumnCount);

QString cellText(int field, const QVariant& value) {
  if (value.isNull() || value.toString().trimmed().isEmpty()) return QStringLiteral(" ");
  if (field == 1) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && number == 1 ? QStringLiteral("S") : QStringLiteral("R");
  }
  return value.toString();
}

// A column's header text and the alignment of its header and cells, made
// once for all rows.
struct ColumnLook {
  QVariant header;
  QVariant alignment;
};

const ColumnLook& columnLook(int column) {
  static const std::array<ColumnLook, ProjectListModel::kColumnCount> looks = [] {
    std::array<ColumnLook, ProjectListModel::kColumnCount> made;
    for (int i = 0; i < ProjectListModel::kColumnCount; ++i)
      made[std::size_t(i)] = {QString::fromUtf8(kColumns[i].header),
                              QVariant::fromValue(kColumns[i].alignment | Qt::AlignVCenter)};
    return made;
  }();
  return looks[std::size_t(column)];
}
}  // namespace

ProjectListModel::ProjectListModel(QObject* parent) : QAbstractTableModel(parent) {}

void ProjectListModel::take(const Rows& rows) {
  beginResetModel();
  projects_.clear();
  projects_.reserve(rows.size());
  for (const Row& row : rows) {
    Project p;
    const int fields = std::min(row.columnCount(), kColumnCount);
    if (fields > 0) p.cells[0] = row.value(0).toString();
    for (int f = 1; f < fields; ++f) p.cells[std::size_t(f)] = cellText(f, row.value(f));
    // The fourth field is the owner's name; one without a value is searched
    // as an empty name.
    p.foldedOwner = foldedForSearch(row.columnCount() > 3 ? row.value(3).toString() : QString());
    projects_.push_back(std::move(p));
  }
  shown_.resize(projects_.size());
  for (std::size_t i = 0; i < shown_.size(); ++i) shown_[i] = int(i);
  taken_ = true;
  endResetModel();
}

void ProjectListModel::forget() {
  beginResetModel();
  projects_.clear();
  shown_.clear();
  taken_ = false;
  endResetModel();
}

bool ProjectListModel::showOwnersHolding(const QString& foldedText) {
  std::vector<int> shown;
  shown.reserve(projects_.size());
  for (std::size_t i = 0; i < projects_.size(); ++i)
    if (projects_[i].foldedOwner.contains(foldedText)) shown.push_back(int(i));
  if (shown == shown_) return false;
  beginResetModel();
  shown_ = std::move(shown);
  endResetModel();
  return true;
}

QString ProjectListModel::cell(int row, int column) const {
  return projects_[std::size_t(shown_[std::size_t(row)])].cells[std::size_t(column)];
}

void ProjectListModel::setCell(int row, int column, const QString& text) {
  projects_[std::size_t(shown_[std::size_t(row)])].cells[std::size_t(column)] = text;
  const QModelIndex changed = index(row, column);
  emit dataChanged(changed, changed, {Qt::DisplayRole});
}

int ProjectListModel::widthTwips(int column) { return kColumns[column].widthTwips; }

int ProjectListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(shown_.size());
}

int ProjectListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !taken_ ? 0 : kColumnCount;
}

QVariant ProjectListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
    return QVariant();
  if (role == Qt::DisplayRole) return cell(index.row(), index.column());
  if (role == Qt::TextAlignmentRole) return columnLook(index.column()).alignment;
  return QVariant();
}

QVariant ProjectListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return QVariant();
  if (role == Qt::DisplayRole) return columnLook(section).header;
  if (role == Qt::TextAlignmentRole) return columnLook(section).alignment;
  return QVariant();
}

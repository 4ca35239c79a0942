/*
 * Holds a project list as spans into one UTF-8 byte block and serves it to Qt's table views. Rows
 * enter through take, which appends their bytes to texts_ and their offsets to projects_. Reading
 * a cell goes the other way: shown_ turns the view's row into an index in projects_, whose span
 * leads to the bytes. A search rewrites shown_ alone and leaves the stored rows untouched. The
 * emptied containers pass from one model to the next through a static room that has no lock, so
 * models must be made and destroyed on one thread.
 */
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
// The array takes its size from its entries, so adding a column here without raising kColumnCount
// stops the build.
static_assert(std::size(kColumns) == ProjectListModel::kColumnCount);

// Whether a text is empty or blank after trimming.
bool blank(QByteArrayView bytes) {
  // Plain ASCII is settled byte by byte without making a QString. Only when every ASCII byte is
  // white space and other bytes occur, as with a no-break space (C2 A0), is the text decoded,
  // because trimmed() also knows the Unicode blanks. Empty input counts as blank.
  bool onlyAscii = true;
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80)
      onlyAscii = false;
    else if (u != ' ' && (u < '\t' || u > '\r'))
      return false;
  }
  return onlyAscii || QString::fromUtf8(bytes).trimmed().isEmpty();
}

// Room made at once for a list's rows, most lists being shorter.
constexpr std::size_t kRowsReserved = 4096;

const QByteArrayView kBlank(" ");
const QByteArrayView kSimple("S");
const QByteArrayView kRenovation("R");

// The bytes a later field's cell shows.
QByteArrayView cellBytes(int field, const TextRow& row) {
  if (row.isNull(field) || blank(row.utf8(field))) return kBlank;
  if (field == 1) {
    const QByteArrayView kind = row.utf8(field);
    // One-character kinds are settled without parsing. Longer ones are read as numbers: "1.0"
    // gives S, while "10" or a text that is no number gives R.
    if (kind.size() == 1) return kind[0] == '1' ? kSimple : kRenovation;
    bool ok = false;
    const double number =
        QByteArray::fromRawData(row.utf8(field).data(), row.utf8(field).size()).toDouble(&ok);
    return ok && number == 1 ? kSimple : kRenovation;
  }
  return row.utf8(field);
}

// A column's header text and the alignment of its header and cells, made
// once for all rows.
struct ColumnLook {
  QVariant header;
  QVariant alignment;
};

const ColumnLook& columnLook(int column) {
  // Built at the first call, then shared by every model.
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

ProjectListModel::ProjectListModel(QObject* parent) : QAbstractTableModel(parent) {
  // Leaves this model's own empty containers in the spare room, so a second model made while this
  // one lives finds no memory to take over.
  swapRoom(spareRoom());
}

ProjectListModel::~ProjectListModel() {
  // Must come before the swap: the next model takes the room as it is and would start with these
  // rows in it.
  clear();
  Room& spare = spareRoom();
  // Two lists alive at once: the larger room is kept.
  if (spare.texts.capacity() < texts_.capacity()) swapRoom(spare);
}

ProjectListModel::Room& ProjectListModel::spareRoom() {
  static Room room;
  return room;
}

void ProjectListModel::swapRoom(Room& room) {
  texts_.swap(room.texts);
  projects_.swap(room.projects);
  shown_.swap(room.shown);
}

void ProjectListModel::clear() {
  texts_.clear();
  projects_.clear();
  // showOwnersHolding compares only counts, so names left here would be searched for a new list of
  // the same length.
  foldedOwners_.clear();
  shown_.clear();
  taken_ = false;
}

// Offsets, unlike pointers, stay right when the block grows and moves. With 10 bytes held, storing
// "Ana" gives start 10 and size 3. Both are 32 bits wide, so the block must stay under 4 GiB.
ProjectListModel::Span ProjectListModel::stored(QByteArrayView bytes) {
  const Span span{std::uint32_t(texts_.size()), std::uint32_t(bytes.size())};
  texts_.append(bytes.data(), std::size_t(bytes.size()));
  return span;
}

// The view is good only until the next stored call, which may move the block.
QByteArrayView ProjectListModel::bytes(Span span) const {
  return QByteArrayView(texts_.data() + span.start, span.size);
}

// The owner shares the span of cell 3 when that cell shows the name unchanged. When the cell shows
// " " in place of a blank name, the bytes as read are stored separately for the search.
void ProjectListModel::add(const TextRow& row) {
  Project p;
  // Fields past the ninth are ignored.
  const int fields = std::min(row.columnCount(), kColumnCount);
  if (fields > 0) p.cells[0] = stored(row.utf8(0));
  for (int f = 1; f < fields; ++f) p.cells[std::size_t(f)] = stored(cellBytes(f, row));
  // The fourth field is the owner's name; one without a value is searched
  // as an empty name.
  if (fields > 3 && !row.isNull(3))
    p.owner = bytes(p.cells[3]) == row.utf8(3) ? p.cells[3] : stored(row.utf8(3));
  projects_.push_back(p);
}

void ProjectListModel::take(const std::function<void(const TextRowHandler&)>& read) {
  beginResetModel();
  clear();
  projects_.reserve(kRowsReserved);
  // The reset has already begun, so a failure must still end it before going on, or the views
  // would stay in the middle of a reset.
  try {
    read([this](const TextRow& row) { add(row); });
  } catch (...) {
    clear();
    endResetModel();
    throw;
  }
  // Every row shown in reading order: three rows give 0, 1, 2.
  shown_.resize(projects_.size());
  for (std::size_t i = 0; i < shown_.size(); ++i) shown_[i] = int(i);
  // Set before the reset ends, because views then ask for columnCount, which is 0 until this is
  // true.
  taken_ = true;
  endResetModel();
}

void ProjectListModel::forget() {
  beginResetModel();
  clear();
  endResetModel();
}

bool ProjectListModel::showOwnersHolding(const QString& foldedText) {
  // Every row shown (they are always in their order): nothing changes.
  if (foldedText.isEmpty() && shown_.size() == projects_.size()) return false;
  std::vector<int> shown;
  shown.reserve(projects_.size());
  if (foldedText.isEmpty()) {
    for (std::size_t i = 0; i < projects_.size(); ++i) shown.push_back(int(i));
  } else {
    // Differing counts mean the names are not folded yet. setCell changes neither the number of
    // rows nor an owner's span, so the folded names stay valid after it.
    if (foldedOwners_.size() != projects_.size()) {
      foldedOwners_.clear();
      foldedOwners_.reserve(projects_.size());
      for (const Project& p : projects_)
        foldedOwners_.push_back(foldedForSearch(QString::fromUtf8(bytes(p.owner))));
    }
    for (std::size_t i = 0; i < projects_.size(); ++i)
      if (foldedOwners_[i].contains(foldedText)) shown.push_back(int(i));
  }
  // Comparing before the reset spares the views one that would cost them their selection for
  // nothing.
  if (shown == shown_) return false;
  beginResetModel();
  shown_ = std::move(shown);
  endResetModel();
  return true;
}

const ProjectListModel::Project& ProjectListModel::shownProject(int row) const {
  // Not range checked: cell and setCell need a row below rowCount().
  return projects_[std::size_t(shown_[std::size_t(row)])];
}

QString ProjectListModel::cell(int row, int column) const {
  return QString::fromUtf8(bytes(shownProject(row).cells[std::size_t(column)]));
}

void ProjectListModel::setCell(int row, int column, const QString& text) {
  // The new bytes go to the end of the block and the old ones stay there unused until clear. The
  // owner's span is not touched, so the search still goes by the name as read.
  const Span span = stored(text.toUtf8());
  projects_[std::size_t(shown_[std::size_t(row)])].cells[std::size_t(column)] = span;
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
  // A valid index has no negative row or column, so the upper bounds are enough.
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
    return QVariant();
  if (role == Qt::DisplayRole) return cell(index.row(), index.column());
  if (role == Qt::TextAlignmentRole) return columnLook(index.column()).alignment;
  return QVariant();
}

QVariant ProjectListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // columnCount() is 0 while no rows are taken, so the headings vanish together with the columns.
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return QVariant();
  if (role == Qt::DisplayRole) return columnLook(section).header;
  if (role == Qt::TextAlignmentRole) return columnLook(section).alignment;
  return QVariant();
}

#include "app/SuperJournals.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {
// SQLite names a super-journal after the main database: "-mj", six hex
// digits, a 9 and two hex digits.  Only those of the program's own databases
// are ours to remove; another file whose name ends so is the user's.
bool isSuperJournalName(const QString& name) {
  static const QRegularExpression pattern(
      QStringLiteral("^(vuv|Quisbel)\\.mdb-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
  return pattern.match(name).hasMatch();
}

// A super-journal lists the journals of its transaction, each name ended by
// a zero byte.
QStringList journalsListedIn(const QString& superJournal) {
  QFile file(superJournal);
  QStringList journals;
  if (!file.open(QIODevice::ReadOnly)) return journals;
  for (const QByteArray& name : file.readAll().split('\0'))
    if (!name.isEmpty()) journals << QFile::decodeName(name);
  return journals;
}

// Whether the file holds the bytes; a file that cannot be read counts as
// holding them, so that nothing a journal may need goes.
bool holds(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return file.exists();
  return file.readAll().contains(bytes);
}
}  // namespace

void removeStraySuperJournals(const QString& folder) {
  const QDir dir(folder);
  const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  QStringList folderJournals;
  for (const QFileInfo& file : files)
    if (file.fileName().endsWith(QStringLiteral("-journal"))) folderJournals << file.filePath();

  const QDateTime lately = QDateTime::currentDateTimeUtc().addSecs(-60);
  for (const QFileInfo& super : files) {
    // A pipe or a device of that name is not read: it may never answer.
    if (!isSuperJournalName(super.fileName()) || !super.isFile()) continue;
    if (super.lastModified().toUTC() > lately) continue;
    QSet<QString> journals(folderJournals.cbegin(), folderJournals.cend());
    for (const QString& listed : journalsListedIn(super.filePath()))
      journals.insert(QDir::cleanPath(dir.absoluteFilePath(listed)));
    // A journal names its super-journal by its full path: its name alone is
    // enough to keep it.
    const QByteArray name = QFile::encodeName(super.fileName());
    bool named = false;
    for (const QString& journal : journals)
      if (QFileInfo(journal).isFile() && holds(journal, name)) named = true;
    if (!named) QFile::remove(super.filePath());
  }
}

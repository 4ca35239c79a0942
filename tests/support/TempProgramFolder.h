#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary program folder for one test: the program folder points at it
// while it lives, and the program's state is reset when it goes.
class TempProgramFolder {
 public:
  enum Contents { Empty, WithDatabases };
  explicit TempProgramFolder(Contents contents = Empty);
  ~TempProgramFolder();

  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }
  QString localDatabase() const { return file(QStringLiteral("vuv.mdb")); }
  QString recordsDatabase() const { return file(QStringLiteral("Quisbel/Quisbel.mdb")); }

  void writeText(const QString& name, const QByteArray& content) const;
  QByteArray readText(const QString& name) const;

 private:
  QTemporaryDir dir_;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary folder for one test, with its files read and written as bytes.
class TempFolder {
 public:
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

  // Writes a file below the folder, making its folders.
  void writeText(const QString& name, const QByteArray& content) const;
  // A file's bytes (empty when it cannot be read).
  QByteArray readText(const QString& name) const;

 private:
  QTemporaryDir dir_;
};

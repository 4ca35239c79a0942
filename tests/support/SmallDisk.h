#pragma once

#include <QString>
#include <QTemporaryDir>

// A small file system of its own (a tmpfs mounted on a temporary folder) that
// a test can fill or make read-only, to see what the program does when the
// disk is full or cannot be written.  It
// needs the right to mount (the tests run as root); where that is missing,
// mounted() is false and whyNot() says why, for the test to skip.
class SmallDisk {
 public:
  explicit SmallDisk(qint64 bytes = 2 * 1024 * 1024);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const QString& whyNot() const { return whyNot_; }

  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

  // Fills the disk with a filler file until at most `left` bytes are free.
  void fill(qint64 left = 0);
  // Removes the filler: the disk has room again.
  void release();
  // Mounts the disk read-only (true) or writable again (false); whether it worked.
  bool setReadOnly(bool readOnly);

 private:
  QTemporaryDir dir_;
  QByteArray options_;
  bool mounted_ = false;
  QString whyNot_;
};

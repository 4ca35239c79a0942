/*
 * Mounts a tmpfs of a given size over a temporary folder, fills it and switches it to read-only
 * and back. The mount options are built once and passed again at a remount; fill grows one filler
 * file, which release deletes.
 */
#include "support/SmallDisk.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
const QString kFiller = QStringLiteral(".filler");
}

SmallDisk::SmallDisk(qint64 bytes) {
  if (!dir_.isValid()) {
    whyNot_ = QStringLiteral("no temporary folder to mount on");
    return;
  }
  options_ = "size=" + QByteArray::number(bytes) + ",mode=0755";
  if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
              options_.constData()) != 0) {
    whyNot_ = QStringLiteral(
                  "a small tmpfs cannot be mounted here (%1); the test needs the "
                  "right to mount")
                  .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return;
  }
  mounted_ = true;
}

SmallDisk::~SmallDisk() {
  // Runs before dir_ is destroyed, so the mount is gone when QTemporaryDir removes the folder;
  // MNT_DETACH works even while files on it are open.
  if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

void SmallDisk::fill(qint64 left) {
  const QByteArray name = QFile::encodeName(file(kFiller));
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const QByteArray block(64 * 1024, 'x');
  qint64 size = 0;
  for (;;) {
    const ssize_t written = ::write(fd, block.constData(), static_cast<size_t>(block.size()));
    if (written <= 0) break;
    size += written;
  }
  // Smaller blocks until not a byte more fits.
  for (;;) {
    if (::write(fd, block.constData(), 512) <= 0) break;
    size += 512;
  }
  struct stat info {};
  // The file is opened for appending: an earlier fill may have left bytes that the loops did not
  // count.
  if (::fstat(fd, &info) == 0) size = info.st_size;
  if (left > 0) {
    // Whole pages are freed: round the room up to a page.
    const qint64 page = ::sysconf(_SC_PAGESIZE);
    // With 4096-byte pages, a left of 5000 gives 9095 / 4096 = 2 pages, 8192 bytes.
    const qint64 room = (left + page - 1) / page * page;
    if (::ftruncate(fd, std::max<qint64>(0, size - room)) != 0) {
      // Leaves the disk full.
    }
  }
  ::close(fd);
}

void SmallDisk::release() { QFile::remove(file(kFiller)); }

bool SmallDisk::setReadOnly(bool readOnly) {
  if (!mounted_) return false;
  unsigned long flags = MS_REMOUNT;
  if (readOnly) flags |= MS_RDONLY;
  // A remount to read-only fails while a file there is open for writing.
  return ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", flags,
                 options_.constData()) == 0;
}

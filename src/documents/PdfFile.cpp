#include "documents/PdfFile.h"

#include "documents/PdfToolsModule.h"
#include "documents/ReportTemplate.h"
#include "platform/AppError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
// Writes the bytes into a new file and onto the disk; 0, or the system's
// reason when that could not be done.
int writeWhole(const QString& path, const QByteArray& bytes) {
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  const char* at = bytes.constData();
  qint64 left = bytes.size();
  int cause = 0;
  while (left > 0 && cause == 0) {
    const ssize_t written = ::write(fd, at, static_cast<size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      cause = written < 0 ? errno : ENOSPC;
      break;
    }
    at += written;
    left -= written;
  }
  if (cause == 0 && ::fsync(fd) != 0) cause = errno;
  if (::close(fd) != 0 && cause == 0) cause = errno;
  return cause;
}

// The partial file goes, whatever ends its save, unless it took its place.
struct PartialFile {
  QString path;
  bool placed = false;
  ~PartialFile() {
    if (!placed) QFile::remove(path);
  }
};
}  // namespace

void exportReportPdf(const ReportTemplate& report, const QString& path) {
  const int pages = std::max(1, report.pageCount());
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Velmora"));
    report.render(writer, 1);
  }
  savePdfFile(pdf.data(), pages, path);
}

void savePdfFile(const QByteArray& pdf, int pages, const QString& path) {
  QFileInfo info(path);
  if (!info.absoluteDir().exists())
    throw AppError(
        ErrorNumber::PathNotFound,
        QStringLiteral("No se ha encontrado la ruta de acceso: %1").arg(info.absolutePath()),
        QStringLiteral("Report"));
  // The document is written whole beside its final name and read back; only
  // then does it take the place of an earlier file, which otherwise stays.
  const QString partial = path + QStringLiteral(".part");
  const bool earlier = info.isFile();
  // The PDF tools read the file back: without them nothing is written.
  const pdftools::Table& tools = pdfTools();
  PartialFile written{partial};
  auto failure = [&](long number, const QString& why) {
    return DocumentNotSaved(number,
                            QStringLiteral("No se ha podido guardar el documento '%1': %2. %3")
                                .arg(QDir::toNativeSeparators(path), why,
                                     earlier ? QStringLiteral("Se conserva el documento anterior.")
                                             : QStringLiteral("No se ha guardado ningún archivo.")),
                            why);
  };
  if (const int cause = writeWhole(partial, pdf); cause != 0)
    throw failure(
        cause == ENOSPC || cause == EDQUOT ? ErrorNumber::DiskFull : ErrorNumber::FileAccess,
        cause == ENOSPC || cause == EDQUOT
            ? QStringLiteral("el disco está lleno")
            : QStringLiteral("no se puede escribir en la carpeta (%1)")
                  .arg(QString::fromLocal8Bit(std::strerror(cause))));
  const int read = tools.pageCount(partial);
  if (read != pages)
    throw failure(ErrorNumber::FileAccess,
                  pages == 1
                      ? QStringLiteral("el archivo escrito no se lee como un PDF de una página")
                      : QStringLiteral("el archivo escrito no se lee como un PDF de %1 "
                                       "páginas")
                            .arg(pages));
  if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0)
    throw failure(ErrorNumber::FileAccess, QStringLiteral("no se puede poner en su sitio (%1)")
                                               .arg(QString::fromLocal8Bit(std::strerror(errno))));
  written.placed = true;
}

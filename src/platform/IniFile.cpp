#include "platform/IniFile.h"

#include "platform/AppError.h"
#include "platform/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>
#include <atomic>
#include <optional>

#include <unistd.h>
#include <cerrno>

namespace {
constexpr int kMaxValueLength = 254;

// The eight places where ISO-8859-15 differs from ISO-8859-1.
struct Latin9Difference {
  unsigned char byte;
  char16_t unicode;
};
constexpr Latin9Difference kLatin9[] = {
    {0xA4, u'\u20AC'}, {0xA6, u'\u0160'}, {0xA8, u'\u0161'}, {0xB4, u'\u017D'},
    {0xB8, u'\u017E'}, {0xBC, u'\u0152'}, {0xBD, u'\u0153'}, {0xBE, u'\u0178'},
};

// A file that reads as UTF-8 and holds more than plain ASCII was written in
// UTF-8 (a path outside ISO-8859-15); any other is ISO-8859-15.
QString iniText(const QByteArray& bytes) {
  QByteArray body = bytes;
  if (body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
  bool ascii = true;
  for (const char c : body) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (!ascii) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (!utf8.hasError()) return text;
  }
  return fromLatin9(bytes);
}

// ISO-8859-15 when every character has its byte there, else UTF-8.
QByteArray iniBytes(const QString& text) {
  const QByteArray latin9 = toLatin9(text);
  return fromLatin9(latin9) == text ? latin9 : text.toUtf8();
}

QStringList readLines(const QString& path, bool* crlf) {
  // A pipe or a device is not opened: it reads as no file at all.
  if (!specialFileKind(path).isEmpty()) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  if (crlf) *crlf = bytes.contains("\r\n");
  QString text = iniText(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// The name of a section header line, or nothing.
std::optional<QString> sectionName(const QString& line) {
  const QString trimmed = line.trimmed();
  if (!trimmed.startsWith(QLatin1Char('['))) return std::nullopt;
  const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
  if (close < 0) return std::nullopt;
  return trimmed.mid(1, close - 1).trimmed();
}

// The key of a "Key=Value" line, or nothing.
std::optional<QString> keyName(const QString& line) {
  const qsizetype equals = line.indexOf(QLatin1Char('='));
  if (equals < 0) return std::nullopt;
  return line.left(equals).trimmed();
}

bool diskFull(int cause) { return cause == ENOSPC || cause == EDQUOT; }

// Why a write failed, in the user's words.
QString writeFailure(int cause, const QString& detail) {
  if (diskFull(cause)) return QStringLiteral("el disco está lleno");
  return QStringLiteral("no se puede escribir en él (%1)").arg(detail);
}

// The failure of a settings file that was left as it was.
AppError unsaved(const QString& path, int cause, const QString& why) {
  return AppError(diskFull(cause) ? ErrorNumber::DiskFull : ErrorNumber::FileAccess,
                  QStringLiteral("No se ha podido guardar el archivo de ajustes '%1': %2. "
                                 "El archivo se conserva como estaba.")
                      .arg(QDir::toNativeSeparators(path), why),
                  QStringLiteral("IniFile"));
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

QString fromLatin9(const QByteArray& bytes) {
  QString text = QString::fromLatin1(bytes);
  for (const auto& d : kLatin9) text.replace(QChar(d.byte), QChar(d.unicode));
  return text;
}

QByteArray toLatin9(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    unsigned char byte = '?';
    bool found = false;
    for (const auto& d : kLatin9) {
      if (d.unicode == u) {
        byte = d.byte;
        found = true;
      }
    }
    if (!found && u < 0x100) {
      bool replaced = false;
      for (const auto& d : kLatin9) replaced = replaced || d.byte == u;
      if (!replaced) byte = static_cast<unsigned char>(u);
    }
    bytes.append(static_cast<char>(byte));
  }
  return bytes;
}

QString LeerIni(const QString& filePath, const QString& section, const QString& wantedKey,
                const QString& defecto) {
  const QStringList lines = readLines(filePath, nullptr);
  bool inSection = false;
  for (const QString& line : lines) {
    if (const auto name = sectionName(line)) {
      inSection = sameName(*name, section);
      continue;
    }
    if (!inSection) continue;
    const auto key = keyName(line);
    if (!key || !sameName(*key, wantedKey)) continue;
    const QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (value.isEmpty()) return defecto;
    return value.left(kMaxValueLength);
  }
  return defecto;
}

namespace {
std::atomic<int> iniWrites{0};
}  // namespace

int escriturasIni() { return iniWrites.load(); }

void EscribirIni(const QString& filePath, const QString& section, const QString& wantedKey,
                 const QString& givenValue) {
  if (const QString kind = specialFileKind(filePath); !kind.isEmpty())
    throw unsaved(filePath, 0, QStringLiteral("es %1, no un archivo").arg(kind));
  bool crlf = false;
  QStringList lines = readLines(filePath, &crlf);
  const QString entry = wantedKey + QLatin1Char('=') + givenValue;

  qsizetype sectionStart = -1;  // index of the header line
  qsizetype lastEntry = -1;     // last non-blank line of the section
  bool written = false;
  bool inSection = false;
  for (qsizetype i = 0; i < lines.size() && !written; ++i) {
    if (const auto name = sectionName(lines[i])) {
      if (inSection) break;  // the section ended without the key
      inSection = sameName(*name, section);
      if (inSection) {
        sectionStart = i;
        lastEntry = i;
      }
      continue;
    }
    if (!inSection) continue;
    if (!lines[i].trimmed().isEmpty()) lastEntry = i;
    const auto key = keyName(lines[i]);
    if (key && sameName(*key, wantedKey)) {
      lines[i] = entry;
      written = true;
    }
  }
  if (!written) {
    if (sectionStart >= 0) {
      lines.insert(lastEntry + 1, entry);
    } else {
      if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QString());
      lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
      lines.append(entry);
    }
  }

  const QString eol = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
  const QByteArray text = iniBytes(lines.join(eol) + eol);
  // A file that already holds this text is not written again.
  {
    QFile current(filePath);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == text) return;
  }
  const QFileInfo existing(filePath);
  if (existing.exists() && !existing.isWritable())
    throw unsaved(filePath, EACCES,
                  QStringLiteral("no se puede escribir en él (es de sólo lectura)"));
  // The new text goes to a file beside it, which takes the old one's place
  // only once all of it is written and on the disk.
  QSaveFile file(filePath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    const int cause = errno;
    throw unsaved(filePath, cause, writeFailure(cause, file.errorString()));
  }
  if (file.write(text) != text.size() || ::fsync(file.handle()) != 0) {
    const int cause = errno;
    const QString why = writeFailure(cause, file.errorString());
    file.cancelWriting();
    throw unsaved(filePath, cause, why);
  }
  if (!file.commit()) {
    const int cause = errno;
    throw unsaved(filePath, cause, writeFailure(cause, file.errorString()));
  }
  ++iniWrites;
}

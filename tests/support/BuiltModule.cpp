/*
 * Reads the built module from beside the test program and makes changed copies of it in memory;
 * the file itself is opened for reading only. A seal is the mark followed by the SHA-256 of all
 * bytes before it, in hex, so any change to the body needs a new one.
 */
#include "support/BuiltModule.h"

#include "platform/ModuleFile.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

#include <elf.h>
#include <link.h>
#include <cstring>

namespace {
// The mark without its terminating zero, plus the 64 hex digits of a SHA-256.
constexpr qsizetype kSealSize = sizeof kModuleSealMark - 1 + 64;
}  // namespace

QByteArray builtModule() {
  QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/velmora_pdftools.so"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  return file.readAll();
}

QByteArray builtModuleIdentity() {
  const QByteArray identity = identityInBytes(builtModule());
  EXPECT_FALSE(identity.isEmpty()) << "the module carries its identity";
  return identity;
}

QByteArray sealedAgain(const QByteArray& bytes) {
  QByteArray body = bytes;
  if (body.size() >= kSealSize &&
      body.mid(body.size() - kSealSize, sizeof kModuleSealMark - 1) == kModuleSealMark)
    body.chop(kSealSize);
  return body + kModuleSealMark +
         QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
}

QByteArray moduleOfAnotherBuild() {
  QByteArray bytes = builtModule();
  const qsizetype at = bytes.indexOf(kModuleIdentityPrefix);
  EXPECT_GE(at, 0) << "the module holds its identity";
  if (at < 0) return bytes;
  // Changes the first digit after the prefix: '0' becomes '1', anything else becomes '0'. The
  // result always differs and keeps its length, so no offset in the module moves.
  char& c = bytes[at + qsizetype(sizeof kModuleIdentityPrefix - 1)];
  c = c == '0' ? '1' : '0';
  return sealedAgain(bytes);
}

std::pair<qsizetype, qsizetype> moduleSegment(const QByteArray& module, ModuleSegment which) {
  ElfW(Ehdr) header;
  if (module.size() < qsizetype(sizeof header)) return {0, 0};
  std::memcpy(&header, module.constData(), sizeof header);
  std::pair<qsizetype, qsizetype> found{0, 0};
  for (unsigned i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment;
    std::memcpy(&segment, module.constData() + header.e_phoff + i * sizeof segment, sizeof segment);
    if (segment.p_type != PT_LOAD) continue;
    const std::pair<qsizetype, qsizetype> place{qsizetype(segment.p_offset),
                                                qsizetype(segment.p_filesz)};
    if (which == ModuleSegment::Code && (segment.p_flags & PF_X)) return place;
    // Keeps the loaded segment with the highest file offset, whatever the table's order; on equal
    // offsets the later entry wins.
    if (which == ModuleSegment::Last && place.first >= found.first) found = place;
  }
  EXPECT_GT(found.second, 0) << "the module has no such segment";
  return found;
}

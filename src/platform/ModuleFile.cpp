/*
 * Judges a module from its bytes alone. sealMatches() cuts off the trailing mark and SHA-256
 * digits, and only when the hash agrees does elfWhole() look at the bytes before them.
 * identityInBytes() is a separate search that needs neither the seal nor the ELF structure.
 */
#include "platform/ModuleFile.h"

#include <QCryptographicHash>

#include <elf.h>
#include <link.h>
#include <cstdint>
#include <cstring>

namespace {

constexpr qsizetype kHashDigits = 64;

#if defined(__x86_64__)
constexpr unsigned kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr unsigned kMachine = EM_386;
#else
#error "the machine of the program's modules is not named here"
#endif
constexpr unsigned char kClass = __ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kByteOrder =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// Lower case only, the form toHex() writes.
bool hexDigits(const char* at, qsizetype count) {
  for (qsizetype i = 0; i < count; ++i) {
    const char c = at[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The bytes before the seal when it matches them; nothing otherwise.
bool sealMatches(QByteArrayView bytes, QByteArrayView& sealed) {
  // sizeof counts the closing zero byte, so one is taken off: the mark is 13 bytes and the whole
  // seal 77. In a file of 1000 bytes the hash covers the first 923.
  constexpr qsizetype mark = sizeof kModuleSealMark - 1;
  if (bytes.size() < mark + kHashDigits) return false;
  const qsizetype at = bytes.size() - mark - kHashDigits;
  if (std::memcmp(bytes.data() + at, kModuleSealMark, mark) != 0) return false;
  // Set before the hash is compared, so a caller may use it only after a true result.
  sealed = bytes.first(at);
  const QByteArray hash = QCryptographicHash::hash(sealed, QCryptographicHash::Sha256).toHex();
  return std::memcmp(bytes.data() + at + mark, hash.constData(), kHashDigits) == 0;
}

// True when the file holds the ELF shared object of this machine that its
// header declares: its program headers, each segment's bytes and its
// section headers.
bool elfWhole(QByteArrayView bytes) {
  using Header = ElfW(Ehdr);
  using Segment = ElfW(Phdr);
  using Section = ElfW(Shdr);
  const auto size = static_cast<std::uint64_t>(bytes.size());
  const auto inside = [size](std::uint64_t offset, std::uint64_t length) {
    // Subtracting after the first test cannot wrap, while offset + length could with a huge header
    // value. With size 100 and offset 90, a length of 20 fails against the 10 bytes left.
    return offset <= size && length <= size - offset;
  };
  Header header;
  if (size < sizeof header) return false;
  // Copied out because the view's bytes may not be aligned for the struct.
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kClass ||
      header.e_ident[EI_DATA] != kByteOrder || header.e_ident[EI_VERSION] != EV_CURRENT ||
      header.e_type != ET_DYN || header.e_machine != kMachine ||
      header.e_phentsize != sizeof(Segment) || header.e_phnum == 0 ||
      !inside(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(Segment)))
    return false;
  for (unsigned i = 0; i < header.e_phnum; ++i) {
    Segment segment;
    std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof(Segment), sizeof segment);
    if (!inside(segment.p_offset, segment.p_filesz)) return false;
  }
  return header.e_shnum == 0 ||
         (header.e_shentsize == sizeof(Section) &&
          inside(header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(Section)));
}

}  // namespace

bool moduleBytesWhole(QByteArrayView bytes) {
  QByteArrayView sealed;
  return sealMatches(bytes, sealed) && elfWhole(sealed);
}

QByteArray identityInBytes(QByteArrayView bytes) {
  constexpr qsizetype prefix = sizeof kModuleIdentityPrefix - 1;
  const char* const end = bytes.data() + bytes.size();
  const char* from = bytes.data();
  while (end - from >= prefix + kHashDigits) {
    const auto* at = static_cast<const char*>(
        ::memmem(from, static_cast<size_t>(end - from), kModuleIdentityPrefix, prefix));
    if (!at || end - at < prefix + kHashDigits) break;
    if (hexDigits(at + prefix, kHashDigits)) return QByteArray(at, prefix + kHashDigits);
    // Moves on by one byte only, so a prefix that starts inside the rejected stretch is still
    // found.
    from = at + 1;
  }
  return QByteArray();
}

#pragma once

#include <QByteArray>
#include <QByteArrayView>

// What a shared module's file says of itself in its bytes, read without
// loading it: a module cut short or with bytes overwritten may end the
// program as it loads (a bus error, a trap), so it is refused before.

// The text that starts a build's identity in the files that carry it (the
// PDF tools module and the programs that load it): this text and the 64
// hexadecimal digits of the build's hash.
inline constexpr char kModuleIdentityPrefix[] = "velmora-pdftools-identity:";

// The seal the build appends to a module once it is linked
// (documents/pdftools/Seal.cmake): this text and the SHA-256 of every byte
// before it, in 64 hexadecimal digits.  The loader ignores bytes past the
// section table.
inline constexpr char kModuleSealMark[] = "velmora-seal:";

// True when the bytes are a whole module of this machine: they end with a
// seal that matches them, and before it lies an ELF shared object of this
// machine whose program headers, segments and section headers all lie inside
// the file.
bool moduleBytesWhole(QByteArrayView bytes);

// The build identity the bytes carry: the first kModuleIdentityPrefix that
// 64 hexadecimal digits follow, with them; empty when there is none.
QByteArray identityInBytes(QByteArrayView bytes);

#pragma once

#include <QByteArray>
#include <utility>

// The PDF tools module the build put beside the test programs, and the
// changes the tests make to it.  A changed module is sealed again the way
// the build seals it, so that the change alone makes the difference.

// The module's bytes as the build left them.
QByteArray builtModule();
// The build identity the module carries (the prefix and its 64 digits).
QByteArray builtModuleIdentity();
// The bytes with a fresh seal over them: the old seal, if they end with one,
// is dropped first.
QByteArray sealedAgain(const QByteArray& bytes);
// The built module with its identity one digit off, sealed again: a module
// of another build, whole.
QByteArray moduleOfAnotherBuild();
// Where one of the module's segments lies in its file: the offset and the
// size of its code, or of the last one it loads.
enum class ModuleSegment { Code, Last };
std::pair<qsizetype, qsizetype> moduleSegment(const QByteArray& module, ModuleSegment which);

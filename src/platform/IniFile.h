#pragma once

#include <QString>

// Settings files in the classic ini form: "[Section]" headers and
// "Key=Value" lines, 8-bit text (ISO-8859-15); a file holding a character
// that ISO-8859-15 lacks is written, and read, in UTF-8.  Section and key names are
// matched without regard to letter case; blanks around a value are not part
// of it.

// Reads one key.  A missing file, section or key, and an empty value, give
// the default; so does a pipe or a device, which is never opened.  At most 254 characters of the
// value are returned.
QString LeerIni(const QString& filePath, const QString& section, const QString& wantedKey,
                const QString& defecto = QString());

// Writes one key, replacing its value or adding it (and the section and the
// file when they do not exist).  Every other line is kept as it was.  A file
// that already holds the new text is not written.  The file is replaced only
// once its whole new text is written and on the disk; when that cannot be
// done (a full disk, a file or folder that cannot be written, a pipe or a
// device in the file's place) the file stays as it was and the failure
// names it.
void EscribirIni(const QString& filePath, const QString& section, const QString& wantedKey,
                 const QString& givenValue);

// How many times a settings file was written since the program started
// (tests check that a start writes only what changed).
int escriturasIni();

// ISO-8859-15 text conversion (the Spanish 8-bit code page).
QString fromLatin9(const QByteArray& bytes);
QByteArray toLatin9(const QString& text);

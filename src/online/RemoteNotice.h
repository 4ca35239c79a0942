#pragma once

#include "platform/AppError.h"

#include <QString>
#include <cstdint>
#include <functional>

// What the main window's load learns from the remote notice database.
struct RemoteNotice {
  bool answered = false;      // the maker's web host answered
  QString Missatge;           // notice text, blanks trimmed, cut to kNoticeMaxLength
  int16_t Actualitzacio = 0;  // 1: the notice announces an update
  int16_t Obligatoria = 0;    // 1: that update is mandatory
  double VersionRemota = 0;   // remote version × 1000
  double VersionLocal = 0;    // this program's version × 1000, set with VersionRemota
};

// A read of the remote notice: fills the notice with what it reads.  A
// failure of the read is thrown as an AppError, once the notice holds what
// was read before it.
using RemoteNoticeRead = std::function<void(RemoteNotice&)>;

// The longest notice shown; a longer one is cut there and ends in "…".
inline constexpr qsizetype kNoticeMaxLength = 2000;

// The whole remote read (the host check, both connection strings, both
// queries) ends within this many seconds; each connection and each read or
// write of the driver gives up after kRemoteConnectionTimeoutSeconds.
inline constexpr int kRemoteNoticeTimeoutSeconds = 3;
inline constexpr int kRemoteConnectionTimeoutSeconds = 3;

// The times a read is given: the deadline of the whole read and the driver's
// time-out of each step.  The program keeps the values above; a test sets
// its own (a long deadline for a read that must not depend on the machine's
// speed, a long driver time-out for a host that must stall until the test
// lets it go).  A read takes the times in force when it starts.
struct RemoteNoticeTimes {
  int deadlineMs = kRemoteNoticeTimeoutSeconds * 1000;
  int connectionSeconds = kRemoteConnectionTimeoutSeconds;
};
void setRemoteNoticeTimes(const RemoteNoticeTimes& times);
RemoteNoticeTimes remoteNoticeTimes();

// Checks the maker's web host and reads the notice and the version from the
// remote database (a connection of its own, opened and closed here, off the
// calling thread).  Without an answer from the host, when the read does not
// end within kRemoteNoticeTimeoutSeconds, when the connection was refused, lost or
// timed out, or without the ODBC driver (not registered, or its library not
// loaded), the notice says that the host did not answer and holds the
// reset values, and nothing is thrown.  Any other failure of the connection
// or of a query is thrown once the notice holds what was read before it: as
// the program's own database failure (ErrorNumber::Database, 1001) with a
// Spanish sentence that says what failed (the login refused, a table or a
// column missing, an empty notice), never the driver's words nor a password;
// those, the password masked, go to the developer log.  Waits for the end.
void readRemoteNotice(RemoteNotice& notice);

// The same without waiting: the read runs on a thread of its own and
// `delivery` gets the finished read on the calling thread, through
// `context`'s events, once it ends or once kRemoteNoticeTimeoutSeconds has
// passed (then as for a host that does not answer).  The finished read fills
// a notice and throws the read's failure, as readRemoteNotice does.  Nothing
// is delivered once `context` is gone.
void readRemoteNoticeInBackground(class QObject* context,
                                  std::function<void(const RemoteNoticeRead&)> delivery);

// Reads still running after their caller gave up on them (tests wait for
// them to end).
int pendingNoticeReads();

// The maker's web host (a setting of the online services), or an empty text.
QString makerWebHost();

// Tests feed the main window's load with their own answers.
void setRemoteNoticeSource(RemoteNoticeRead source);

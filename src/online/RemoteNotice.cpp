#include "RemoteNotice.h"

namespace {
std::function<RemoteNotice()>& source() {
  static std::function<RemoteNotice()> s;
  return s;
}
}  // namespace

void setRemoteNoticeSource(std::function<RemoteNotice()> s) { source() = std::move(s); }

RemoteNotice LeerAvisoRemoto() {
  if (source()) return source()();
  return RemoteNotice();  // no answer, as on a machine without internet
}

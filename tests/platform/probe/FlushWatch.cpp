// A library preloaded into a program under test: it writes each flush to
// disk (fsync, fdatasync) and each renaming or linking of a file into the
// log named by FLUSH_WATCH_LOG, one line each:
//   flush <the file's path>
//   place <the new name>
// With FLUSH_WATCH_FAIL set to a folder, a flush of a file in that folder
// fails as on a failing disk (EIO), logged as "failed <the file's path>".

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The C library's definition of a function this library stands in front of.
template <class F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void logLine(const char* what, const char* path) {
  const char* log = std::getenv("FLUSH_WATCH_LOG");
  if (!log || !*log) return;
  const int saved = errno;
  const int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd >= 0) {
    char line[4200];
    const int n = std::snprintf(line, sizeof line, "%s %s\n", what, path);
    if (n > 0) {
      const size_t length = std::min(static_cast<size_t>(n), sizeof line - 1);
      [[maybe_unused]] const ssize_t written = ::write(fd, line, length);
    }
    ::close(fd);
  }
  errno = saved;
}

void pathOfFd(int fd, char* out, size_t size) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, out, size - 1);
  out[n > 0 ? n : 0] = '\0';
}

// The path named relative to a folder's descriptor, made whole.
void pathAt(int dirfd, const char* name, char* out, size_t size) {
  if (name[0] == '/' || dirfd == AT_FDCWD) {
    std::snprintf(out, size, "%s", name);
    return;
  }
  char dir[2048];
  pathOfFd(dirfd, dir, sizeof dir);
  std::snprintf(out, size, "%s/%.2000s", dir, name);
}

void logPlaced(int dirfd, const char* name) {
  char path[4096];
  pathAt(dirfd, name, path, sizeof path);
  logLine("place", path);
}

// Whether the flush of the file goes on (logged), or fails as told.
bool flushGoesOn(int fd) {
  char path[4096];
  pathOfFd(fd, path, sizeof path);
  const char* failing = std::getenv("FLUSH_WATCH_FAIL");
  if (failing && *failing && std::strncmp(path, failing, std::strlen(failing)) == 0) {
    logLine("failed", path);
    errno = EIO;
    return false;
  }
  logLine("flush", path);
  return true;
}

}  // namespace

extern "C" {

int fsync(int fd) {
  if (!flushGoesOn(fd)) return -1;
  return next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
  if (!flushGoesOn(fd)) return -1;
  return next<int (*)(int)>("fdatasync")(fd);
}

int rename(const char* from, const char* to) noexcept {
  const int result = next<int (*)(const char*, const char*)>("rename")(from, to);
  if (result == 0) logPlaced(AT_FDCWD, to);
  return result;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
  const int result =
      next<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
  if (result == 0) logPlaced(toDir, to);
  return result;
}

int renameat2(int fromDir, const char* from, int toDir, const char* to,
              unsigned int flags) noexcept {
  const int result = next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2")(
      fromDir, from, toDir, to, flags);
  if (result == 0) logPlaced(toDir, to);
  return result;
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) noexcept {
  const int result = next<int (*)(int, const char*, int, const char*, int)>("linkat")(
      fromDir, from, toDir, to, flags);
  if (result == 0) logPlaced(toDir, to);
  return result;
}

}  // extern "C"

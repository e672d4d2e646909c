// Replacing a file through a temporary one in the same directory, so that
// the rename stays on one file system and a reader sees the old file or the
// new one, never half of it.
#include "logbook/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tramdesk {
namespace {

std::string inQuotes(const std::string& path) {
  return "'" + path + "'";
}

std::string directoryOf(const std::string& target) {
  const std::filesystem::path parent = std::filesystem::path(target).parent_path();
  return parent.empty() ? "." : parent.string();
}

// In a sticky directory (/tmp) only the file's owner, the directory's owner
// or root may rename over a file, and the check before the shift cannot try
// that without doing it.
bool mayReplace(const struct stat& file, const std::string& directory) {
  struct stat dir = {};
  if (stat(directory.c_str(), &dir) != 0 || (dir.st_mode & S_ISVTX) == 0) return true;
  const uid_t me = geteuid();
  return me == 0 || file.st_uid == me || dir.st_uid == me;
}

}  // namespace

void syncDirectory(const std::string& directory) {
  // A failure here loses nothing already written, so it is ignored.
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

ReplacedFile::ReplacedFile(std::string target) : target_(std::move(target)) {
  struct stat existing = {};
  const bool exists = stat(target_.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    // The rename would put a plain file in place of a device or a pipe:
    // as root, /dev/null itself.
    error_ = inQuotes(target_) +
             (S_ISDIR(existing.st_mode) ? " is a directory" : " is not a regular file");
    return;
  }
  if (exists && !mayReplace(existing, directoryOf(target_))) {
    error_ =
        inQuotes(target_) + " belongs to another user, and only its owner may replace it there";
    return;
  }
  const std::filesystem::path path(target_);
  std::string pattern =
      (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    const std::string directory = directoryOf(target_);
    struct stat dir = {};
    // /proc and its like say a directory that is there does not exist.
    if (errno == ENOENT && stat(directory.c_str(), &dir) == 0 && S_ISDIR(dir.st_mode)) {
      error_ =
          "cannot create a file in " + inQuotes(directory) + ": its file system takes no new files";
      return;
    }
    fail("cannot create a file in " + inQuotes(directory));
    return;
  }
  temporary_ = name.data();
  // mkostemp makes the file private; the report gets the mode any new file would.
  const mode_t mask = umask(0);
  umask(mask);
  if (fchmod(fd_, 0666 & ~mask) != 0) fail("cannot set the mode of " + inQuotes(temporary_));
}

ReplacedFile::~ReplacedFile() {
  if (fd_ >= 0) close(fd_);
  if (!temporary_.empty() && !committed_) unlink(temporary_.c_str());
}

void ReplacedFile::fail(std::string_view what) {
  if (error_.empty()) error_ = std::string(what) + ": " + std::strerror(errno);
}

void ReplacedFile::write(std::string_view text) {
  while (ok() && !text.empty()) {
    const ssize_t n = ::write(fd_, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      fail("cannot write " + inQuotes(target_));
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ReplacedFile::commit() {
  if (!ok()) return;
  if (fsync(fd_) != 0) return fail("cannot write " + inQuotes(target_));
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) return fail("cannot write " + inQuotes(target_));
  if (rename(temporary_.c_str(), target_.c_str()) != 0) {
    return fail("cannot rename " + inQuotes(temporary_) + " to " + inQuotes(target_));
  }
  committed_ = true;
  // The rename is only durable once the directory is flushed too.
  syncDirectory(directoryOf(target_));
}

std::string checkReplaceable(const std::string& target) {
  const ReplacedFile probe(target);
  return probe.error();
}

}  // namespace tramdesk

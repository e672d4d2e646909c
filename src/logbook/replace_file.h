// A file replaced whole or not at all: written to a temporary file beside
// it, flushed to disk, then renamed over it. Paths are the player's, as given.
#pragma once

#include <string>
#include <string_view>

namespace tramdesk {

class ReplacedFile {
 public:
  // Creates the temporary file; on failure ok() is false and error() says why.
  explicit ReplacedFile(std::string target);
  // Removes the temporary file unless it was committed.
  ~ReplacedFile();
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& temporaryPath() const { return temporary_; }

  // Each step does nothing once one has failed.
  void write(std::string_view text);
  // Flushes, closes and renames into place.
  void commit();

 private:
  void fail(std::string_view what);

  std::string target_;
  std::string temporary_;
  std::string error_;
  int fd_ = -1;
  bool committed_ = false;
};

// Flushes a directory's entries to disk, for a file just made or renamed in it.
void syncDirectory(const std::string& directory);

// Creates and removes a file beside `target`, so that a report the player
// asked for is known to be writable before the shift starts. Empty if it
// can be written, otherwise why not.
std::string checkReplaceable(const std::string& target);

}  // namespace tramdesk

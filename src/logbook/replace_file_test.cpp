/*
 * Exercises ReplacedFile and checkReplaceable on real files and then looks at the disk: the
 * target's text, its mode and what lies beside it. The cases run from a commit or an abandoned
 * write to a writer killed by a signal and to targets the constructor refuses. A test that needs a
 * process to die or to change its user forks, and the parent judges by the wait status and the
 * files, since a check failed inside the child would not be counted in the parent.
 */
#include "logbook/replace_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_directory.h"

namespace tramdesk {
namespace {

// Names in `dir` other than `except`: what a writer left lying about.
std::vector<std::string> strays(const TempDirectory& dir, const std::string& except) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    // The iterator gives names in no set order, so a caller that expects several has to sort them.
    if (entry.path().filename() != except) names.push_back(entry.path().filename());
  }
  return names;
}

TEST(ReplacedFile, WholeOrNotAtAll) {
  const struct {
    const char* name;
    const char* before;  // nullptr: no file yet
    bool commit;
    const char* after;  // nullptr: no file
  } cases[] = {
      {"new file", nullptr, true, "new,text\r\n"},
      {"replaced", "old\r\n", true, "new,text\r\n"},
      {"given up before the commit", "old\r\n", false, "old\r\n"},
      {"given up, nothing before", nullptr, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    const std::string target = dir / "report.csv";
    if (c.before != nullptr) writeFile(target, c.before);
    {
      // The inner scope ends the writer before the directory is examined: without a commit, its
      // destructor is what removes the temporary file.
      ReplacedFile file(target);
      ASSERT_TRUE(file.ok()) << file.error();
      file.write("new,");
      EXPECT_EQ(slurpFile(target), c.before ? c.before : "") << "replaced before the commit";
      file.write("text\r\n");
      if (c.commit) file.commit();
      EXPECT_TRUE(file.ok()) << file.error();
    }
    EXPECT_EQ(std::filesystem::exists(target), c.after != nullptr);
    if (c.after != nullptr) {
      EXPECT_EQ(slurpFile(target), c.after);
    }
    EXPECT_EQ(strays(dir, "report.csv"), std::vector<std::string>{}) << "temporary file left";
  }
}

TEST(ReplacedFile, ReportGetsTheModeOfAnyNewFile) {
  TempDirectory dir;
  // The constructor sets the mode from the mask, so the mask must be fixed before it runs: 0666 &
  // ~022 is 0644, where mkostemp alone would leave 0600.
  const mode_t mask = umask(022);
  {
    ReplacedFile file(dir / "r.csv");
    file.write("x");
    file.commit();
  }
  umask(mask);
  struct stat st = {};
  ASSERT_EQ(stat((dir / "r.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// A writer killed between its writes runs no code at all: the temporary
// file stays, but the report is the old one or none.
TEST(ReplacedFile, WriterKilledMidwayLeavesNoReport) {
  // The cast gives the list one element type; a bare nullptr beside a string literal would not
  // compile here.
  for (const char* before : {static_cast<const char*>(nullptr), "old\r\n"}) {
    SCOPED_TRACE(before ? "an old report" : "no report before");
    TempDirectory dir;
    const std::string target = dir / "report.csv";
    if (before != nullptr) writeFile(target, before);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ReplacedFile file(target);
      file.write(std::string(100000, 'x'));
      // This signal cannot be caught, so neither commit nor the destructor runs. Were the child to
      // go on, it would exit normally and WIFSIGNALED would fail.
      raise(SIGKILL);
      file.commit();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(std::filesystem::exists(target), before != nullptr);
    if (before != nullptr) {
      EXPECT_EQ(slurpFile(target), before);
    }
  }
}

TEST(ReplacedFile, CheckedBeforeTheShift) {
  TempDirectory dir;
  std::filesystem::create_directory(dir / "a-directory");
  writeFile(dir / "a-file", "");
  ASSERT_EQ(mkfifo((dir / "a-pipe").c_str(), 0600), 0);
  // stat follows links, so a link is judged by what it leads to: refused for the pipe, accepted
  // for the file.
  std::filesystem::create_symlink(dir / "a-pipe", dir / "a-link-to-the-pipe");
  std::filesystem::create_symlink(dir / "a-file", dir / "a-link-to-a-file");
  // The missing directory and /proc both fail with ENOENT in mkostemp; what tells them apart is
  // that /proc itself exists, which earns it a message of its own.
  const struct {
    std::string target;
    const char* error;  // "": writable
  } cases[] = {
      {dir / "report.csv", ""},
      {dir / "no-such-directory/report.csv", "No such file or directory"},
      {dir / "a-directory", "is a directory"},
      {dir / "a-file/report.csv", "Not a directory"},
      {dir / "a-pipe", "is not a regular file"},
      {dir / "a-link-to-the-pipe", "is not a regular file"},
      {dir / "a-link-to-a-file", ""},
      {"/dev/null", "is not a regular file"},
      {"/proc/version", "cannot create a file in '/proc': its file system takes no new files"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const std::string error = checkReplaceable(c.target);
    if (*c.error == '\0') {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "report.csv")) << "the check left a report";
  }
  std::vector<std::string> left = strays(dir, "");
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a-directory", "a-file", "a-link-to-a-file",
                                            "a-link-to-the-pipe", "a-pipe"}));
}

// In a sticky directory a file of another user cannot be renamed over, so
// the check says so before the shift instead of the rename at its end.
TEST(ReplacedFile, CheckedForTheOwnerInAStickyDirectory) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make files of two users";
  constexpr uid_t kNobody = 65534;
  TempDirectory dir;
  // The child gives up root and must still be able to pass through this directory.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  const std::string sticky = dir / "sticky";
  std::filesystem::create_directory(sticky);
  // create_directory leaves out the sticky bit and applies the umask; chmod sets the exact mode.
  ASSERT_EQ(chmod(sticky.c_str(), 01777), 0);
  writeFile(sticky + "/roots.csv", "old\r\n");
  writeFile(sticky + "/own.csv", "old\r\n");
  ASSERT_EQ(chown((sticky + "/own.csv").c_str(), kNobody, kNobody), 0);
  const struct {
    const char* name;
    const char* error;  // "": replaceable
  } cases[] = {
      {"roots.csv", "belongs to another user"},
      {"own.csv", ""},
      {"new.csv", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = sticky + "/" + c.name;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The group goes first: once the user is no longer root, the process may not change it.
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
      const std::string error = checkReplaceable(target);
      ReplacedFile file(target);
      file.write("new\r\n");
      file.commit();
      // Three things must agree: the expected text occurs, there is an error just when one is
      // expected, and the real replacement succeeds just when the check found nothing.
      const bool asChecked = error.find(c.error) != std::string::npos &&
                             (*c.error == '\0') == error.empty() && file.ok() == error.empty();
      _exit(asChecked ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the check and the rename disagree";
  }
  EXPECT_EQ(slurpFile(sticky + "/roots.csv"), "old\r\n");
}

}  // namespace
}  // namespace tramdesk

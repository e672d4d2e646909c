/*
 * Checks journals on two levels: as text, where lines are made, parsed back and faulted by line
 * number, and as files, where they are created, reopened, chosen as the newest and pruned. One
 * sample journal runs through most of it, whole, cut short, with one line swapped or with lines
 * added. The text tests hand strings straight to the parser; the file tests work in a temporary
 * directory of their own, so no state passes from one test to another. Counts and line numbers
 * expected below depend on the sample's exact lines.
 */
#include "logbook/journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "temp_directory.h"

namespace tramdesk {
namespace {

// The title's key, a command at 4.21, a minute end, and a command left open
// at the prompt.
const std::string kHeader =
    "tramdesk-journal format=1 version=1.0.0 seed=7 start=2026-12-26T09:16:23+0100\n";
// Fifteen lines with ten keys, three at or before the first command's start and two after the last
// minute end. A minute is 12000 polls counted from 4.20, so poll 12000 ends at 4.21 and poll 24000
// at 4.22. Adding or removing a line shifts the numbers in the fault cases, and appended lines
// start at 16.
const std::string kJournal = kHeader +
                             "key 0 120\n"
                             "rest 0\n"
                             "minute 12000 4.21\n"
                             "key 15000 32\n"
                             "key 15000 119\n"
                             "key 15000 112\n"
                             "key 15000 13\n"
                             "key 15000 119\n"
                             "key 15000 122\n"
                             "key 15000 13\n"
                             "rest 15000\n"
                             "minute 24000 4.22\n"
                             "key 30000 32\n"
                             "key 30000 119\n";

// Gives the bytes in the order they are kept, including those after the last rest, so a comparison
// shows which keys a resume dropped as well as their order.
std::vector<std::uint8_t> bytesOf(const Journal& journal) {
  std::vector<std::uint8_t> bytes;
  for (const JournalKey& k : journal.keys) bytes.push_back(k.byte);
  return bytes;
}

TEST(Journal, WritesTheLinesItReads) {
  EXPECT_EQ(journalHeader("1.0.0", 7, "2026-12-26T09:16:23+0100"), kHeader);
  EXPECT_EQ(keyLine(15000, 32), "key 15000 32\n");
  EXPECT_EQ(restLine(15000), "rest 15000\n");
  // The clock is worked out from the poll alone: 24000 / 12000 is 2 minutes past 4.20.
  EXPECT_EQ(minuteLine(24000), "minute 24000 4.22\n");
  EXPECT_EQ(resumeLine(2), "resume 2\n");
  // 1179 minutes of 12000 polls make 14148000, so this rating falls exactly on a minute end.
  EXPECT_EQ(ratingLine(14148000, 17, 1179), "rating 14148000 points=17 minutes=1179\n");

  Journal journal;
  // The parser returns a fault or nothing, so false means the whole text was accepted.
  ASSERT_FALSE(parseJournal(kJournal, journal));
  EXPECT_EQ(journal.version, "1.0.0");
  EXPECT_EQ(journal.seed, 7u);
  EXPECT_EQ(journal.start, "2026-12-26T09:16:23+0100");
  EXPECT_EQ(journal.keys.size(), 10u);
  EXPECT_EQ(journal.keys[1].poll, 15000u);
  // Lines count from 1 with the header as the first; the second key follows the header, a key, a
  // rest and a minute.
  EXPECT_EQ(journal.keys[1].line, 5);
  // A resume takes up the shift at the minute end: the open prompt's keys are not done with.
  EXPECT_EQ(journal.restKeys, 8u);
  // The rest at 15000 settles eight keys, and the minute end after it, with no key between, moves
  // the point on to 24000 without changing that count.
  EXPECT_EQ(journal.restPoll, 24000u);
  EXPECT_EQ(clockAtPoll(journal.restPoll), 4 * 60 + 22);
  // A key at the minute's last poll is read before its step.
  EXPECT_EQ(clockAtKey(24000), 4 * 60 + 21);
  // One poll later the step is done, so the same clock minute begins at 24001 for keys but at
  // 24000 for the poll count itself.
  EXPECT_EQ(clockAtKey(24001), 4 * 60 + 22);
  EXPECT_FALSE(journal.rating);
  EXPECT_EQ(journal.lines, 15);
}

// The resume goes back to poll 24000 with eight keys, dropping the two at 30000. That is why a key
// at 24001 can follow them in the text without counting as a poll before the line above.
TEST(Journal, AResumeDropsTheKeysAfterItsPointAndGoesOn) {
  Journal journal;
  ASSERT_FALSE(parseJournal(kJournal + "resume 1\nkey 24001 113\nrating 24001 points=0 minutes=4\n",
                            journal));
  EXPECT_EQ(journal.resumes, 1);
  EXPECT_EQ(bytesOf(journal),
            (std::vector<std::uint8_t>{120, 32, 119, 112, 13, 119, 122, 13, 113}));
  ASSERT_TRUE(journal.rating);
  EXPECT_EQ(journal.rating->poll, 24001u);
  EXPECT_EQ(journal.rating->points, 0u);
  EXPECT_EQ(journal.rating->minutes, 4u);
}

// A crash or a kill can cut the last write anywhere: a cut line is as if never
// written, and every cut reads as the journal up to its last whole line.
TEST(Journal, ATornLastLineIsIgnored) {
  for (std::size_t cut = 0; cut <= kJournal.size(); ++cut) {
    SCOPED_TRACE(cut);
    const std::string text = kJournal.substr(0, cut);
    // With no newline in the text, rfind gives npos, and adding 1 wraps it to 0, which leaves an
    // empty string. Otherwise the text is kept through its last newline.
    const std::string whole = text.substr(0, text.rfind('\n') + 1);
    Journal torn;
    Journal kept;
    const auto tornFault = parseJournal(text, torn);
    const auto keptFault = parseJournal(whole, kept);
    // A header without its newline is no line yet, so even a cut one byte short reads as an empty
    // journal. At exactly the header's size the journal is valid and has no keys.
    if (cut < kHeader.size()) {
      ASSERT_TRUE(tornFault);
      EXPECT_EQ(tornFault->what, "an empty journal");
      continue;
    }
    ASSERT_FALSE(tornFault) << tornFault->what;
    ASSERT_FALSE(keptFault);
    EXPECT_EQ(bytesOf(torn), bytesOf(kept));
    EXPECT_EQ(torn.restPoll, kept.restPoll);
    EXPECT_EQ(torn.lines, kept.lines);
  }
}

// Anything else out of place, and the line that shows it.
TEST(Journal, FaultsNameTheirLine) {
  // Swaps the text of one line, counted from 1, and leaves its newline in place, so the lines
  // after it keep their numbers.
  const auto replaced = [](int line, const std::string& with) {
    std::string text = kJournal;
    std::size_t at = 0;
    for (int i = 1; i < line; ++i) at = text.find('\n', at) + 1;
    return text.replace(at, text.find('\n', at) - at, with);
  };
  // The wording depends on how far a line can be read: a byte of 256 or a missing byte is "not a
  // key", while a doubled space or a poll of eleven digits is no line at all. Several cases are
  // well formed but break the order: polls may not go back, a key may not share the poll of the
  // rest before it, resumes count up from 1, and nothing follows a rating.
  const struct {
    std::string text;
    int line;
    const char* what;
  } cases[] = {
      {"", 1, "an empty journal"},
      {replaced(1, "a shopping list"), 1, "not a tramdesk journal"},
      {replaced(1, "tramdesk-journal format=2 version=1.0.0 seed=7 start=x"), 1,
       "a journal of format 2, this game reads 1"},
      {replaced(1, "tramdesk-journal version=1.0.0 seed=7 start=x"), 1,
       "a journal without its format"},
      {replaced(1, "tramdesk-journal format=1 version=1.0.0 seed=-7 start=x"), 1,
       "a header that is not the game's"},
      {replaced(1, "tramdesk-journal format=1 version=1.0.0 seed=7"), 1,
       "a header that is not the game's"},
      {replaced(1, "tramdesk-journal format=1 version=1.0.0 seed=7 start=\x1b[2J"), 1,
       "a header that is not the game's"},
      {replaced(5, "key 15000 256"), 5, "not a key"},
      {replaced(5, "key 15000 32\r"), 5, "not a key"},
      {replaced(5, "key 15000"), 5, "not a key"},
      {replaced(5, "key  15000 32"), 5, "not a line of a journal"},
      {replaced(5, "key 11000 32"), 5, "a poll before the line above"},
      {replaced(5, "key 99999999999 32"), 5, "not a line of a journal"},
      {replaced(5, "sneeze 15000"), 5, "not a line of a journal"},
      {replaced(4, "minute 12000 4.22"), 4, "not a minute's end"},
      {replaced(4, "minute 12001 4.21"), 4, "not a minute's end"},
      {replaced(13, "rest 15000"), 13, "a second rest at one poll"},
      {replaced(14, "key 24000 32"), 14, "a key at the poll of a rest"},
      {kJournal + "resume 2\n", 16, "a resume out of its count"},
      {kJournal + "rating 30000 points=0 minutes=x\n", 16, "not a rating"},
      {kJournal + "rating 30000 points=0 minutes=2\nkey 30001 32\n", 17, "a line after the rating"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Journal journal;
    const auto fault = parseJournal(c.text, journal);
    // Stops here if the text was accepted, since the optional is dereferenced below.
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->line, c.line);
    EXPECT_EQ(fault->what, c.what);
  }
}

// Beside the record, wherever that is.
TEST(Journal, DirectoryIsBesideTheRecord) {
  // The first argument is the state directory and wins over the home directory, which gets
  // .local/state added. With neither, the result is empty, which the journal settings take as
  // nowhere to write.
  EXPECT_EQ(journalDirectory("/s", "/h"), "/s/tramdesk/journal");
  EXPECT_EQ(journalDirectory(nullptr, "/h"), "/h/.local/state/tramdesk/journal");
  EXPECT_EQ(journalDirectory(nullptr, nullptr), "");
}

// Journals sort by name in the order they were begun.
TEST(Journal, NamedByStartAndSeed) {
  EXPECT_EQ(journalName("2026-12-26T09:16:23+0100", 7), "20261226-091623-seed7.journal");
  // The time stands before the seed in the name, so a large seed cannot push an earlier journal
  // behind a later one.
  EXPECT_LT(journalName("2026-12-26T09:16:23+0100", 99999),
            journalName("2026-12-26T10:00:00+0100", 1));
}

TEST(JournalFile, MakesItsDirectoryPrivateAndNeverOverwrites) {
  TempDirectory dir;
  const std::string journals = dir / "state/tramdesk/journal";
  JournalFile first;
  first.create(journals, "2026-12-26T09:16:23+0100", 7);
  ASSERT_TRUE(first.isOpen()) << first.error();
  first.write("one\n");
  JournalFile second;
  // Same start and seed while the first is still open: the name is taken, so the second gets -2,
  // and the first file's content must come through unchanged.
  second.create(journals, "2026-12-26T09:16:23+0100", 7);
  ASSERT_TRUE(second.isOpen()) << second.error();
  EXPECT_EQ(std::filesystem::path(second.path()).filename(), "20261226-091623-seed7-2.journal");
  struct stat st = {};
  ASSERT_EQ(stat(journals.c_str(), &st), 0);
  // The mask drops the file type bits from st_mode and leaves the permissions: the owner alone may
  // enter the directory or read the file.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(first.path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(slurpFile(first.path()), "one\n");
}

// Two games going on in one journal would mix their lines: while one plays
// it, it is nobody else's to take up, and the next newest is.
TEST(JournalFile, AJournalBeingPlayedIsNobodyElses) {
  TempDirectory dir;
  writeFile(dir / "20261226-080000-seed1.journal", kJournal);
  // Held in an optional so that reset() can destroy it mid-test and end its hold on the journal.
  std::optional<JournalFile> playing(std::in_place);
  playing->create(dir.path(), "2026-12-26T09:16:23+0100", 7);
  ASSERT_TRUE(playing->isOpen()) << playing->error();
  playing->write(kJournal);
  EXPECT_TRUE(isBeingPlayed(playing->path()));
  // Neither journal has a rating, so both could be taken up; the older is chosen only because the
  // newer is held.
  EXPECT_EQ(newestJournal(dir.path(), true), dir / "20261226-080000-seed1.journal");
  JournalFile second;
  // Both objects live in one process, so the hold must also keep out a second open from the same
  // process.
  second.reopen(playing->path());
  EXPECT_FALSE(second.isOpen());
  EXPECT_NE(second.error().find("inna gra prowadzi teraz '"), std::string::npos) << second.error();
  // Copied before the reset, as the path is needed after its owner is gone.
  const std::string path = playing->path();
  playing.reset();
  EXPECT_FALSE(isBeingPlayed(path));
  EXPECT_EQ(newestJournal(dir.path(), true), path);
  EXPECT_EQ(slurpFile(path), kJournal);
}

TEST(JournalFile, GoesOnAfterATornLineOnALineOfItsOwn) {
  TempDirectory dir;
  const std::string path = dir / "j.journal";
  writeFile(path, kHeader + "key 0 120\nrest 0\nminute 120");
  JournalFile file;
  file.reopen(path);
  ASSERT_TRUE(file.isOpen()) << file.error();
  // The unfinished "minute 120" has to be gone before this is written; left there, it would run
  // together with the resume into one unreadable line.
  file.write("resume 1\n", true);
  EXPECT_EQ(slurpFile(path), kHeader + "key 0 120\nrest 0\nresume 1\n");
}

TEST(JournalFile, AFailureIsKeptAndEndsTheWriting) {
  TempDirectory dir;
  std::filesystem::create_directories(dir / "full");
  // Writes to /dev/full fail with "No space left on device", which gives a full disk without
  // filling one.
  std::filesystem::create_symlink("/dev/full", dir / "full/20261226-091623-seed7.journal");
  JournalFile file;
  file.reopen(dir / "full/20261226-091623-seed7.journal");
  file.write("key 0 120\n");
  EXPECT_FALSE(file.isOpen());
  // Said in the game's language, as the record's warnings are; no file to close.
  EXPECT_EQ(file.error(), "nie mozna zapisac '" + (dir / "full/20261226-091623-seed7.journal") +
                              "': No space left on device");
  // A write after the failure does nothing: the first error stays, and the link is neither removed
  // nor replaced.
  file.write("rest 0\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "full/20261226-091623-seed7.journal"));

  // A plain file stands where a directory is needed, so the failure comes while creating, with a
  // message of its own.
  writeFile(dir / "a-file", "");
  JournalFile nowhere;
  nowhere.create(dir / "a-file/journal", "2026-12-26T09:16:23+0100", 7);
  EXPECT_FALSE(nowhere.isOpen());
  EXPECT_NE(nowhere.error().find("nie mozna utworzyc '"), std::string::npos) << nowhere.error();
}

// A second journal begun in the same second gets a number: it is the newer,
// and so is the tenth against the second.
TEST(Journal, JournalsOfOneSecondSortByTheirStart) {
  // Plain string order would fail here: "-10" sorts before "-2", and "-2.journal" before
  // ".journal", since '-' comes before '.'. The number has to be compared as a number, a missing
  // one coming first, and only after the time, as the last case shows.
  const struct {
    std::vector<std::string> names;
    std::string newest;
  } cases[] = {
      {{"20261226-091623-seed7.journal", "20261226-091623-seed7-2.journal"},
       "20261226-091623-seed7-2.journal"},
      {{"20261226-091623-seed7-2.journal", "20261226-091623-seed7-10.journal",
        "20261226-091623-seed7.journal"},
       "20261226-091623-seed7-10.journal"},
      {{"20261226-091624-seed7.journal", "20261226-091623-seed7-2.journal"},
       "20261226-091624-seed7.journal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.newest);
    TempDirectory dir;
    for (const std::string& name : c.names) writeFile(dir / name, kJournal);
    EXPECT_EQ(newestJournal(dir.path()), dir / c.newest);
    EXPECT_EQ(newestJournal(dir.path(), true), dir / c.newest);
  }
  // As the file calls name them.
  TempDirectory dir;
  JournalFile first;
  first.create(dir.path(), "2026-12-26T09:16:23+0100", 7);
  first.write(kJournal);
  JournalFile second;
  second.create(dir.path(), "2026-12-26T09:16:23+0100", 7);
  second.write(kJournal);
  ASSERT_TRUE(second.isOpen()) << second.error();
  EXPECT_EQ(newestJournal(dir.path()), second.path());
}

// The newest finished journals are kept; an interrupted one, however old,
// stays until it is played to its rating.
TEST(Journal, PruningKeepsTheNewestFinishedAndEveryInterrupted) {
  TempDirectory dir;
  // Starting from 100000 keeps six digits for the time, so the names sort by i.
  const auto name = [](int i) {
    return "20261226-" + std::to_string(100000 + i) + "-seed1.journal";
  };
  for (int i = 0; i < 8; ++i) {
    // Journals 1 and 6 get no rating and so count as interrupted; the other six are finished.
    const bool finished = i != 1 && i != 6;
    writeFile(dir / name(i),
              kHeader + "key 0 120\nrest 0\n" + (finished ? "rating 1 points=0 minutes=1\n" : ""));
  }
  writeFile(dir / "notes.txt", "");
  EXPECT_EQ(newestJournal(dir.path()), dir / name(7));
  // With true, finished journals are passed over, so 7 gives way to 6.
  EXPECT_EQ(newestJournal(dir.path(), true), dir / name(6));
  // Of the finished 0, 2, 3, 4, 5 and 7, the newest three, 7, 5 and 4, stay. The interrupted 1 and
  // 6 do not use up that allowance, and a file that is no journal is left alone.
  pruneJournals(dir.path(), 3);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    left.push_back(entry.path().filename());
  }
  // A directory iterator promises no order.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left,
            (std::vector<std::string>{name(1), name(4), name(5), name(6), name(7), "notes.txt"}));
}

}  // namespace
}  // namespace tramdesk

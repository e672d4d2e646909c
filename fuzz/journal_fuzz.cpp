// Journals as a crash, an editor or a stranger may leave them: each input is
// a journal's text. The game reads it and refuses it, or plays it to its
// rating, or takes it up where it was interrupted and plays on; never a
// crash, a failed assertion or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "desk/desk.h"
#include "logbook/journal.h"
#include "logbook/journal_player.h"
#include "scripted_device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tramdesk;
  Journal journal;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (parseJournal(text, journal)) return 0;
  if (checkJournal(journal, runUnseen)) return 0;
  if (journal.rating) return 0;
  // Taken up: the player quits at once and takes the rating.
  ScriptedDevice live;
  live.keys("qx");
  JournalCatchUp player(journal, &live);
  runUnseen(player, journal.seed, {});
  return 0;
}

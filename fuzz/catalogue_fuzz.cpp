// Compiled catalogues as a disk, an editor or a stranger may leave them: each
// input is a catalogue file's bytes. The reader refuses it or reads it whole,
// and every text it gives is one it found inside; never a read outside the
// input, a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/message_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tramdesk;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto catalogue = MessageCatalogue::parse(bytes);
  if (!catalogue) return 0;
  for (const auto& [key, text] : catalogue->texts()) {
    if (key.empty() || text.empty() || catalogue->find(key) != &text) std::abort();
    if (bytes.find(key) == std::string_view::npos || bytes.find(text) == std::string_view::npos) {
      std::abort();
    }
  }
  return 0;
}

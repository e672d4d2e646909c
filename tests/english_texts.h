// The game's own English catalogue, from the build tree beside the tests, for
// the tests that check a screen in both of the game's languages.
#pragma once

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/texts.h"
#include "platform/catalogue.h"

namespace tramdesk {

// As long as the object lives, texts are looked up in English.
class EnglishTexts {
 public:
  EnglishTexts() {
    for (Variable& v : saved_) {
      if (const char* value = std::getenv(v.name)) v.value = value;
    }
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANGUAGE", "en", 1);
    installCatalogue();
  }
  ~EnglishTexts() {
    setTextLookup(nullptr);
    setPrintedLookup(nullptr);
    for (const Variable& v : saved_) {
      if (v.value) {
        setenv(v.name, v.value->c_str(), 1);
      } else {
        unsetenv(v.name);
      }
    }
    std::setlocale(LC_ALL, "C");
  }
  EnglishTexts(const EnglishTexts&) = delete;
  EnglishTexts& operator=(const EnglishTexts&) = delete;

 private:
  struct Variable {
    const char* name;
    std::optional<std::string> value;
  };
  Variable saved_[2] = {{"LC_ALL", std::nullopt}, {"LANGUAGE", std::nullopt}};
};

}  // namespace tramdesk

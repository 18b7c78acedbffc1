// The texts of the message ids 40000-42999. They are compiled in, so they
// cannot go missing or be edited into a text whose placeholders no longer
// match what the callers pass. Texts are written in UTF-8 and handed out in
// Shift-JIS.
#pragma once

#include <span>
#include <string>
#include <string_view>

class CmsgCatalogue {
  public:
    struct Entry {
        unsigned id;
        std::string_view utf8;
    };

    // The Shift-JIS text of an id, or null when the catalogue lacks it.
    static const std::string* Find(unsigned id);
    // Shown for an id the catalogue lacks; names the id.
    static std::string UnknownText(unsigned id);
    // Shown for id 0, which failure paths pass when they have nothing better.
    static std::string FailureText();
    static std::span<const Entry> Entries();
};

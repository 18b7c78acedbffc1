#include "components/msgdesk/msgCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/codePage.h"

namespace {

// The placeholders of a text in order, one letter each ("sd" for "%s ... %d");
// a placeholder outside the catalogue's set gives "?".
std::string Placeholders(std::string_view text) {
    std::string letters;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        char conversion = i + 1 < text.size() ? text[i + 1] : '\0';
        ++i;
        if (conversion == '%') {
            continue;
        }
        letters.push_back(std::string_view("sduxc").find(conversion) != std::string_view::npos
                              ? conversion
                              : '?');
    }
    return letters;
}

TEST(MsgCatalogue, EveryTextIsSoundShiftJisWithPlainPlaceholders) {
    std::set<unsigned> seen;
    for (const CmsgCatalogue::Entry& entry : CmsgCatalogue::Entries()) {
        SCOPED_TRACE(entry.id);
        EXPECT_GE(entry.id, 40000u);
        EXPECT_LE(entry.id, 42999u);
        EXPECT_TRUE(seen.insert(entry.id).second) << "listed twice";
        EXPECT_FALSE(entry.utf8.empty());
        size_t lost = 0;
        std::string sjis = plat::SjisFromUtf8(entry.utf8, &lost);
        EXPECT_EQ(lost, 0u);
        EXPECT_EQ(*CmsgCatalogue::Find(entry.id), sjis);
        EXPECT_EQ(Placeholders(entry.utf8).find('?'), std::string::npos) << entry.utf8;
    }
}

// What the callers pass, in order, for ids whose arguments are easy to get
// wrong.
TEST(MsgCatalogue, PlaceholdersMatchWhatCallersPass) {
    struct Case {
        unsigned id;
        const char* placeholders;
    };
    const Case cases[] = {
        // counts, sentence numbers, engine and error codes
        {40008, "d"},
        {40018, "d"},
        {40082, "dd"},
        {40091, "dd"},
        {40202, "dd"},
        {40207, "dd"},
        {40215, "dd"},
        {40222, "d"},
        {40272, "ddd"},
        {40273, "dddd"},
        {40274, "ddd"},
        {40323, "dd"},
        {42004, "d"},
        {42100, "d"},
        // paths, names and texts; byte counts grouped in threes
        {40020, "ss"},
        {40035, "s"},
        {40036, "s"},
        {40080, "s"},
        {40086, "s"},
        {40088, "s"},
        {40098, "s"},
        {40218, "s"},
        {40230, "s"},
        {42005, "s"},
        {42006, "s"},
        // mixed
        {40049, "dds"},
        {40270, "ds"},
        {40271, "dds"},
        // read with LoadStringA and shown as they stand: nothing to fill
        {40001, ""},
        {40015, ""},
        {40221, ""},
        {41201, ""},
        {41202, ""},
        // questions
        {40002, ""},
        {40282, ""},
        {40284, ""},
        {40313, ""},
        {40863, ""},
    };
    for (const Case& c : cases) {
        const std::string* text = CmsgCatalogue::Find(c.id);
        ASSERT_NE(text, nullptr) << c.id;
        EXPECT_EQ(Placeholders(*text), c.placeholders) << c.id;
    }
}

}  // namespace

#include "client/app/quorinMissingFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace quorin;

TEST(QuorinMissingFiles, MissingNamesAreSplitOffInOrderAndListedOnce) {
    const std::vector<std::string> names = {"/a", "/gone1", "/b", "/gone2"};
    std::vector<std::string> present;
    const std::vector<std::string> missing = SplitMissingFiles(
        names, [](const std::string& name) { return name.find("gone") == std::string::npos; },
        &present);
    EXPECT_EQ(missing, (std::vector<std::string>{"/gone1", "/gone2"}));
    EXPECT_EQ(present, (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(ListOfMissingFiles(missing), "/gone1\n/gone2\n");

    // Thousands of names: the first few are named, the rest counted.
    std::vector<std::string> many;
    for (int i = 0; i < 4096; ++i) {
        many.push_back("/f" + std::to_string(i));
    }
    const std::string list = ListOfMissingFiles(many);
    EXPECT_NE(list.find("/f9\n"), std::string::npos);
    EXPECT_EQ(list.find("/f10\n"), std::string::npos);
    EXPECT_NE(list.find(" 4086 "), std::string::npos);
}

// A name of a megabyte is shown by its start and its end, within the
// length a name may take, and a double-byte character is never cut.
TEST(QuorinMissingFiles, LongNamesAreShortenedAroundTheirMiddle) {
    const std::string kanji = "\x96\xBC";  // 名, whose trail byte is no ASCII
    std::string name = "/start";
    while (name.size() < (1u << 20)) {
        name += kanji + "a";
    }
    name += "/end.docx";
    const std::string list = ListOfMissingFiles({name, "/short"});
    EXPECT_LE(list.size(), 400u) << list.size();
    EXPECT_TRUE(list.starts_with("/start" + kanji + "a")) << list.substr(0, 40);
    EXPECT_NE(list.find("...\x96\xBC"
                        "a"),
              std::string::npos);
    EXPECT_NE(list.find("/end.docx\n/short\n"), std::string::npos);
    const std::string within(160, 'x');
    EXPECT_EQ(ListOfMissingFiles({within}), within + "\n");
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ioFixture.h"
#include "platform/codePage.h"

namespace {

using plat::Sjis;
using Strings = std::vector<std::string>;

const std::string kSep = "8|\n|\n|";

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class TmTest : public IoTest {
  protected:
    void Add(const std::string& source, const std::string& translation) {
        ASSERT_EQ(store->InsertSent(store->GetElementCount(), source.c_str(), translation.c_str(),
                                    0, 0, 0, nullptr, 1, 0),
                  0);
    }
};

TEST_F(TmTest, ExportSkipsEmptySentencesAndImportsIntoEitherDirection) {
    Add("Hello & <world>.", Sjis("こんにちは。"));
    Add("", "");
    Add("Only source.", "");
    ASSERT_EQ(io->ExportTm(dir.File("out.tmx").c_str(), 0, -1, 1, 1), 0);
    EXPECT_TRUE(Shown(42105));
    std::string tmx = dir.Read("out.tmx");
    EXPECT_EQ(Count(tmx, "<tu "), 2);
    EXPECT_EQ(Count(tmx, "<tuv "), 3);
    EXPECT_EQ(Count(tmx, "srclang=\"en-US\""), 1);
    // One date and one user for every entry of the export.
    size_t date = tmx.find("creationdate=\"");
    ASSERT_NE(date, std::string::npos);
    EXPECT_EQ(Count(tmx, tmx.substr(date, 32)), 2);
    EXPECT_EQ(Count(tmx, "creationid=\""), 2);

    Open(0x0100);
    EXPECT_EQ(io->ImportTm(dir.File("out.tmx").c_str(), 0, 1, 1), 0);
    EXPECT_EQ(Elements(),
              (Strings{kSep, "3|Hello & <world>.|" + Sjis("こんにちは。") + "|Hello & <world>.",
                       kSep, "0|Only source.||Only source."}));
    Open(0);
    EXPECT_EQ(io->ImportTm(dir.File("out.tmx").c_str(), 0, 1, 0), 0);
    EXPECT_EQ(
        Elements(),
        (Strings{kSep, "3|" + Sjis("こんにちは。") + "|Hello & <world>.|" + Sjis("こんにちは。"),
                 kSep, "3||Only source.|"}));
}

TEST_F(TmTest, ImportWarnsOnceAboutCharactersShiftJisCannotHold) {
    dir.Write("in.tmx",
              "<tmx version=\"1.4\"><body>"
              "<tu><tuv xml:lang=\"en\"><seg>5 \xe2\x82\xac</seg></tuv>"
              "<tuv xml:lang=\"ja\"><seg>5 \xe2\x82\xac \xe2\x82\xac</seg></tuv></tu>"
              "</body></tmx>");
    EXPECT_EQ(io->ImportTm(dir.File("in.tmx").c_str(), 0, 1, 1), 0);
    EXPECT_EQ(Elements(), (Strings{kSep, "3|5 ?|5 ? ?|5 ?"}));
    std::vector<CmsgMessage> shown = display.Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().style, 0x101u);
    EXPECT_NE(shown.back().text.find("3"), std::string::npos);
}

TEST_F(TmTest, BrokenFileKeepsWhatWasReadAndReportsTheFailure) {
    std::string units;
    for (int i = 0; i < 3000; ++i) {
        units += "<tu><tuv xml:lang=\"en\"><seg>ok</seg></tuv></tu>";
    }
    dir.Write("in.tmx", "<tmx version=\"1.4\"><body>" + units + "<tu><tuv><seg>cut");
    EXPECT_EQ(io->ImportTm(dir.File("in.tmx").c_str(), 0, 1, 1), -2002);
    EXPECT_GT(store->GetSentCount(), 0);
    EXPECT_EQ(display.Messages().back().style, 0x102u);
    EXPECT_EQ(pane.updateDepth, 0);
}

TEST_F(TmTest, WithoutTheLibraryNothingIsShownOrChanged) {
    CdataNTmLibrary missing(dir.File("memcore.so"));
    io->SetTmLibrary(&missing);
    Add("keep", "");
    dir.Write("in.tmx", "<tmx/>");
    EXPECT_EQ(io->ImportTm(dir.File("in.tmx").c_str(), 0, 1, 1), -1);
    EXPECT_EQ(io->ExportTm(dir.File("out.tmx").c_str(), 0, -1, 1, 1), -1);
    EXPECT_TRUE(display.Messages().empty());
    EXPECT_EQ(Elements(), (Strings{"0|keep||"}));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.tmx"));
}

TEST_F(TmTest, ExportThatCannotBeWrittenLeavesThePreviousFile) {
    Add("a", "b");
    EXPECT_EQ(io->ExportTm(dir.File("no/out.tmx").c_str(), 0, -1, 1, 1), -1);
    std::filesystem::create_directory(dir.Path() / "sub");
    dir.Write("sub/out.tmx", "previous");
    // The folder goes away between open and close: the write fails.
    struct VanishingPane : TextPane {
        const char* GetSentText(int sentence, int side) override {
            std::filesystem::remove_all(folder);
            return TextPane::GetSentText(sentence, side);
        }
        std::filesystem::path folder;
    };
    VanishingPane vanishing;
    vanishing.store = store.get();
    vanishing.folder = dir.Path() / "sub";
    CdataNBase other;
    ASSERT_EQ(other.Init(&vanishing, 0x0100, "/", dir.Folder().c_str(), 3), 0);
    vanishing.store = &other;
    ASSERT_EQ(other.InsertSent(0, "a", "b", 0, 0, 0, nullptr, 1, 0), 0);
    CdataNIo io2(messages);
    ASSERT_EQ(io2.Setup(&other, nullptr, nullptr, 3), 0);
    io2.SetTmLibrary(&library);
    display.Clear();
    EXPECT_EQ(io2.ExportTm(dir.File("sub/out.tmx").c_str(), 0, -1, 1, 1), -2004);
    EXPECT_EQ(Ids(), std::vector<unsigned>{40230});
}

}  // namespace

/*
 * Pins down how plat::IniFile reads and edits settings text. The tests work in a temporary folder
 * made fresh for each by the fixture: most write a file byte for byte, call an IniFile on its
 * path, then compare the returned values or the bytes left on disk. Reading rules and number
 * parsing come first, then writes and deletions, then files that change, cannot be read or were
 * planted by someone else. Many tests keep one object over several calls, so a read after a write
 * also shows that the object does not answer from old content.
 */
#include "platform/iniFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/codePage.h"
#include "support/fifoRelease.h"
#include "support/tempDir.h"

namespace {

using plat::IniFile;
using plat::Sjis;

class IniFileTest : public testing::Test {
  protected:
    // Only builds the name and creates nothing, so a test that needs a missing file simply leaves
    // out the Write.
    std::string Path(const std::string& name = "a.ini") const { return dir_.File(name); }

    testsupport::TempDir dir_;
};

TEST_F(IniFileTest, ReadsWithTheProfileRules) {
    // Line breaks are mixed on purpose. The second "name=" and the second [main] must both lose to
    // the first of their kind, and "[broken header" must not end Main, so AfterBroken still
    // belongs to it.
    dir_.Write("a.ini",
               "stray=before any section\r\n"
               "[Main]\r\n"
               "  Name  =  Tolvane  \r\n"
               "name=second of two equal keys\n"
               "Quoted=\"  kept blanks  \"\n"
               "Single='x'\n"
               "Half=\"open\n"
               "Empty=\n"
               "; comment=not a key\n"
               "no equals sign\n"
               "[broken header\n"
               "AfterBroken=still Main\n"
               "[ other ]  trailing text\n"
               "Key=1\r\n"
               "[main]\n"
               "Name=second of two equal sections\n");
    IniFile ini(Path());
    struct Case {
        const char* section;
        const char* key;
        // Keeps a key without a value apart from a missing key: "Empty=" gives an empty string,
        // while "Missing/Name" gives nullopt.
        std::optional<std::string> expected;
    };
    // The names asked for are trimmed and folded like those in the file, so " Main " with " name "
    // finds "Tolvane". Quotes come off only as a pair: 'x' gives x, but "open keeps its lone
    // quote.
    const Case cases[] = {
        {"MAIN", "NAME", "Tolvane"},
        {" Main ", " name ", "Tolvane"},
        {"Main", "Quoted", "  kept blanks  "},
        {"Main", "Single", "x"},
        {"Main", "Half", "\"open"},
        {"Main", "Empty", ""},
        {"Main", "; comment", std::nullopt},
        {"Main", "no equals sign", std::nullopt},
        {"Main", "AfterBroken", "still Main"},
        {"Other", "key", "1"},
        {"", "stray", std::nullopt},
        {"Missing", "Name", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.GetString(c.section, c.key), c.expected) << c.section << "/" << c.key;
    }
    // Names are returned as the file first spells them, without the blanks inside the brackets.
    // [main] adds no second entry, because it equals Main when case is ignored.
    EXPECT_EQ(ini.GetSectionNames(), (std::vector<std::string>{"Main", "other"}));
    EXPECT_EQ(ini.GetKeyNames("main"), (std::vector<std::string>{"Name", "Quoted", "Single", "Half",
                                                                 "Empty", "AfterBroken"}));
    EXPECT_EQ(ini.GetSection("Other"), (std::vector<IniFile::KeyValue>{{"Key", "1"}}));
    EXPECT_EQ(ini.GetSection("Missing"), std::nullopt);
    EXPECT_EQ(IniFile(Path("none.ini")).GetString("Main", "Name"), std::nullopt);

    // Read in one pass, the file gives what the calls one key at a time give.
    const std::vector<IniFile::Section> sections = ini.ReadSections();
    std::vector<std::string> names;
    for (const IniFile::Section& section : sections) {
        names.push_back(section.name);
        std::vector<std::string> keys;
        // ReadSections must drop repeated keys just as GetString does. If it returned the second
        // "name", the value compared here would differ from "Tolvane".
        for (const auto& [key, value] : section.keys) {
            keys.push_back(key);
            EXPECT_EQ(ini.GetString(section.name, key), value) << section.name << "/" << key;
        }
        EXPECT_EQ(keys, ini.GetKeyNames(section.name));
    }
    EXPECT_EQ(names, ini.GetSectionNames());
    EXPECT_TRUE(IniFile(Path("none.ini")).ReadSections().empty());
}

// A trail byte is part of its character: ア (83 41) is not ヂ (83 61) even
// though 41 and 61 are "A" and "a", and the 5D of ゾ (83 5D) is not "]".
TEST_F(IniFileTest, NamesFoldOnlyAsciiLetters) {
    const std::string a = Sjis("ア");
    const std::string zo = Sjis("ゾ");
    // Guards the premise of the test: unless the second byte really is 5D, the header below would
    // not show whether "]" is looked for by character.
    ASSERT_EQ(zo, "\x83\x5D");
    dir_.Write("a.ini", "[" + zo + "X]\n" + a + "K=1\n");
    IniFile ini(Path());
    // The ASCII X and K around the two-byte characters still fold, so the header ends at the real
    // "]" and "k" finds "K".
    EXPECT_EQ(ini.GetString(zo + "x", a + "k"), "1");
    EXPECT_EQ(ini.GetString(zo + "x", Sjis("ヂ") + "k"), std::nullopt);
    EXPECT_EQ(ini.GetSectionNames(), std::vector<std::string>{zo + "X"});
    // [ゾx] repeats [ゾX] once case is folded, so its Z=3 must not appear, while the ア and ヂ keys
    // stay two separate entries.
    dir_.Write("b.ini", "[" + zo + "X]\n" + a + "K=1\n" + Sjis("ヂ") + "k=2\n[" + zo + "x]\nZ=3\n");
    const std::vector<IniFile::Section> sections = IniFile(Path("b.ini")).ReadSections();
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].keys,
              (std::vector<IniFile::KeyValue>{{a + "K", "1"}, {Sjis("ヂ") + "k", "2"}}));
    // The key is found through its lower-case spelling, but the line written back keeps the file's
    // own "K".
    EXPECT_TRUE(ini.WriteString(zo + "X", a + "k", "2"));
    EXPECT_EQ(dir_.Read("a.ini"), "[" + zo + "X]\n" + a + "K=2\n");
}

TEST_F(IniFileTest, IntegersAreSignAndLeadingDigits) {
    // Parsing stops at the first character that is no digit, so "12ab" gives 12 and "ab" gives 0,
    // while an empty value counts as no number at all. Quotes are removed before parsing, and
    // 99999999999 is held at INT_MAX instead of wrapping round.
    dir_.Write("a.ini",
               "[N]\na=12ab\nb=-7\nc=+3\nd=ab\ne=\nf=\"42\"\ng=99999999999\nh=-99999999999\n");
    IniFile ini(Path());
    EXPECT_EQ(ini.GetInt("N", "a"), 12);
    EXPECT_EQ(ini.GetInt("N", "b"), -7);
    EXPECT_EQ(ini.GetInt("N", "c"), 3);
    EXPECT_EQ(ini.GetInt("N", "d"), 0);
    EXPECT_EQ(ini.GetInt("N", "e"), std::nullopt);
    EXPECT_EQ(ini.GetInt("N", "f"), 42);
    EXPECT_EQ(ini.GetInt("N", "g"), INT_MAX);
    EXPECT_EQ(ini.GetInt("N", "h"), INT_MIN);
    EXPECT_EQ(ini.GetInt("N", "missing"), std::nullopt);
}

TEST_F(IniFileTest, WritesKeepEveryOtherLine) {
    const std::string original =
        "; settings\n"
        "[A]\n"
        "  Key = old ; not a comment\n"
        "Other=1\n"
        "\n"
        "[B]\n"
        "x=1";  // no line break at the end
    dir_.Write("a.ini", original);
    IniFile ini(Path());
    // Replaces the whole line: the indent, the blanks around "=" and the text after ";" all go,
    // since that text was part of the value. The name keeps the file's spelling, "Key".
    EXPECT_TRUE(ini.WriteString("a", "KEY", "new"));
    // A new key goes after the last key of its section and before the blank line, so the gap in
    // front of [B] survives.
    EXPECT_TRUE(ini.WriteString("A", "Added", "2"));
    // "x=1" has no line break, so one must be added first, or the result would read "x=1y=3". The
    // added breaks are plain LF, like the rest of this file.
    EXPECT_TRUE(ini.WriteString("B", "y", "3"));
    EXPECT_TRUE(ini.WriteString("C", "z", "4"));
    EXPECT_EQ(dir_.Read("a.ini"),
              "; settings\n"
              "[A]\n"
              "Key=new\n"
              "Other=1\n"
              "Added=2\n"
              "\n"
              "[B]\n"
              "x=1\n"
              "y=3\n"
              "[C]\n"
              "z=4\n");
    EXPECT_EQ(ini.GetString("A", "Key"), "new");
}

TEST_F(IniFileTest, WriteCreatesTheFileWithWindowsLineBreaks) {
    IniFile ini(Path("new.ini"));
    EXPECT_TRUE(ini.WriteString("S", "k", "v"));
    // The second write goes to a file that now exists, and must carry on with the CRLF breaks the
    // first one put there.
    EXPECT_TRUE(ini.WriteString("S", "k2", "v2"));
    EXPECT_EQ(dir_.Read("new.ini"), "[S]\r\nk=v\r\nk2=v2\r\n");
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 1);
}

TEST_F(IniFileTest, LongValuesAreNotCut) {
    IniFile ini(Path());
    // 40000 bytes is more than a signed 16-bit length can hold (32767), so a limit of that size in
    // the write or the read would show here.
    const std::string value(40000, 'v');
    EXPECT_TRUE(ini.WriteString("S", "k", value));
    EXPECT_EQ(ini.GetString("S", "k"), value);
}

TEST_F(IniFileTest, RefusesWhatALineCannotHold) {
    IniFile ini(Path());
    // Written as it is, the value would spill over, and "lines" would become a separate line of
    // the file.
    EXPECT_FALSE(ini.WriteString("S", "k", "two\nlines"));
    EXPECT_FALSE(ini.WriteString("S", "a=b", "v"));
    // A line that starts with ";" is read as a comment, so this key could never be found again.
    EXPECT_FALSE(ini.WriteString("S", ";k", "v"));
    EXPECT_FALSE(ini.WriteString("S", "", "v"));
    EXPECT_FALSE(ini.WriteString("S]", "k", "v"));
    // A name ending in a lead byte would take the "]" or "=" after it as its
    // trail byte, and could never be read back.
    EXPECT_FALSE(ini.WriteString("S\x82", "k", "v"));
    EXPECT_FALSE(ini.WriteString("S", "k\x82", "v"));
    // The blank does not help: names are trimmed, which leaves the lead byte right before the "=".
    EXPECT_FALSE(ini.WriteString("S", "k\x82 ", "v"));
    EXPECT_FALSE(ini.WriteEmptySection("S\x82"));
    // None of the refused calls may leave even an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

// A file whose last line ends in a CR alone: a new key goes on a line of its
// own and the old one keeps its value.
TEST_F(IniFileTest, AWriteAfterALastLineEndedByACrAloneStartsANewLine) {
    // The same lone CR is tried at the end of a CRLF file and of an LF file, since the break to
    // add depends on neither line ending cleanly.
    for (const char* original : {"[S]\r\na=1\r", "[S]\na=1\r"}) {
        dir_.Write("a.ini", original);
        IniFile ini(Path());
        EXPECT_TRUE(ini.WriteString("S", "k", "v"));
        EXPECT_TRUE(ini.WriteString("T", "m", "w"));
        EXPECT_EQ(ini.GetString("S", "a"), "1") << original;
        EXPECT_EQ(ini.GetString("S", "k"), "v") << original;
        EXPECT_EQ(ini.GetString("T", "m"), "w") << original;
    }
}

TEST_F(IniFileTest, DeletesKeysAndEverySectionOfAName) {
    dir_.Write("a.ini", "[A]\nk=1\nk=2\nm=3\n[B]\nb=1\n[a]\nn=4\n");
    IniFile ini(Path());
    // Only the first of two equal keys is removed, which brings the second into view.
    // DeleteSection below differs: it takes both [A] and [a].
    EXPECT_TRUE(ini.DeleteKey("A", "K"));
    EXPECT_EQ(ini.GetString("A", "k"), "2");  // the second key is now the first
    EXPECT_TRUE(ini.DeleteSection("a"));
    EXPECT_EQ(dir_.Read("a.ini"), "[B]\nb=1\n");
    // Deleting what is not there counts as success, and must not create the file either.
    EXPECT_TRUE(ini.DeleteKey("Missing", "k"));
    EXPECT_TRUE(ini.DeleteSection("Missing"));
    EXPECT_TRUE(IniFile(Path("none.ini")).DeleteKey("A", "k"));
    EXPECT_FALSE(std::filesystem::exists(Path("none.ini")));
}

TEST_F(IniFileTest, WriteEmptySectionDropsKeysAndCreatesTheSection) {
    dir_.Write("a.ini", "[A]\nk=1\n; note\nm=2\n[B]\nb=1\n");
    IniFile ini(Path());
    EXPECT_TRUE(ini.WriteEmptySection("a"));
    EXPECT_TRUE(ini.WriteEmptySection("C"));
    // Only the key lines of [A] go; the comment between them stays. [C] did not exist and is added
    // at the end.
    EXPECT_EQ(dir_.Read("a.ini"), "[A]\n; note\n[B]\nb=1\n[C]\n");
    // A section without keys gives an empty list, unlike a missing section, which gives nullopt.
    EXPECT_EQ(ini.GetSection("C"), std::vector<IniFile::KeyValue>{});
}

TEST_F(IniFileTest, SeesAChangeByAnotherWriter) {
    dir_.Write("a.ini", "[S]\nk=1\n");
    IniFile ini(Path());
    ASSERT_EQ(ini.GetString("S", "k"), "1");
    dir_.Write("a.ini", "[S]\nk=22\n");
    EXPECT_EQ(ini.GetString("S", "k"), "22");
    // Same size, rewritten in place: the modification time tells.
    dir_.Write("a.ini", "[S]\nk=33\n");
    // UTIME_OMIT leaves the access time alone, while the modification time is set to a fixed
    // moment in the past. Without this, a rewrite of equal size within one clock tick could carry
    // the same time as the version already read.
    const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Path().c_str(), times, 0), 0);
    EXPECT_EQ(ini.GetString("S", "k"), "33");
    std::filesystem::remove(Path());
    EXPECT_EQ(ini.GetString("S", "k"), std::nullopt);
}

TEST_F(IniFileTest, AnUnreadableFileIsNeverReplaced) {
    // A folder in the file's place exists but cannot be read as a file. A write must then fail,
    // not treat it as empty and start afresh.
    std::filesystem::create_directory(Path());
    IniFile ini(Path());
    EXPECT_EQ(ini.GetString("S", "k"), std::nullopt);
    EXPECT_FALSE(ini.WriteString("S", "k", "v"));
    EXPECT_FALSE(ini.DeleteSection("S"));
    EXPECT_TRUE(std::filesystem::is_directory(Path()));
    // A missing parent folder is not created; the write just fails.
    EXPECT_FALSE(IniFile(dir_.File("no/folder.ini")).WriteString("S", "k", "v"));

    // Larger than a settings file can be (a sparse terabyte): not read, and
    // so not replaced either.
    const uintmax_t terabyte = uintmax_t{1} << 40;
    IniFile sparse(dir_.WriteSparse("sparse.ini", terabyte));
    EXPECT_EQ(sparse.GetString("S", "k"), std::nullopt);
    EXPECT_FALSE(sparse.WriteString("S", "k", "v"));
    EXPECT_EQ(std::filesystem::file_size(dir_.Path() / "sparse.ini"), terabyte);
}

// Settings exported to, or received in, a team's folder: a member's link
// there to the user's own settings is neither read nor written through, and
// a fifo in the file's place is refused at once instead of holding the
// program.
TEST_F(IniFileTest, WhatAMemberPlantedInATeamsFolderIsNoFileToReadOrWrite) {
    namespace fs = std::filesystem;
    dir_.Write("own.ini", "[S]\nk=mine\n");
    fs::create_directory(dir_.Path() / "team");
    fs::permissions(dir_.Path() / "team", fs::perms(0777));
    fs::create_symlink(dir_.Path() / "own.ini", dir_.Path() / "team/link.ini");
    // Opening a fifo for reading normally blocks until a writer appears, so a plain open in
    // GetString could hang here.
    ASSERT_EQ(mkfifo((dir_.Path() / "team/fifo.ini").c_str(), 0666), 0);
    for (const char* name : {"team/link.ini", "team/fifo.ini"}) {
        const fs::path fifo = dir_.Path() / "team/fifo.ini";
        IniFile ini(Path(name));
        EXPECT_EQ(
            testsupport::ReturnsWithoutWaitingOn(fifo, [&] { return ini.GetString("S", "k"); }),
            std::nullopt)
            << name;
        EXPECT_FALSE(testsupport::ReturnsWithoutWaitingOn(fifo, [&] {
            return ini.WriteString("S", "k", "theirs");
        })) << name;
    }
    EXPECT_EQ(dir_.Read("own.ini"), "[S]\nk=mine\n");
    // The write must not swap the link for a regular file either; it leaves the member's entry as
    // it found it.
    EXPECT_TRUE(fs::is_symlink(dir_.Path() / "team/link.ini"));
}

TEST_F(IniFileTest, ShiftJisFileNamesAreUtf8OnDisk) {
    // The name is passed in as Shift-JIS bytes, but the check below looks for the UTF-8 name, so
    // it fails if those bytes reach the disk unconverted.
    IniFile ini(dir_.Folder() + Sjis("設定.ini"));
    EXPECT_TRUE(ini.WriteString("S", "k", "v"));
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "設定.ini"));
    EXPECT_EQ(ini.GetString("S", "k"), "v");
}

}  // namespace

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataFileDialogFilter.h"
#include "client/modules/data/appParamFixture.h"
#include "client/modules/data/docParam/dataDocParamRecords.h"
#include "client/modules/file/fileDialogMemory.h"
#include "client/modules/file/fileFilterChoices.h"
#include "client/modules/file/filePropertyFields.h"
#include "client/modules/file/fileSaveAsType.h"
#include "client/modules/file/fileScriptRunner.h"
#include "client/modules/file/fileTempFiles.h"
#include "client/modules/file/fileTypeKinds.h"
#include "client/seams/quorinCommandIds.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "support/tempDir.h"

namespace {

// The descriptions of a settings filter list, in order (UTF-8: a Shift-JIS
// trail byte may be a "|").
std::vector<std::string> Descriptions(const std::string& sjis) {
    const std::string filter = plat::Utf8FromSjis(sjis);
    std::vector<std::string> out;
    size_t pos = 0;
    for (bool description = true;; description = !description) {
        size_t bar = filter.find('|', pos);
        if (bar == std::string::npos || bar == pos) {
            break;
        }
        if (description) {
            out.push_back(filter.substr(pos, bar - pos));
        }
        pos = bar + 1;
    }
    return out;
}

// Each file type's kind agrees with the entry the settings' list shows at
// that position, in the editions with and without Word and RTF, with and
// without a direction.
TEST(FileTypeKinds, KindsFollowTheSettingsFilterLists) {
    const std::vector<std::pair<int, std::string>> marks = {
        {10, "Word"}, {11, "PDF"}, {12, "RTF"}, {15, "TMX"}, {3, "HTML"}, {13, "カンマ区切り"}};
    for (int command : {kCmdFileOpen, kCmdFileInsert, kCmdFileSaveAs}) {
        for (bool cortexa : {false, true}) {
            for (int direction : {-1, 0, 1}) {
                if (direction < 0 && command != kCmdFileOpen) {
                    continue;
                }
                SCOPED_TRACE(::testing::Message() << command << " " << cortexa << " " << direction);
                const std::vector<std::string> entries =
                    Descriptions(BuildFileDialogFilter(command, direction, 0, cortexa));
                for (size_t i = 0; i < entries.size(); ++i) {
                    const int kind =
                        FileKindOfFileType(command, static_cast<int>(i + 1), direction, cortexa);
                    for (const auto& [markKind, mark] : marks) {
                        const bool shows = entries[i].find(mark) != std::string::npos && i > 0;
                        EXPECT_EQ(shows, kind == markKind) << entries[i] << " kind " << kind;
                    }
                }
                if (command == kCmdFileOpen) {
                    const int all = AllFilesFileType(command, direction, cortexa);
                    ASSERT_LE(all, static_cast<int>(entries.size()));
                    EXPECT_NE(entries[static_cast<size_t>(all - 1)].find("全て"),
                              std::string::npos);
                }
            }
        }
    }
    EXPECT_EQ(FileKindOfFileType(kCmdFileOpen, 0, 0, false), -1);
    EXPECT_EQ(FileKindOfFileType(kCmdFileSaveAs, 8, 0, false), -1);
}

// The EJ save-as list: 1 native (*.edh), 2 pairs (*.txt *.out), 3 CSV
// (*.csv *.txt), 4 and 5 texts (*.txt), 6 HTML (*.htm *.html), 7 TMX.
TEST(FileSaveAsType, TheTypedNameAndTheChosenTypeAgree) {
    const std::string filter = BuildFileDialogFilter(kCmdFileSaveAs, 0, 0, false);
    using V = DfileSaveAsType;
    struct Case {
        int chosen;
        const char* path;
        V::Verdict verdict;
        int written;
    };
    const Case cases[] = {
        {3, "/w/report.edh", V::kSwitch, 1},   // CSV chosen before, a native name
        {1, "/w/report.csv", V::kSwitch, 3},   // the other way round
        {3, "/w/report.HTML", V::kSwitch, 6},  // case does not matter
        {7, "/w/report.out", V::kSwitch, 2},   //
        {3, "/w/report.CSV", V::kKeep, 3},     // the chosen type's own
        {3, "/w/report.txt", V::kKeep, 3},     // also one it shares
        {3, "/w/report", V::kKeep, 3},         // the type's ending is added
        {3, "/w/v1.2/report", V::kKeep, 3},    // a dot in a folder is no extension
        {3, "/w/report.v2", V::kKeep, 3},      // no kind of file has it
        {1, "/w/report.txt", V::kAsk, 1},      // several types have it, not this one
        {1, "/w/report.doc", V::kAsk, 1},      // a kind the program reads
        {1, "/w/report.jdh", V::kAsk, 1},      // the other direction's native file
    };
    for (const Case& c : cases) {
        const DfileSaveAsType type = ResolveSaveAsType(filter, c.chosen, c.path);
        EXPECT_EQ(type.verdict, c.verdict) << c.chosen << " " << c.path;
        EXPECT_EQ(type.filterIndex, c.written) << c.chosen << " " << c.path;
    }
    EXPECT_EQ(FileTypeExtension(filter, 1), ".edh");
    EXPECT_EQ(FileTypeExtension(filter, 3), ".csv");
    EXPECT_EQ(FileTypeExtension(filter, 8), "");
    // A description's trail byte equal to "|" (the second byte of "－")
    // ends no field.
    EXPECT_EQ(FileTypeExtensions("\x81\x7C (*.a)|*.a|b (*.b;*.c)|*.b;*.c||"),
              (std::vector<std::vector<std::string>>{{".a"}, {".b", ".c"}}));
}

TEST(FileFilterChoices, HiddenAndBackupFilesAreNoFilters) {
    const std::pair<const char*, bool> cases[] = {
        {"upper.sh", true}, {".hidden", false}, {"old.sh~", false}, {"x.bak", false},
        {"x.orig", false},  {"#x.sh#", false},  {"#note", true},    {"a b", true},
    };
    for (const auto& [name, offered] : cases) {
        EXPECT_EQ(IsFilterFileName(name), offered) << name;
    }
}

class FileDialogState : public apptest::AppParamTree {
  protected:
    void SetUp() override {
        UseShippedSettings();
        app = InitParam();
    }
    std::unique_ptr<CdataAppParam> app;
};

// Only a chosen file is remembered: its folder and file type; the folder
// starts in the user folder until then.
TEST_F(FileDialogState, RemembersTheFolderOfAChosenFileOnly) {
    CfileDialogMemory open(*app, kCmdFileOpen);
    EXPECT_EQ(open.GetName(), "FileOpen");
    EXPECT_EQ(open.LoadFolder(), app->GetUserPath());
    EXPECT_EQ(open.LoadFilterIndex(0), 1);
    EXPECT_EQ(open.LoadFilterIndex(4), 4);
    open.StoreChoice("", 3);
    EXPECT_EQ(open.LoadFolder(), app->GetUserPath()) << "a cancelled dialog keeps nothing";
    open.StoreChoice(root + "docs/sub/a.txt", 3);
    EXPECT_EQ(open.LoadFolder(), root + "docs/sub");
    EXPECT_EQ(open.LoadFilterIndex(0), 3);
    CfileDialogMemory save(*app, kCmdFileSaveAs);
    EXPECT_EQ(save.LoadFolder(), app->GetUserPath()) << "each command has its own memory";
    EXPECT_EQ(save.LoadScriptChoice(), 0) << "no script by default in this edition";
    save.StoreFilterAndScript(2, -4);
    EXPECT_EQ(save.LoadFilterChoice(), 2);
    EXPECT_EQ(save.LoadScriptChoice(), 0) << "negative values become 0";
    EXPECT_FALSE(save.LoadOpenAfterSave());
    save.StoreOpenAfterSave(true);
    EXPECT_TRUE(save.LoadOpenAfterSave());
}

// The filter folder lists its files (no folders, hidden or backup files)
// after "適用しない"; choices give paths, the first and unknown ones none.
TEST_F(FileDialogState, FilterChoicesComeFromTheDirectionsFolder) {
    const std::string folder = app->GetUserSubPath(1) + "prefilter/";
    ASSERT_EQ(plat::MakeFolderChain(folder + "sub"), 0);
    for (const char* name : {"b.sh", "a.sh", ".hidden", "a.sh~"}) {
        ASSERT_EQ(plat::ReplaceFileContents(folder + name, "x"), 0);
    }
    CfileFilterChoices choices(*app, false, nullptr);
    choices.Load(1);
    EXPECT_EQ(choices.GetFolder(), folder);
    EXPECT_EQ(choices.FilterNames(),
              (std::vector<std::string>{plat::Sjis("適用しない"), "a.sh", "b.sh"}));
    EXPECT_EQ(choices.FilterPath(0), "");
    EXPECT_EQ(choices.FilterPath(2), folder + "b.sh");
    EXPECT_EQ(choices.FilterPath(3), "");
    EXPECT_EQ(choices.ScriptNames(), std::vector<std::string>{plat::Sjis("適用しない")});
    EXPECT_EQ(choices.GetFilterRunnerPath(), "");
    CfileFilterChoices post(*app, true, nullptr);
    post.Load(1);
    EXPECT_EQ(post.FilterNames().size(), 1u) << "post filters have a folder of their own";
}

TEST(FilePropertyFields, UntitledExistingAndVanishedFiles) {
    testsupport::TempDir dir;
    const std::string folder = dir.Folder();
    ASSERT_EQ(plat::ReplaceFileContents(folder + "a.txt", "0123456789"), 0);
    DdataDocParamFileDetail detail;
    detail.m_nSentCount = 7;
    DfilePropertyFields fields = MakeFilePropertyFields(detail);
    EXPECT_EQ(fields.fileName, plat::Sjis("新規"));
    EXPECT_EQ(fields.sentenceCount, "7");
    EXPECT_TRUE(fields.location.empty() && fields.size.empty() && fields.fileType.empty());

    detail.m_nFileKind = 1;
    detail.m_strPath = folder + "a.txt";
    detail.m_strDocName = "doc";
    fields = MakeFilePropertyFields(detail);
    EXPECT_EQ(fields.fileName, "doc(a.txt)");
    EXPECT_EQ(fields.location, folder);
    EXPECT_EQ(fields.fileType, plat::Sjis("対訳テキストファイル"));
    EXPECT_EQ(fields.size, plat::Sjis("10 バイト"));
    EXPECT_FALSE(fields.modificationTime.empty());
    EXPECT_FALSE(fields.accessTime.empty());

    detail.m_strPath = folder + "gone.txt";
    detail.m_nFileKind = 15;
    fields = MakeFilePropertyFields(detail);
    EXPECT_EQ(fields.fileName, "doc(gone.txt)");
    EXPECT_TRUE(fields.size.empty() && fields.modificationTime.empty() &&
                fields.accessTime.empty() && fields.creationTime.empty());
    EXPECT_TRUE(fields.fileType.empty());
    EXPECT_EQ(FileKindDisplayName(99), plat::Sjis("不明"));
}

TEST(FileTempFiles, CreatedExclusivelyAndRemovedOnEveryPath) {
    testsupport::TempDir dir;
    const std::string folder = dir.Folder();
    std::string kept;
    {
        CfileTempFiles temps(folder);
        const std::string a = temps.Create("/x/doc.txt");
        const std::string b = temps.Create("/x/doc.txt", ".html");
        ASSERT_FALSE(a.empty());
        EXPECT_NE(a, b);
        EXPECT_EQ(a.rfind(folder + "$$doc-", 0), 0u);
        EXPECT_EQ(b.substr(b.size() - 5), ".html");
        kept = temps.Create("/x/doc.txt");
        temps.Forget(kept);
        temps.Remove(a);
        EXPECT_FALSE(plat::FileExists(a));
        EXPECT_TRUE(plat::FileExists(b));
    }
    plat::FolderListing listing;
    ASSERT_EQ(plat::ListFolder(folder, "*", &listing), 0);
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(folder + listing.entries[0].name, kept);

    CfileTempFiles missing(folder + "no-such-folder/");
    EXPECT_EQ(missing.Create("/x/doc.txt"), "");
    EXPECT_EQ(missing.GetLastError(), ENOENT);
}

// Any executable runs with its arguments as they are, never through a
// shell; its exit status is the answer.
TEST(FileProgramRunner, RunsAProgramWithAnArgumentVector) {
    testsupport::TempDir dir;
    const std::string folder = dir.Folder();
    const std::string script = folder + "echo args";
    ASSERT_EQ(plat::ReplaceFileContents(script,
                                        "#!/bin/sh\nprintf '%s|' \"$@\" \"$TOLVANE_DOC_TYPE\" "
                                        "\"$TOLVANE_INPUT_KIND\" > \"$1\"\nexit 4\n"),
              0);
    chmod(script.c_str(), 0755);
    CfileProgramRunner runner;
    DfileScriptRun run;
    run.scriptPath = script;
    run.docType = "New";
    run.inputKind = "text";
    run.arguments = {folder + "out", "a b", "$(touch x)", "; rm -rf"};
    std::string description;
    EXPECT_EQ(runner.Run(run, &description), 4);
    EXPECT_NE(description.find("4"), std::string::npos);
    std::string out;
    ASSERT_EQ(plat::ReadWholeFile(folder + "out", &out), 0);
    EXPECT_EQ(out, folder + "out|a b|$(touch x)|; rm -rf|New|text|");

    run.scriptPath = folder + "missing";
    EXPECT_EQ(runner.Run(run, &description), -1);
    EXPECT_NE(description.find("missing"), std::string::npos);
}

// A failed script's message ends with the last lines of its error output,
// so a traceback shows its error; a module Python could not import is
// named first.
TEST(FileScriptFailure, EndsWithTheLastErrorLinesAndNamesAMissingModule) {
    const std::string traceback =
        "Traceback (most recent call last):\n"
        "  File \"/s/a.py\", line 1, in <module>\n"
        "    from tolvane_automation import CreateObject\n"
        "  File \"/p/tolvane_automation.py\", line 27, in <module>\n"
        "    import gi\n"
        "ModuleNotFoundError: No module named 'gi'\n";
    const std::string text = ScriptExitFailureText("/s/a.py", 1, traceback);
    EXPECT_EQ(text.find("/s/a.py"), 0u);
    EXPECT_NE(text.find(plat::Sjis("Python のモジュール gi がありません")), std::string::npos);
    EXPECT_TRUE(text.ends_with("    import gi\nModuleNotFoundError: No module named 'gi'\n"));

    struct Case {
        const char* output;
        const char* ending;  // empty: no lines follow the exit code
    } cases[] = {
        {"", ""},
        {"\n \r\n", ""},
        // Only the last eight non-blank lines, CR LF endings trimmed.
        {"1\n2\n3\n4\n\n5\n6\n7\n8\n9\r\n", "\n\n2\n3\n4\n5\n6\n7\n8\n9\n"},
        // Japanese error text arrives in UTF-8 and is shown.
        {"ValueError: \xE5\xA4\x89", "\n\nValueError: \x95\xCF\n"},
    };
    for (const Case& c : cases) {
        const std::string shown = ScriptExitFailureText("s.py", 2, c.output);
        EXPECT_TRUE(shown.ends_with(plat::Sjis("で終了しました。") + c.ending)) << c.output;
        EXPECT_EQ(shown.find(plat::Sjis("モジュール")), std::string::npos) << c.output;
    }
}

}  // namespace

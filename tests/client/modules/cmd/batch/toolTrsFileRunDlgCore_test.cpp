#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>

#include "batchFixture.h"

namespace batchtest {
namespace {

class ScriptList : public CfileScriptListApi {
  public:
    std::vector<DfileScriptEntry> LoadScriptList() override { return entries; }
    std::vector<DfileScriptEntry> entries;
};

class FileRunDialog : public BatchTest {
  protected:
    std::unique_ptr<CtoolTrsFileRunDlgCore> Loaded(int direction = 0) {
        auto core = std::make_unique<CtoolTrsFileRunDlgCore>(direction, *app, &msgApi, &scripts);
        core->Load();
        return core;
    }

    ScriptList scripts;
};

// The list holds whole paths: a path that only begins like a listed one is
// a new entry, the same path is not added twice; what was added is what is
// selected; the buttons follow the selection, and deleting every entry
// leaves nothing enabled.
TEST_F(FileRunDialog, ListKeepsWholePathsAndButtonsFollowTheSelection) {
    auto core = Loaded();
    EXPECT_EQ(core->GetTitle(), plat::Sjis("ファイル翻訳(EJ)"));
    EXPECT_FALSE(core->CanStart());
    EXPECT_EQ(core->AddFiles({"/a/b.txt.bak"}), 0);
    EXPECT_EQ(core->AddFiles({"/a/b.txt", "/a/b.txt.bak", "/a/c.txt"}), 2);
    EXPECT_EQ(core->GetFiles(), (std::vector<std::string>{"/a/b.txt.bak", "/a/b.txt", "/a/c.txt"}));
    EXPECT_FALSE(core->IsSelected(0));
    EXPECT_TRUE(core->IsSelected(1) && core->IsSelected(2));
    EXPECT_EQ(core->GetCountText(), plat::Sjis("追加されたファイル数 = 3"));

    struct Case {
        std::vector<size_t> selection;
        bool del, up, down;
        std::string path;
    };
    const Case cases[] = {
        {{}, false, false, false, ""},       {{0}, true, false, true, "/a/b.txt.bak"},
        {{1}, true, true, true, "/a/b.txt"}, {{2}, true, true, false, "/a/c.txt"},
        {{0, 2}, true, false, false, ""},
    };
    for (const Case& c : cases) {
        core->SetSelection(c.selection);
        EXPECT_EQ(core->CanDelete(), c.del);
        EXPECT_EQ(core->CanMoveUp(), c.up);
        EXPECT_EQ(core->CanMoveDown(), c.down);
        EXPECT_EQ(core->GetSelectedPath(), c.path);
    }

    core->SetSelection({2});
    core->MoveUp();
    core->MoveUp();
    EXPECT_EQ(core->GetFiles(), (std::vector<std::string>{"/a/c.txt", "/a/b.txt.bak", "/a/b.txt"}));
    EXPECT_TRUE(core->IsSelected(0));
    EXPECT_FALSE(core->CanMoveUp());
    core->MoveUp();
    EXPECT_EQ(core->GetFiles().front(), "/a/c.txt");

    core->SetSelection({0, 1, 2});
    core->DeleteSelected();
    EXPECT_TRUE(core->GetFiles().empty());
    EXPECT_FALSE(core->CanStart() || core->CanDelete() || core->CanMoveUp() || core->CanMoveDown());
    EXPECT_FALSE(core->Start());
}

// Start remembers the choices and the next dialog starts with them; the
// output folder is created when missing and the process's current folder
// is never changed; beside the inputs the output folder is empty. The
// input filter and script come from the direction's lists, the output side
// stays empty.
TEST_F(FileRunDialog, StartRemembersTheChoicesAndPreparesTheFolder) {
    const std::string prefilter = app->GetUserSubPath(0) + "prefilter/";
    ASSERT_EQ(plat::MakeFolderChain(prefilter), 0);
    ASSERT_EQ(plat::ReplaceFileContents(prefilter + "tidy.sh", "#!/bin/sh\n"), 0);
    scripts.entries = {{plat::Sjis("前処理フィルタ"), "/s/runner.js", 0},
                       {"prepare", "/s/prepare.js", 0},
                       {"finish", "/s/finish.js", 1}};
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);

    auto core = Loaded();
    EXPECT_EQ(core->GetOutDirType(), 1);
    EXPECT_EQ(core->GetOutputFolder(), app->GetUserPath() + "OUT");
    EXPECT_EQ(core->GetOutputTypeChoice(), 1);
    EXPECT_EQ(core->GetFilterNames(0),
              (std::vector<std::string>{plat::Sjis("適用しない"), "tidy.sh"}));
    EXPECT_FALSE(core->IsSideEnabled(1));
    core->AddFiles({"/in/a.txt"});
    core->SetCodePageChoice(5);
    core->SetOutputFolder(output + "deep/er");
    core->SetOutputTypeChoice(3);
    core->SetFilterChoice(0, 1);
    core->SetScriptChoice(0, 2);
    core->SetShowConfirmations(true);
    ASSERT_TRUE(core->Start());

    const DtoolTrsFileRunChoice& choice = core->GetChoice();
    EXPECT_EQ(choice.files, std::vector<std::string>{"/in/a.txt"});
    EXPECT_EQ(choice.codePage, 65001);
    EXPECT_EQ(choice.outputFolder, output + "deep/er/");
    EXPECT_TRUE(plat::IsFolder(output + "deep/er"));
    EXPECT_EQ(choice.outputType, kTrsFileOutputTranslation);
    EXPECT_TRUE(choice.showConfirmations);
    const std::array<std::string, kTrsFileFilterTexts> filters = {
        prefilter + "tidy.sh", "/s/runner.js", "/s/prepare.js", "", "", ""};
    EXPECT_EQ(choice.filters, filters);
    char after[4096];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(before, after);

    auto again = Loaded();
    EXPECT_EQ(again->GetOutputFolder(), output + "deep/er");
    EXPECT_EQ(again->GetOutputTypeChoice(), 3);
    EXPECT_EQ(again->GetFilterChoice(0), 1);
    EXPECT_EQ(again->GetScriptChoice(0), 2);
    EXPECT_TRUE(again->GetShowConfirmations());

    again->AddFiles({"/in/a.txt"});
    again->SetOutDirType(0);
    ASSERT_TRUE(again->Start());
    EXPECT_EQ(again->GetChoice().outputFolder, "");
}

// Remembered list positions that no longer exist fall back to "適用しない".
TEST_F(FileRunDialog, RememberedPositionsOutsideTheListsFallBack) {
    app->SaveDialogInt(CtoolTrsFileRunDlgCore::kSection, "FIdx1", 7);
    app->SaveDialogInt(CtoolTrsFileRunDlgCore::kSection, "SIdx1", 3);
    app->SaveDialogInt(CtoolTrsFileRunDlgCore::kSection, "OutFileType", 9);
    auto core = Loaded();
    EXPECT_EQ(core->GetFilterChoice(0), 0);
    EXPECT_EQ(core->GetScriptChoice(0), 0);
    EXPECT_EQ(core->GetOutputTypeChoice(), 0);
}

// An output folder that cannot be used keeps the dialog open with a
// message that names it: a relative path, a file in the way.
TEST_F(FileRunDialog, UnusableOutputFolderIsReported) {
    Write("blocker", "x");
    for (const std::string& folder : {std::string("relative/out"), File("blocker") + "/sub"}) {
        SCOPED_TRACE(folder);
        messages.Clear();
        auto core = Loaded();
        core->AddFiles({"/in/a.txt"});
        core->SetOutputFolder(folder);
        EXPECT_FALSE(core->Start());
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].style, 0x201u);
        EXPECT_NE(messages.Messages()[0].text.find(folder), std::string::npos);
    }
    EXPECT_FALSE(plat::FileExists(root + "relative"));
}

// What the chooser gives: a folder adds its files of the accepted input
// types (no subfolder, no other type), a file is added as it is, a path that
// does not exist is refused by name and the others are still added.
TEST_F(FileRunDialog, AChosenFolderAddsItsInputFilesAndAMissingPathIsNamed) {
    std::filesystem::create_directories(root + "batch/sub");
    for (const char* name :
         {"batch/b.html", "batch/a.txt", "batch/c.bin", "batch/sub/d.txt", "single.bin"}) {
        Write(name, "It was cold.\n");
    }
    auto core = Loaded();
    EXPECT_EQ(core->AddChosenPaths({root + "batch", File("single.bin"), root + "gone.txt"}), 2);
    EXPECT_EQ(core->GetFiles(),
              (std::vector<std::string>{root + "batch/a.txt", root + "batch/b.html",
                                        File("single.bin")}));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find(root + "gone.txt"), std::string::npos);
}

}  // namespace
}  // namespace batchtest

/*
 * Checks how document parameters reach the settings object, its stores and its frames through the
 * link. Every test starts from the shipped settings, with a link built on a fresh settings object,
 * and the documents it creates work through that link. The two round-trip tests save from one
 * document and load into a second, so that the values must really have passed through the user's
 * store or a style file. The remaining tests look up engines through the frame map and try the
 * callbacks for the dictionary name and the grammar level, the former both before and after it is
 * set.
 */
#include "client/modules/data/appParam/dataAppParamDocLink.h"

#include <gtest/gtest.h>

#include "client/modules/data/appParamFixture.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "components/mtbridge/mtBridgeScriptedEngine.h"
#include "support/fakeQuorinFrames.h"
#include "support/sharedDictLists.h"

namespace {

class AppParamDocLinkTest : public apptest::AppParamTree {
  protected:
    // The order matters: the shared dictionary lists outlive a test and are emptied first, the
    // settings must be in place before InitParam reads them, and the link needs the finished
    // settings object.
    void SetUp() override {
        testsupport::ClearSharedDictLists();
        UseShippedSettings();
        param = InitParam();
        link = std::make_unique<CdataAppParamDocLink>(*param);
    }
    void TearDown() override { testsupport::ClearSharedDictLists(); }

    // The link refers to the settings object, so it is declared after it and destroyed before it.
    std::unique_ptr<CdataAppParam> param;
    std::unique_ptr<CdataAppParamDocLink> link;
};

TEST_F(AppParamDocLinkTest, DocumentParametersRoundTripThroughTheUserStore) {
    CdataDocParamEJ doc(*link, nullptr);
    EXPECT_EQ(doc.GetStyleName(), param->GetStyleName(0));
    EXPECT_EQ(doc.DictInfo().m_strLearnDicPath, param->GetUserPath() + plat::Sjis("ej/学習"));
    EXPECT_EQ(doc.GetDocInfo().m_strAppName, "Tolvane");
    // The stamp is kept and the clock then moved, so that a new stamp is sure to differ from this
    // one.
    const std::string stamped = param->GetUpdateTime(0);
    host.now = {2027, 1, 2, 3, 4, 5};

    CdataModeEJInfo mode = doc.Mode();
    // The value is turned round instead of set to a fixed one, so it differs from the default
    // whatever that is. Otherwise the load could succeed without having read anything.
    mode.Up = mode.Up != 0 ? 0 : 1;
    doc.Mode() = mode;
    doc.Spell() = {1, 2};
    doc.DictInfo().LearnDicReadOnly = 1;
    // An empty file name saves to the user's store and not to a named style file.
    doc.Save("", 0, nullptr);

    // The values sit below the settings object's registry base, the set-up
    // record was stamped, and the no-style file went to the user style folder.
    EXPECT_EQ(UserStore("MODE\\EJ").GetInt("Up", -1), mode.Up);
    EXPECT_NE(param->GetUpdateTime(0), stamped);
    EXPECT_TRUE(link->StyleFileExists(NoStyleName(), 0));
    // Searching backwards from position 0 finds the folder only at the very start, so a result of
    // 0 means the path begins with it.
    EXPECT_EQ(link->GetStyleFilePath(NoStyleName(), 0, true).rfind(param->GetUserStylePath(0), 0),
              0u);

    CdataDocParamEJ again(*link, nullptr);
    EXPECT_NE(again.Mode(), mode);  // install defaults until the user's values are loaded
    again.Load("");
    EXPECT_EQ(again.Mode(), mode);
    EXPECT_EQ(again.Spell(), (DdataDocParamSpell{1, 2}));
    EXPECT_EQ(again.DictInfo().LearnDicReadOnly, 1);
}

TEST_F(AppParamDocLinkTest, DocumentParametersRoundTripThroughAStyleFile) {
    CdataDocParamJE doc(*link, nullptr);
    doc.Spell() = {1, 1};
    doc.TmSearch().OptTranUseTM = doc.TmSearch().OptTranUseTM != 0 ? 0 : 1;
    // With false as the last argument the path is given although the file is not there yet; with
    // true a missing file gives an empty string.
    std::string file = link->GetStyleFilePath("Mine", 1, false);
    EXPECT_EQ(file.rfind(param->GetUserStylePath(1), 0), 0u) << file;
    EXPECT_EQ(link->GetStyleFilePath("Mine", 1, true), "");
    const std::string stamped = param->GetUpdateTime(1);
    host.now = {2027, 1, 2, 3, 4, 5};
    doc.Save(file, 1, nullptr);
    EXPECT_TRUE(link->StyleFileExists("Mine", 1));
    EXPECT_EQ(param->GetUpdateTime(1), stamped);  // a style save leaves the set-up record

    const int styles = param->GetStyleList().CountKey(1);
    // Adding the same style twice must leave one entry, so the count rises by just one. The style
    // belongs to direction 1 and is not found under direction 0.
    link->AddUserStyle("Mine", 1);
    link->AddUserStyle("Mine", 1);
    EXPECT_TRUE(link->HasStyle("Mine", 1, CdataStyleInfo::kUser));
    EXPECT_FALSE(link->HasStyle("Mine", 0, CdataStyleInfo::kUser));
    EXPECT_EQ(param->GetStyleList().CountKey(1), styles + 1);

    CdataDocParamJE fromStyle(*link, nullptr);
    fromStyle.Load(file);
    EXPECT_EQ(fromStyle.Spell(), doc.Spell());
    EXPECT_EQ(fromStyle.TmSearch(), doc.TmSearch());
}

TEST_F(AppParamDocLinkTest, EnginesComeFromTheFrameMap) {
    CmtBridgeScriptedEngine engine;
    testsupport::FakeChildFrame frame;
    frame.engine = &engine;
    param->SetDocParam(&frame, std::make_unique<CdataDocParamEJ>(*link, nullptr));
    CdataDocParam* doc = param->GetDocParam(&frame);
    ASSERT_NE(doc, nullptr);
    // The way to the engine leads from the document to the frame it is mapped to, and from there
    // to the frame's engine. No active frame is needed for it.
    EXPECT_EQ(link->GetEngineOfDocParam(*doc), &engine);
    EXPECT_EQ(link->GetActiveFrameEngine(), nullptr);
    param->SetActiveFrame(&frame);
    EXPECT_EQ(link->GetActiveFrameEngine(), &engine);

    // This document was never entered in the map, so no frame and no engine can be found for it,
    // even though a frame is active.
    CdataDocParamEJ unmapped(*link, nullptr);
    EXPECT_EQ(link->GetEngineOfDocParam(unmapped), nullptr);
    // The settings object belongs to the fixture and outlives the local frame and engine, so both
    // references to the frame are taken out before it goes.
    param->SetActiveFrame(nullptr);
    param->RemoveDocParam(&frame);
}

TEST_F(AppParamDocLinkTest, ShellServicesAreOptional) {
    std::string name = "unchanged";
    // With no callback set, the question counts as declined and the name passed in stays as it
    // was.
    EXPECT_FALSE(link->AskDictName("dict", name));
    EXPECT_EQ(name, "unchanged");
    link->SetDictNameAsker([](std::string_view preset, std::string& out) {
        out = std::string(preset) + "!";
        return true;
    });
    EXPECT_TRUE(link->AskDictName("dict", name));
    EXPECT_EQ(name, "dict!");

    CdataDocParamEJ doc(*link, nullptr);
    doc.Spell() = {0, 1};
    std::vector<int> levels;
    link->SetGrammarLevelSetter([&](int level) {
        levels.push_back(level);
        return level == 1 ? 0 : 1;
    });
    EXPECT_EQ(doc.ApplySpellLevel(), 1);  // the checker has not started
    param->Option().grammarCheckAvailable = 1;
    EXPECT_EQ(doc.ApplySpellLevel(), 0);  // the checker refused the level
    // A single entry shows that the first call did not reach the callback at all; only the second
    // one did, with level 1.
    EXPECT_EQ(levels, std::vector<int>{1});
}

}  // namespace

// The translation commands that open dialogs: the settings of the document's
// style in the options sheet (renaming only a user style, saving on OK and
// nothing on Cancel), the style manager and defined-word settings through the
// window layer's dialogs, and a defined word prepared from the engine's word
// correspondence with the dictionaries left read-only on every path.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/modules/cmd/cmdFixture.h"
#include "client/modules/cmd/trs/cmdTrs.h"
#include "client/modules/cmd/trs/cmdTrsDialogsApi.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataSettingsSheetApi.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "client/seams/quorinCommandIds.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeDataWordList.h"
#include "platform/codePage.h"
#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinFrames.h"
#include "support/fakeQuorinMainFrameServices.h"

namespace {

using plat::Sjis;

// Knows one word (index 7): the source's first three characters correspond
// to the translation's first character; its part of speech is scripted.
class WordEngine : public CmtBridgeBase {
  public:
    // Writes the order of the requests down as text. Requests for the dictionary list appear as
    // one D however many follow each other, the other types as their number and a space. "12 14
    // D17 D" thus reads: set the pair, get the correspondence, set the dictionaries, ask for the
    // part of speech, set the dictionaries again.
    int Request(int type, CmtBridgeParam* block) override {
        if (type != eRequestTypeSetDictList || sequence.empty() || sequence.back() != 'D') {
            sequence += type == eRequestTypeSetDictList ? "D" : std::to_string(type) + " ";
        }
        // A refusal comes after the note in the sequence, so the refused request still appears
        // there: refusing eRequestTypeSetEquiv leaves "12 ".
        if (type == refuse) {
            return 0;
        }
        if (type == eRequestTypeGetEquiv) {
            EG_TRAN_EQUIV_T equiv;
            equiv.count = sourceWords;
            equiv.flag = 1;
            equiv.range[0][0] = 0;
            equiv.range[0][1] = 3;
            equiv.range[1][0] = 0;
            equiv.range[1][1] = 1;
            // The 7 travels with the correspondence and has to come back in the question about the
            // part of speech, where asked keeps it.
            block->SetEquiv(equiv, 7);
        } else if (type == eRequestTypeGetHinshiList) {
            asked = block->GetWord();
            option = block->GetWordOption();
            CmtBridgeDataWordList parts;
            parts.Add(CmtBridgeDataWord(partOfSpeech, 1, ""));
            block->SetWordList(parts, true, false);
        }
        return 1;
    }
    int GetResultCode() const override { return -1; }
    int GetEngineType() const override { return 0; }

    std::string sequence;
    std::string partOfSpeech = Sjis("名詞");
    int sourceWords = 1;
    int refuse = 0;
    int asked = -1;
    int option = -1;
};

// Stands in for the window layer: it opens nothing and notes what a call was given as one line of
// text, so a test can compare the words handed over.
class RecordingDialogs : public CcmdTrsDialogsApi {
  public:
    void RunStyleDialog(int direction, bool selectOnly) override {
        calls.push_back("style " + std::to_string(direction) + (selectOnly ? " select" : ""));
    }
    void ShowDefinedWordSetup(CdefwordMgr&) override { calls.push_back("setup"); }
    void ExtractDefinedWords(CdefwordMgr&) override { calls.push_back("extract"); }
    void RegisterDefinedWord(CdefwordMgr&, const std::string& word,
                             const std::string& translation) override {
        calls.push_back("register " + word + "|" + translation);
    }
    std::vector<std::string> calls;
};

// Plays the user at the options sheet. answer is what the closed sheet returns: in these tests 1
// is OK, 2 is Cancel and -1 a sheet without pages. newName, when not empty, is the name typed in.
class ScriptedSheet : public CdataSettingsSheetApi {
  public:
    int Run(CRequest& request) override {
        // The request is copied before the name is changed, so asked shows what the command passed
        // in and not what came out.
        asked = request;
        if (!newName.empty()) {
            request.styleName = newName;
        }
        return answer;
    }
    void SaveAll(std::string_view file) override { saved.emplace_back(file); }

    int answer = 1;
    std::string newName;
    CRequest asked;
    std::vector<std::string> saved;
};

class TrsDialogs : public CmdTest {
  protected:
    // The doubles are reached by different routes, all laid here: the engine through the frame,
    // the sheet through the settings link, the dialogs through the services. The word option 3 is
    // the value the engine must later see in its question.
    void SetUp() override {
        CmdTest::SetUp();
        AddEngineAndMemoryRows();
        Show();
        frame.tranKind = 0;
        frame.engine = &engine;
        quorinView.equiv.wordOption = 3;
        edit.frame = &frame;
        link.sheet = &sheet;
        UseSettings();
        services.trsDialogs = &dialogs;
    }

    // Builds a new command for each run, so nothing kept inside a command can carry over to the
    // next run of the same test.
    int Run(int id, const DcmdArgs& args = {}) {
        CcmdTrsFactory factory(Context(), &edit);
        std::unique_ptr<CcmdBase> command = factory.Create();
        return command->Run(id, args);
    }
    std::string UserStyleFile(const std::string& name) {
        return appParam.GetStyleList().GetFilePath(name, 0, 0);
    }

    WordEngine engine;
    RecordingDialogs dialogs;
    ScriptedSheet sheet;
};

TEST_F(TrsDialogs, TheWordAtTheCaretAndItsNounTranslationGoToTheEditor) {
    pane->SetCaretPos({.sentence = 1, .offset = 1});
    EXPECT_EQ(Run(kCmdQueryEquivalent), kCmdDone);
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"register cat|" + Sjis("猫")}));
    // The dictionaries are set before the part of speech is asked for and once more after it; the
    // second D is the return to read-only. Because the answer is a noun, the translation's
    // corresponding first character goes along with "cat".
    EXPECT_EQ(engine.sequence, "12 14 D17 D");
    EXPECT_EQ(engine.asked, 7);
    EXPECT_EQ(engine.option, 3);
}

TEST_F(TrsDialogs, ASelectionMustBeTheCorrespondingWord) {
    // The selection "cat", caret at its end: asked where the selection starts.
    pane->SetSelection(nstore::Position{1, 0, 0, nstore::Side::kSource},
                       nstore::Position{1, 3, 0, nstore::Side::kSource}, 2);
    EXPECT_EQ(Run(kCmdQueryEquivalent), kCmdDone);
    EXPECT_EQ(dialogs.calls.back(), "register cat|" + Sjis("猫"));

    // "ca" is not the word the engine knows: no translation, no part of speech.
    engine.sequence.clear();
    // Two characters are selected where the correspondence spans three. The command stops after
    // request 14 and leaves the dictionaries alone, which is why no D follows.
    pane->SetSelection(nstore::Position{1, 0, 0, nstore::Side::kSource},
                       nstore::Position{1, 2, 0, nstore::Side::kSource}, 2);
    EXPECT_EQ(Run(kCmdQueryEquivalent), kCmdDone);
    EXPECT_EQ(dialogs.calls.back(), "register ca|");
    EXPECT_EQ(engine.sequence, "12 14 ");
}

TEST_F(TrsDialogs, WithoutAUsableCorrespondenceOnlyTheWordIsRegistered) {
    struct Case {
        const char* name;
        int sentence;
        int sourceWords;
        const char* partOfSpeech;
        int refuse;
        const char* word;
        const char* translation;
        const char* sequence;
    };
    // The sequence tells how far a row gets. The sentence with a memory hit asks the engine
    // nothing, a refused pair stops at 12, two source words stop after 14, and the rows without a
    // noun or an answer go through both dictionary changes. In all five the word itself still
    // reaches the editor.
    const Case cases[] = {
        {"memory hit", 2, 1, "名詞", 0, "from", "", ""},
        {"several source words", 1, 2, "名詞", 0, "cat", "", "12 14 "},
        {"not a noun", 1, 1, "動詞", 0, "cat", "", "12 14 D17 D"},
        {"pair refused", 1, 1, "名詞", eRequestTypeSetEquiv, "cat", "", "12 "},
        // The dictionaries are read-only again even when the question fails.
        {"parts refused", 1, 1, "名詞", eRequestTypeGetHinshiList, "cat", "", "12 14 D17 D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.sequence.clear();
        engine.sourceWords = c.sourceWords;
        engine.partOfSpeech = Sjis(c.partOfSpeech);
        engine.refuse = c.refuse;
        dialogs.calls.clear();
        pane->ClearSelection(0);
        pane->SetCaretPos({.sentence = c.sentence, .offset = 1});
        EXPECT_EQ(Run(kCmdQueryEquivalent), kCmdDone);
        EXPECT_EQ(dialogs.calls, (std::vector<std::string>{std::string("register ") + c.word + "|" +
                                                           Sjis(c.translation)}));
        EXPECT_EQ(engine.sequence, c.sequence);
    }
}

TEST_F(TrsDialogs, WithoutTheWindowLayersDialogsNothingHappens) {
    services.trsDialogs = nullptr;
    pane->SetCaretPos({.sentence = 1, .offset = 1});
    // The missing dialogs are noticed before any work is done: the engine is asked nothing, and
    // the style is not selected anew in the main window.
    for (int id : {kCmdQueryEquivalent, kCmdDefinedWords, kCmdStyleDialog}) {
        EXPECT_EQ(Run(id, DcmdTrsArgs{.direction = 0}), kCmdUnavailable) << id;
    }
    EXPECT_EQ(engine.sequence, "");
    EXPECT_EQ(std::count(mainFrame.calls.begin(), mainFrame.calls.end(), "SelectStyle(,1)"), 0);
}

TEST_F(TrsDialogs, StyleManagerAndDefinedWordSettingsOpenThroughTheWindowLayer) {
    docParam->SetStyleName("Mine");
    EXPECT_EQ(Run(kCmdStyleDialog, DcmdTrsArgs{.direction = 0, .selectOnly = 1}), kCmdDone);
    EXPECT_EQ(Run(kCmdDefinedWords), kCmdDone);
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"style 0 select", "setup"}));
    // The style manager may have changed the styles, so the list is filled again and the
    // document's style selected in it. The defined-word settings add no call here.
    EXPECT_EQ(mainFrame.calls,
              (std::vector<std::string>{"FillStyleCombo(Mine,0)", "SelectStyle(Mine,1)"}));
}

TEST_F(TrsDialogs, TranslationSettingsRenameOnlyAUserStyleAndSaveIntoItsFile) {
    appParam.GetStyleList().Add("Mine", 0, CdataStyleInfo::kUser);
    appParam.GetStyleList().Add("Shipped", 0, CdataStyleInfo::kSystem);
    const DcmdTrsArgs values{.direction = 0};

    docParam->SetStyleName("Mine");
    sheet.newName = "Renamed";
    EXPECT_EQ(Run(kCmdTranslationSettings, values), kCmdDone);
    EXPECT_EQ(sheet.asked.title, Sjis("翻訳設定"));
    EXPECT_EQ(sheet.asked.styleName, "Mine");
    EXPECT_FALSE(sheet.asked.nameLocked);
    // The values go into the file of the new name, and the style list, the document and the main
    // window follow the renaming.
    EXPECT_EQ(sheet.saved, (std::vector<std::string>{UserStyleFile("Renamed")}));
    EXPECT_TRUE(appParam.GetStyleList().ExistsKind("Renamed", 0, CdataStyleInfo::kUser));
    EXPECT_FALSE(appParam.GetStyleList().ExistsKind("Mine", 0, 7));
    EXPECT_EQ(docParam->GetStyleName(), "Renamed");
    EXPECT_EQ(mainFrame.calls.back(), "SelectStyle(Renamed,1)");

    // A shipped style keeps its name whatever the sheet answers.
    docParam->SetStyleName("Shipped");
    sheet.saved.clear();
    // The sheet still answers "Renamed", left from the step above. The command ignores it for this
    // style and saves into the user file of "Shipped", while the list keeps the shipped entry.
    EXPECT_EQ(Run(kCmdTranslationSettings, values), kCmdDone);
    EXPECT_TRUE(sheet.asked.nameLocked);
    EXPECT_EQ(sheet.saved, (std::vector<std::string>{UserStyleFile("Shipped")}));
    EXPECT_TRUE(appParam.GetStyleList().ExistsKind("Shipped", 0, CdataStyleInfo::kSystem));

    // A sheet without pages saves nothing.
    sheet.saved.clear();
    sheet.answer = -1;
    EXPECT_EQ(Run(kCmdTranslationSettings, values), kCmdFailed);
    EXPECT_TRUE(sheet.saved.empty());
}

TEST_F(TrsDialogs, ACancelledTranslationSettingsSheetChangesNothing) {
    // The document's loaded values may differ from its style's file (a
    // dictionary list saved before a dictionary was published): written
    // back on Cancel (or Escape, which answers the same), they would
    // replace the style's set-up for every later document.
    appParam.GetStyleList().Add("Mine", 0, CdataStyleInfo::kUser);
    docParam->SetStyleName("Mine");
    sheet.answer = 2;
    // The sheet hands back a changed name together with Cancel, so the test also shows that the
    // name is not taken over.
    sheet.newName = "Other";
    // Calls left from the set-up are dropped, so the empty list at the end speaks for the command
    // alone.
    mainFrame.calls.clear();
    EXPECT_EQ(Run(kCmdTranslationSettings, DcmdTrsArgs{.direction = 0}), kCmdDone);
    EXPECT_TRUE(sheet.saved.empty());
    EXPECT_TRUE(appParam.GetStyleList().ExistsKind("Mine", 0, CdataStyleInfo::kUser));
    EXPECT_FALSE(appParam.GetStyleList().ExistsKind("Other", 0, 7));
    EXPECT_EQ(docParam->GetStyleName(), "Mine");
    EXPECT_TRUE(mainFrame.calls.empty());
}

}  // namespace

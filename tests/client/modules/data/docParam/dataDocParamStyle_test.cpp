/*
 * Checks what ConfirmStyleAndDicts does when the style or the dictionaries named by a document are
 * not available here. It asks the user, then either opens the settings sheet and saves under the
 * name chosen there, or falls back to no style or the default dictionaries. The answers are
 * scripted on the recording display and in FakeSheet before the call; afterwards the tests look at
 * the messages, the sheet requests, the style files and the calls recorded by the link.
 */
#include <gtest/gtest.h>

#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataSettingsSheetApi.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "lib/settings/iniFileAccessor.h"
#include "platform/codePage.h"

namespace {

using plat::Sjis;

// Plays the user in the settings sheet: answer is what Run returns, and newName is the style name
// typed in before the sheet is accepted.
class FakeSheet : public CdataSettingsSheetApi {
  public:
    int Run(CRequest& request) override {
        // Copied before the name is changed, so requests shows what the document asked for. The
        // new name reaches the caller through the reference.
        requests.push_back(request);
        if (answer == 1 && !newName.empty()) {
            request.styleName = newName;
        }
        return answer;
    }
    void SaveAll(std::string_view styleFile) override { saved.emplace_back(styleFile); }

    int answer = 1;
    std::string newName;
    std::vector<CRequest> requests;
    std::vector<std::string> saved;
};

// The document keeps using the link and the link points to the sheet. Declared in the order app,
// sheet, doc, the members are destroyed with the document first.
class ConfirmStyle : public ::testing::Test {
  protected:
    void SetUp() override {
        CdataDocParamEJ::SharedDictList()->Clear();
        app.sheet = &sheet;
        doc = std::make_unique<CdataDocParamEJ>(app, nullptr);
    }
    // A document block naming a dictionary whose file is missing.
    void loadBlockWithMissingDictionary() {
        // The block is made by a second document, so doc learns of the dictionary only by loading.
        // The load itself succeeds with 1; the missing file comes up later, in
        // ConfirmStyleAndDicts.
        CdataDocParamEJ writer(app, nullptr);
        CmtBridgeDataDict gone;
        gone.SetPathName("/nowhere/gone");
        gone.SetDictName("gone");
        gone.SetKind(3);
        writer.DictInfo().m_dictList.Add(gone);
        std::string block;
        size_t size = 0;
        writer.SaveDict(block, size);
        ASSERT_EQ(doc->LoadDict(block.data(), block.size()), 1);
    }
    std::vector<unsigned> styles() {
        std::vector<unsigned> out;
        for (const CmsgMessage& m : app.Display().Messages()) {
            out.push_back(m.style);
        }
        return out;
    }

    FakeDocParamAppLink app;
    FakeSheet sheet;
    std::unique_ptr<CdataDocParamEJ> doc;
};

TEST_F(ConfirmStyle, AnAvailableStyleIsOnlySelected) {
    app.styleName[0] = "mine";
    app.styles = {"mine"};
    doc->ConfirmStyleAndDicts();
    EXPECT_TRUE(app.Display().Messages().empty());
    // The style is listed but has no file, and confirming it must not create one.
    EXPECT_FALSE(app.StyleFileExists("mine", 0));
    EXPECT_EQ(app.calls, std::vector<std::string>{"ShowChosenStyle mine 0"});
}

TEST_F(ConfirmStyle, UnavailableStyleAnsweredNoFallsBackToNoStyleAndSavesIntoItsFile) {
    app.styleName[0] = "lost";
    app.Display().ScriptAnswers({kMsgAnswerNo});
    doc->Mode().Long = 1;
    doc->ConfirmStyleAndDicts();
    ASSERT_EQ(app.Display().Messages().size(), 2u);
    EXPECT_EQ(app.Display().Messages()[0].text,
              Sjis("指定されたファイルに含むスタイル(lost)が現在利用可能ではありません。\r\n"
                   "新規スタイルとして登録しますか？\r\n"));
    EXPECT_EQ(app.Display().Messages()[1].text, NoStyleName() + Sjis(" に設定されました。"));
    EXPECT_EQ(doc->GetStyleName(), NoStyleName());
    varnel::IniFileAccessor file(app.StyleFile(NoStyleName()), "MODE\\EJ");
    // The default of -1 tells a value that was never written from the 1 set above.
    EXPECT_EQ(file.GetInt("Long", -1), 1);
    EXPECT_TRUE(sheet.requests.empty());
    EXPECT_EQ(app.calls.back(), "ShowChosenStyle " + NoStyleName() + " 0");
}

TEST_F(ConfirmStyle, UnavailableStyleRegisteredThroughTheSheet) {
    app.styleName[0] = "lost";
    loadBlockWithMissingDictionary();
    app.Display().ScriptAnswers({kMsgAnswerYes});
    sheet.newName = "kept";
    doc->ConfirmStyleAndDicts();
    // Two messages are expected, the question about the style and then the list of missing
    // dictionaries.
    EXPECT_EQ(styles(), (std::vector<unsigned>{0x401, 0x201}));
    EXPECT_NE(app.Display().Messages()[1].text.find("gone(/nowhere/gone)\n"), std::string::npos);
    ASSERT_EQ(sheet.requests.size(), 1u);
    // The request opens with the lost name. What gets registered and saved below is "kept", the
    // name that came back from the sheet.
    EXPECT_EQ(sheet.requests[0].styleName, "lost");
    EXPECT_EQ(sheet.requests[0].setupSwitch1, 1);
    EXPECT_EQ(sheet.requests[0].setupSwitch2, 0);
    EXPECT_EQ(app.styles, std::vector<std::string>{"kept"});
    EXPECT_EQ(sheet.saved, std::vector<std::string>{app.StyleFile("kept")});
    EXPECT_EQ(app.calls.back(), "ShowChosenStyle kept 0");
}

TEST_F(ConfirmStyle, SheetNamesThatWouldLeaveTheStyleFolderAreRefused) {
    app.styleName[0] = "../evil";
    // Joined to the style folder this name gives styles/../evil.ini, a file beside the folder.
    // Being listed does not make it available, so the question is asked and the sheet opens.
    app.styles = {"../evil"};  // even a listed name is checked
    app.Display().ScriptAnswers({kMsgAnswerYes});
    sheet.newName = "../../etc/x";
    doc->ConfirmStyleAndDicts();
    EXPECT_TRUE(sheet.saved.empty());
    // The one entry is the name put in above; the name from the sheet was not added.
    EXPECT_EQ(app.styles.size(), 1u);
    EXPECT_EQ(doc->GetStyleName(), NoStyleName());
}

TEST_F(ConfirmStyle, MissingDictionariesWithoutAStyle) {
    loadBlockWithMissingDictionary();
    app.Display().ScriptAnswers({kMsgAnswerYes});
    sheet.answer = 2;  // cancelled: nothing of the sheet is saved
    doc->ConfirmStyleAndDicts();
    ASSERT_EQ(sheet.requests.size(), 1u);
    // This switch is 1 when the sheet is opened for the dictionaries alone; in the test with a
    // lost style it is 0 and setupSwitch1 is 1.
    EXPECT_EQ(sheet.requests[0].setupSwitch2, 1);
    EXPECT_TRUE(sheet.saved.empty());

    app.Display().Clear();
    app.Display().ScriptAnswers({kMsgAnswerNo});
    CmtBridgeDataDict marker;
    marker.SetPathName("/from/the/file");
    marker.SetKind(4);
    // An entry the default list does not have. If it is gone after the answer No, the list was
    // replaced and not just rid of the missing dictionary.
    doc->DictInfo().m_dictList.Add(marker);
    doc->ConfirmStyleAndDicts();  // back to the default list
    EXPECT_EQ(doc->DictInfo().m_dictList.Find("/from/the/file"), -1);
    EXPECT_EQ(
        doc->DictInfo().m_dictList.GetAt(doc->DictInfo().m_dictList.GetCount() - 1)->GetKind(), 1);
}

}  // namespace

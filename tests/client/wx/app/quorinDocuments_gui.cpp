// The document windows of the main window's document area under a display
// (the test starts Xvfb), against a real settings object and recording
// stand-ins for the application: windows open in the order of their
// direction, are found again by any spelling of their file, a failed open
// leaves no window behind, closing asks about unsaved work and Cancel keeps
// the window, and commands reach a window both from the menus (the
// toolkit's ids) and posted to its frame (the program's ids).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <memory>
#include <string>

#include "client/doc/fakeDocHost.h"
#include "client/doc/quorinDoc.h"
#include "client/modules/data/appParam/dataAppParamDocLink.h"
#include "client/modules/data/appParamFixture.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/wx/editNEditWnd.h"
#include "client/modules/file/fileOpenRequest.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinView.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/app/quorinCommandPosterWx.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/documentAreaFixture.h"
#include "client/wx/view/quorinDocPage.h"
#include "client/wx/view/quorinViewWnd.h"
#include "platform/fileSystem.h"
#include "platform/wx/commandIdWx.h"
#include "support/fakeViewEnv.h"
#include "support/windowTest.h"

namespace {

class DocumentsTest : public DocumentAreaFixture<FakeViewEnv> {
  protected:
    void SetUp() override {
        DocumentAreaFixture::SetUp();
        Write("a.txt", "The first sentence. The second sentence.\n");
        Write("b.txt", "Another file. It has two sentences too.\n");
        Write("c.txt", "A third file.\n");
    }
    void Write(const std::string& name, const std::string& text) {
        ASSERT_EQ(plat::ReplaceFileContents(root + name, text), 0);
    }
    CquorinDoc* OpenText(int direction, const std::string& name) {
        DfileOpenRequest request;
        request.path = root + name;
        request.kind = filekind::kText;
        request.direction = direction;
        return documents->Open(direction, &request, true);
    }
    CquorinDocWindow* WindowOf(CquorinDoc* document) const {
        for (CquorinDocWindow* window : documents->Windows()) {
            if (&window->Document() == document) {
                return window;
            }
        }
        return nullptr;
    }
};

TEST_F(DocumentsTest, WindowsCollectBehindTheirKindAndAreFoundByAnySpellingOfTheirFile) {
    CquorinDoc* ej = OpenText(0, "a.txt");
    CquorinDoc* je = OpenText(1, "b.txt");
    CquorinDoc* second = OpenText(0, "c.txt");
    ASSERT_NE(ej, nullptr);
    ASSERT_NE(je, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ej->GetStore()->GetSentCount(), 2);
    EXPECT_EQ(ej->GetTitle(), "a.txt");

    const std::vector<CquorinDocWindow*> windows = documents->Windows();
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(&windows[0]->Document(), ej);
    EXPECT_EQ(&windows[1]->Document(), second) << "a new window goes behind its own kind";
    EXPECT_EQ(&windows[2]->Document(), je);
    EXPECT_EQ(documents->Active(), windows[1]) << "the window opened last is shown";
    EXPECT_TRUE(windows[1]->IsShown());
    EXPECT_FALSE(windows[0]->IsShown());
    EXPECT_FALSE(windows[2]->IsShown());
    EXPECT_EQ(documents->Count(0), 2);
    EXPECT_EQ(documents->Count(1), 1);

    EXPECT_EQ(documents->FindOpenDocument(0, root + "docs/../a.txt", filekind::kText), ej);
    EXPECT_EQ(documents->FindOpenDocument(1, root + "a.txt", filekind::kText), nullptr);
    EXPECT_EQ(documents->FindOpenDocument(0, root + "a.txt", filekind::kNative), nullptr);
    EXPECT_EQ(documents->FindOpenDocument(0, root + "d.txt", filekind::kText), nullptr);
}

TEST_F(DocumentsTest, AFailedOpenLeavesNoWindowBehind) {
    CquorinDoc* ej = OpenText(0, "a.txt");
    ASSERT_NE(ej, nullptr);
    CquorinDocWindow* shown = documents->Active();
    EXPECT_EQ(OpenText(0, "missing.txt"), nullptr);
    Settle();
    EXPECT_EQ(documents->Windows().size(), 1u);
    EXPECT_EQ(documents->Active(), shown);
    EXPECT_TRUE(shown->IsShown());
    EXPECT_EQ(book->GetChildren().GetCount(), 1u) << "the failed window is destroyed";
}

TEST_F(DocumentsTest, NewDocumentsAreUntitledAndClosingAsksAboutUnsavedWork) {
    CquorinDoc* first = documents->Open(0, nullptr, true);
    CquorinDoc* second = documents->Open(0, nullptr, true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetTitle(), plat::Sjis("無題-EJ1"));
    EXPECT_EQ(second->GetTitle(), plat::Sjis("無題-EJ2"));

    first->SetModifiedFlag(true);
    host.answers = {EquorinSaveAnswer::kCancel};
    EXPECT_FALSE(documents->Close(*WindowOf(first)));
    EXPECT_EQ(host.askedTitles, std::vector<std::string>{plat::Sjis("無題-EJ1")});
    EXPECT_EQ(documents->Windows().size(), 2u) << "Cancel keeps the window";

    // Closing everything asks first: Cancel on one keeps every window, the
    // one whose changes were just declined too, its changes in it.
    second->SetModifiedFlag(true);
    documents->Activate(*WindowOf(second));
    host.answers = {EquorinSaveAnswer::kNo, EquorinSaveAnswer::kCancel};
    EXPECT_FALSE(documents->CloseAll());
    Settle();
    EXPECT_EQ(documents->Windows().size(), 2u);
    EXPECT_TRUE(second->IsModified());
    second->SetModifiedFlag(false);
    EXPECT_TRUE(documents->Close(*WindowOf(second)));
    Settle();
    ASSERT_EQ(documents->Windows().size(), 1u);
    EXPECT_EQ(&documents->Windows()[0]->Document(), first);

    // The close key pressed again while the question was up reaches the
    // window once it has gone: nothing is asked nor closed again.
    CquorinDocWindow* closing = WindowOf(first);
    host.answers = {EquorinSaveAnswer::kNo, EquorinSaveAnswer::kCancel};
    EXPECT_TRUE(documents->Close(*closing));
    EXPECT_TRUE(documents->Close(*closing));
    Settle();
    EXPECT_TRUE(documents->Windows().empty());
    EXPECT_EQ(host.askedTitles.size(), 4u);
}

// A document's key (Ctrl+W here) runs its command once and is used up: let
// on, the toolkit offered the same press to the windows above, and it
// closed the next window too.
TEST_F(DocumentsTest, ADocumentKeyRunsItsCommandOnceAndIsUsedUp) {
    ASSERT_NE(OpenText(0, "a.txt"), nullptr);
    ASSERT_NE(OpenText(0, "b.txt"), nullptr);
    CquorinDocPage& page = documents->Active()->Page();
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = 'W';
    key.m_controlDown = true;
    key.SetEventObject(&page);
    key.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    page.GetEventHandler()->ProcessEvent(key);
    Settle();
    EXPECT_FALSE(key.GetSkipped()) << "the key goes no further";
    EXPECT_EQ(documents->Windows().size(), 1u);
}

TEST_F(DocumentsTest, MenuStatesAndPostedCommandsReachTheVisibleWindow) {
    ASSERT_NE(OpenText(0, "a.txt"), nullptr);
    CquorinDocWindow* window = documents->Active();
    // As the main frame forwards what its menus and toolbars ask: the event
    // comes from outside the window, and a toolbar's has risen one level.
    wxFrame* main = frame;
    auto state = [window, main](int command) {
        wxUpdateUIEvent event(platwx::WxIdFromCommand(command));
        event.SetEventObject(main);
        event.StopPropagation();
        event.ResumePropagation(wxEVENT_PROPAGATE_MAX - 1);
        window->GetEventHandler()->ProcessEventLocally(event);
        return event.GetSetEnabled() && event.GetEnabled();
    };
    EXPECT_TRUE(state(kCmdFind));
    EXPECT_FALSE(state(kCmdTranslateStop));
    EXPECT_TRUE(state(kCmdFileClose));

    // A command posted to the frame arrives with the program's id.
    CquorinViewWnd* view = window->Page().View();
    poster.PostCommand(window->ChildFrame(), kCmdSplitWindow);
    Settle();
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.m_y = 200;
    up.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(view->Core().GetDisplayMode(), kViewModeSplit);

    // A command given to the window itself (the equivalents pane's choice)
    // goes down to its view with the program's id.
    wxMouseEvent again(wxEVT_LEFT_UP);
    again.m_y = 150;
    again.SetEventObject(view);
    wxCommandEvent given(wxEVT_MENU, kCmdSplitWindow);
    given.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(given);
    view->GetEventHandler()->ProcessEvent(again);
    EXPECT_EQ(view->UpperWindow()->GetSize().GetHeight(), 150);

    // Close through the menu; a command posted to the closed frame goes nowhere.
    const plat::CommandTarget gone = window->ChildFrame();
    wxCommandEvent close(wxEVT_MENU, platwx::WxIdFromCommand(kCmdFileClose));
    close.SetEventObject(frame);
    window->GetEventHandler()->ProcessEventLocally(close);
    Settle();
    EXPECT_TRUE(documents->Windows().empty());
    poster.PostCommand(gone, kCmdSplitWindow);
    Settle();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return testsupport::RunWithToolkit(argc, argv, [](int, char**) { return RUN_ALL_TESTS(); });
}

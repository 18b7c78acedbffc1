/*
 * Drives a pane's term update through a real wxEvtHandler: the pane tells its view, the view posts
 * to the window, and the bound handler asks for the active pane only when pending events are
 * processed.
 */
#include "client/modules/edit/wx/editNViewMessages.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <memory>

#include "client/modules/edit/editFixture.h"

namespace {

// The view's window: its PostTermUpdate posts the registered message.
class PostingView : public FakeView {
  public:
    explicit PostingView(wxEvtHandler& window) : window_(window) {}
    void PostTermUpdate() override {
        FakeView::PostTermUpdate();
        PostTermUpdateNotify(window_);
    }

  private:
    wxEvtHandler& window_;
};

TEST(EditViewMessages, ATermUpdateIsPostedToTheViewAndRenewsItsActivePaneOnce) {
    // Declared first so that wxWidgets outlives the window and supplies the application object
    // whose queue is processed below.
    wxInitializer initializer;
    ASSERT_TRUE(initializer.IsOk());
    testsupport::TempDir dir;
    wxEvtHandler window;
    PostingView view(window);
    FakePaneHost host;
    CeditNEditBase pane;
    ASSERT_EQ(
        pane.Create(&view, &host, CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese,
                    nullptr, 4, "/", dir.Folder().c_str()),
        0);
    pane.OnSetFocus();
    int asked = 0;
    CeditNEditBase* active = &pane;
    // Captures by reference, so changing active later redirects the handler without binding again.
    BindTermUpdateNotify(window, [&] {
        ++asked;
        return active;
    });

    pane.GetDisplay()->SetTermList({NTermEntry{}});
    pane.PostTermUpdate();
    EXPECT_EQ(asked, 0) << "posted, not run at once";
    // Refilled after the post, so an empty list below can only come from the delivered event.
    pane.GetDisplay()->SetTermList({NTermEntry{}});
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    // A second pass would expose a duplicate delivery as asked == 2.
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_EQ(asked, 1);
    // Without the application's live update the update clears the marks.
    EXPECT_TRUE(pane.GetDisplay()->GetTermList().empty());

    // A view without an active pane ignores the notice.
    active = nullptr;
    pane.PostTermUpdate();
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_EQ(asked, 2);
}

}  // namespace

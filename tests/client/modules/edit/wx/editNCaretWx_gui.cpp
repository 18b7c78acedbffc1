// The editor pane's caret under a display (the test starts Xvfb), drawn as
// the pane's paint draws it, over white: a block where the pane placed it
// while the window has the focus, an outline without the focus, nothing while
// hidden, and after a move of a blinking caret nothing until its next blink,
// which shows it at the new place.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>

#include "client/modules/edit/wx/editNCaretWx.h"
#include "support/windowTest.h"

namespace {

constexpr int kWidth = 2;
constexpr int kHeight = 14;

// The caret drawn over a white picture of 100 by 40.
wxImage Drawn(const CeditNCaretWx& caret) {
    wxBitmap bitmap(100, 40);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    caret.Draw(dc);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

bool IsInk(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) < 128;
}

// Pixels with ink in the picture.
int Ink(const wxImage& image) {
    int ink = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            ink += IsInk(image, x, y) ? 1 : 0;
        }
    }
    return ink;
}

// Runs the event loop until done() holds; false after the time-out.
bool WaitFor(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return true;
}

class CaretTest : public ::testing::Test {
  protected:
    CaretTest() {
        frame_ = new wxFrame(nullptr, wxID_ANY, "caret", wxDefaultPosition, wxSize(200, 100));
        window_ = new wxWindow(frame_, wxID_ANY);
        caret_ = new CeditNCaretWx(window_, kWidth, kHeight);
        window_->SetCaret(caret_);
        window_->SetBackgroundColour(*wxWHITE);
    }
    ~CaretTest() override { frame_->Destroy(); }

    wxFrame* frame_ = nullptr;
    wxWindow* window_ = nullptr;
    CeditNCaretWx* caret_ = nullptr;
};

TEST_F(CaretTest, ShownAsABlockWhereThePanePlacedItAndNotWhileHidden) {
    caret_->Move(10, 5);
    EXPECT_EQ(Ink(Drawn(*caret_)), 0) << "drawn before it was shown";
    caret_->Show();
    const wxImage shown = Drawn(*caret_);
    EXPECT_EQ(Ink(shown), kWidth * kHeight);
    EXPECT_TRUE(IsInk(shown, 10, 5));
    EXPECT_TRUE(IsInk(shown, 10 + kWidth - 1, 5 + kHeight - 1));
    caret_->Hide();
    EXPECT_EQ(Ink(Drawn(*caret_)), 0) << "drawn while hidden";
    // Shown again at the place it was moved to while hidden.
    caret_->Move(40, 20);
    caret_->Show();
    const wxImage moved = Drawn(*caret_);
    EXPECT_EQ(Ink(moved), kWidth * kHeight);
    EXPECT_TRUE(IsInk(moved, 40, 20));
}

TEST_F(CaretTest, AnOutlineWithoutTheFocusAndABlockAgainWithIt) {
    const int tall = 6;
    caret_->SetSize(4, tall);
    caret_->Move(10, 5);
    caret_->Show();
    caret_->OnKillFocus();
    const wxImage outline = Drawn(*caret_);
    EXPECT_TRUE(IsInk(outline, 10, 5));
    EXPECT_FALSE(IsInk(outline, 11, 7)) << "filled without the focus";
    EXPECT_GT(Ink(outline), 0);
    caret_->OnSetFocus();
    EXPECT_EQ(Ink(Drawn(*caret_)), 4 * tall);
}

TEST_F(CaretTest, AMovedBlinkingCaretShowsAtItsNewPlaceAtTheNextBlink) {
    if (wxCaret::GetBlinkTime() <= 0) {
        GTEST_SKIP() << "the desktop's caret does not blink";
    }
    caret_->Move(10, 5);
    caret_->Show();
    caret_->Move(50, 20);
    EXPECT_EQ(Ink(Drawn(*caret_)), 0) << "shown before its next blink";
    ASSERT_TRUE(WaitFor([this] { return Ink(Drawn(*caret_)) > 0; }));
    const wxImage blinked = Drawn(*caret_);
    EXPECT_TRUE(IsInk(blinked, 50, 20));
    EXPECT_FALSE(IsInk(blinked, 10, 5));
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return testsupport::RunWithToolkit(argc, argv, [](int, char**) { return RUN_ALL_TESTS(); });
}

// The desktop clipboard under a display (the test starts Xvfb): Shift-JIS
// text goes out and comes back unchanged, private blocks travel beside it,
// text from another writer of the clipboard reads as Shift-JIS, and whether
// it holds text follows the other writers too.
#include "platform/wx/clipboardWx.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "platform/codePage.h"
#include "platform/wx/clipboardTextKnownWx.h"
#include "platform/wx/eventLoopWait.h"

namespace {

class ClipboardWxTest : public ::testing::Test {
  protected:
    static void TearDownTestSuite() { wxTheClipboard->Clear(); }
    void TearDown() override { clipboard.Close(); }

    plat::ClipboardWx clipboard;
};

TEST_F(ClipboardWxTest, ShiftJisTextAndBlocksRoundTrip) {
    const std::string texts[] = {
        plat::Sjis("日本語の文。English ｶﾅ ①～"), "plain ASCII\r\nsecond line",
        plat::Sjis("表示"),  // trail byte 0x5C, read as a backslash by naive code
    };
    for (const std::string& text : texts) {
        ASSERT_TRUE(clipboard.Open());
        ASSERT_TRUE(clipboard.Empty());
        ASSERT_TRUE(clipboard.SetText(text));
        ASSERT_TRUE(clipboard.SetPrivate("Tolvane Sentences", std::string("\x01\0\x02", 3)));
        clipboard.Close();

        ASSERT_TRUE(clipboard.Open());
        EXPECT_TRUE(clipboard.HasText());
        EXPECT_EQ(clipboard.GetText(), text);
        EXPECT_EQ(clipboard.GetPrivate("Tolvane Sentences"), std::string("\x01\0\x02", 3));
        EXPECT_EQ(clipboard.GetPrivate("Tolvane Other"), std::nullopt);
        clipboard.Close();
    }
}

TEST_F(ClipboardWxTest, TextOfAnotherWriterReadsAsShiftJis) {
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("翻訳 text")));
    wxTheClipboard->Close();

    ASSERT_TRUE(clipboard.Open());
    EXPECT_EQ(clipboard.GetText(), plat::Sjis("翻訳 text"));
    EXPECT_EQ(clipboard.GetPrivate("Tolvane Sentences"), std::nullopt);
    EXPECT_TRUE(clipboard.Empty());
    EXPECT_FALSE(clipboard.HasText());
}

// The answer kept for the menus changes when another writer takes the
// clipboard, once the desktop has told of it.
TEST_F(ClipboardWxTest, HasTextFollowsAnotherWriter) {
    ASSERT_TRUE(plat::ClipboardTextKnown::Get().SeesOwnerChanges());
    const auto hasText = [this] {
        const bool opened = clipboard.Open();
        const bool has = opened && clipboard.HasText();
        clipboard.Close();
        return has;
    };
    ASSERT_TRUE(clipboard.Open());
    ASSERT_TRUE(clipboard.SetText("ours"));
    clipboard.Close();
    EXPECT_TRUE(hasText());

    struct Offer {
        wxDataObject* data;
        bool text;
    };
    auto* blockOnly = new wxCustomDataObject(wxDataFormat("Another Program Block"));
    blockOnly->SetData(1, "x");
    const Offer offers[] = {
        {blockOnly, false},
        {new wxTextDataObject("theirs"), true},
        {new wxCustomDataObject(wxDataFormat("Another Program Block")), false},
    };
    for (const Offer& offer : offers) {
        ASSERT_TRUE(wxTheClipboard->Open());
        ASSERT_TRUE(wxTheClipboard->SetData(offer.data));
        wxTheClipboard->Close();
        EXPECT_TRUE(testsupport::RunEventsUntil([&] { return hasText() == offer.text; }, 5000))
            << "text offered: " << offer.text;
    }
}

TEST_F(ClipboardWxTest, ClosedClipboardRefusesEverything) {
    EXPECT_FALSE(clipboard.SetText("x"));
    EXPECT_FALSE(clipboard.Empty());
    EXPECT_EQ(clipboard.GetText(), std::nullopt);
    ASSERT_TRUE(clipboard.Open());
    EXPECT_FALSE(clipboard.Open());
}

}  // namespace

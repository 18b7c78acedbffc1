// The desktop clipboard under a display (the test starts Xvfb): Shift-JIS
// text goes out and comes back unchanged, private blocks travel beside it,
// and text from another writer of the clipboard reads as Shift-JIS.
#include "platform/wx/clipboardWx.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "platform/codePage.h"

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

TEST_F(ClipboardWxTest, ClosedClipboardRefusesEverything) {
    EXPECT_FALSE(clipboard.SetText("x"));
    EXPECT_FALSE(clipboard.Empty());
    EXPECT_EQ(clipboard.GetText(), std::nullopt);
    ASSERT_TRUE(clipboard.Open());
    EXPECT_FALSE(clipboard.Open());
}

}  // namespace

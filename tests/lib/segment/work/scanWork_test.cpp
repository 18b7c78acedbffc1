// The scanners' work grows linearly with their input, also on input that
// used to make them look through the same text again and again. Work is the
// number of input bytes the scanner tables look at, counted by this build of
// the library.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib/segment/segScannerE.h"
#include "lib/segment/segScannerJ.h"
#include "lib/segment/segmentMgrE.h"
#include "platform/codePage.h"

namespace {

// Ordinary text takes 5 to 8 looks per byte; quadratic work on these inputs
// took thousands.
constexpr uint64_t kMaxStepsPerByte = 16;
constexpr size_t kBytes = 256 * 1024;

uint64_t Steps(CSegFlexScanner& scanner, const std::string& text, bool tagAware) {
    CSegScanInput input;
    input.m_pBuf = text.data();
    input.m_nLeft = text.size();
    input.m_bTagAware = tagAware;
    EXPECT_TRUE(scanner.Begin(input));
    CTokenPos token;
    while (scanner.Next(token) != 0) {
    }
    EXPECT_EQ(scanner.GetAbortMessage(), "");
    return scanner.GetSteps();
}

std::string Repeat(const std::string& unit) {
    std::string s;
    while (s.size() < kBytes) {
        s += unit;
    }
    return s;
}

// Text as UTF-16LE bytes, one long paragraph: what a scanner gets when a
// UTF-16 file is taken for Shift-JIS.
std::string Utf16Paragraph(const std::u32string& text) {
    std::u16string units;
    for (char32_t c : text) {
        units += static_cast<char16_t>(c);
    }
    std::string bytes;
    while (bytes.size() < kBytes) {
        for (char16_t u : units) {
            bytes += static_cast<char>(u & 0xff);
            bytes += static_cast<char>(u >> 8);
        }
    }
    return bytes;
}

}  // namespace

TEST(ScanWork, HostileInputTakesLinearWork) {
    const std::string kData = std::string(TOLVANE_STAGE_DIR) + "/ej/data/";
    CSegmentMgr_E tables((kData + "non_end_abbrev.tbl").c_str(),
                         (kData + "gen_abbrev.tbl").c_str());
    const struct {
        const char* name;
        std::string text;
    } inputs[] = {
        {"UTF-16 English", Utf16Paragraph(U"The result (see below) is split, by Mr. Smith. ")},
        {"UTF-16 Japanese",
         Utf16Paragraph(U"文書の翻訳は文に分割され、それぞれ対訳として表示します。")},
        {"NUL bytes only", std::string(kBytes, '\0')},
        {"a run of (", std::string(kBytes, '(')},
        {"a run of [", std::string(kBytes, '[')},
        {"openers before a word", Repeat("(((([{a ")},
        {"words and commas without blanks", Repeat("a,")},
        {"words and openers without blanks", Repeat("a(")},
        {"entity starts without blanks", Repeat("&a")},
        {"a run of <", std::string(kBytes, '<')},
        {"tag starts before words", Repeat("<a")},
        {"unclosed quoted attribute", "<a \"" + std::string(kBytes, 'x')},
        {"end marks before unclosed closing tags", Repeat(".</a")},
        {"bullet marks without a line break", std::string(kBytes, '-') + "x"},
        {"ampersands without a line break", std::string(kBytes, '&') + "x"},
        {"ordinary English", Repeat("The result (see below) is split, e.g. by Mr. Smith. ")},
        {"ordinary Japanese", plat::SjisFromUtf8(Repeat("文書の翻訳は文に分割され、表示します。"))},
    };
    for (bool tagAware : {false, true}) {
        for (const auto& input : inputs) {
            CSegScannerE english;
            CSegScannerJ japanese;
            for (CSegFlexScanner* scanner : {static_cast<CSegFlexScanner*>(&english),
                                             static_cast<CSegFlexScanner*>(&japanese)}) {
                uint64_t steps = Steps(*scanner, input.text, tagAware);
                // Every byte is looked at once at least: fewer steps mean
                // the scanners linked are not the counting ones.
                EXPECT_GE(steps, input.text.size());
                EXPECT_LE(steps, kMaxStepsPerByte * input.text.size())
                    << input.name << (scanner == &english ? ", English" : ", Japanese")
                    << (tagAware ? ", tag-aware" : "");
            }
        }
    }
}

// Paints a generated bilingual document through the real editor window under
// a display (the test starts Xvfb) and writes the picture to a PNG file for
// a person to look at. Exits non-zero when the picture is blank or shows no
// Japanese glyphs: the Japanese rows must carry ink, and the Japanese font
// must draw a kanji differently from a character it has no glyph for.
//
// usage: render_editpane <out.png>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNViewApi.h"
#include "client/modules/edit/wx/editNEditWnd.h"
#include "platform/codePage.h"
#include "support/editorWindowFonts.h"
#include "support/windowTest.h"

namespace {

void AddSentences(CdataNBase& store) {
    struct Pair {
        const char* src;
        const char* trn;
        uint16_t status;
        uint16_t option;
    };
    const Pair pairs[] = {
        {"Sentence pairs are shown side by side.", "文の組は左右に並べて表示されます。", 0x0201, 1},
        {"The translation memory found this one exactly.",
         "翻訳メモリがこの文を完全一致で見つけました。", 0x0201, 0},
        {"A long English sentence wraps at the column's edge without splitting any word that "
         "still fits on the line, breaking after spaces, hyphens and slashes.",
         "長い日本語の文は列の端で折り返され、二バイト文字が分割されることはありません。"
         "日本語はどの文字の間でも改行できます。",
         0x0401, 2},
        {"This sentence is locked against translation.", "この文は翻訳からロックされています。",
         0x0003, 0},
        {"The user locked this one.", "ユーザーがこの文をロックしました。", 0x0011, 3},
        {"Untranslated sentence.", "", 0x0000, 0},
        {"Mixed text: Tolvane 2.0 handles ASCII and 日本語 together.",
         "混在テキスト：Tolvane 2.0はASCIIと日本語を一緒に扱います。", 0x0101, 0},
    };
    for (int round = 0; round < 4; ++round) {
        for (const Pair& p : pairs) {
            store.InsertSent(store.GetElementCount(), plat::Sjis(p.src).c_str(),
                             plat::Sjis(p.trn).c_str(), p.status, p.option,
                             nstore::ListMode::kElements, nullptr, 1, 0);
        }
    }
}

// The Japanese font draws a kanji unlike a character it has no glyph for.
bool JapaneseFontHasGlyphs(plat::WxFontMetrics& metrics) {
    const auto draw = [&](const wxString& text) {
        wxBitmap bitmap(64, 32);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(metrics.Font(0, false));
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(text, 2, 2);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    const wxImage kanji = draw(wxString::FromUTF8("日"));
    const wxImage missing = draw(wxString(wxUniChar(0xE000)));
    const int ink = testsupport::InkIn(kanji, 0, 0, 64, 32);
    bool differs = false;
    for (int y = 0; y < 32 && !differs; ++y) {
        for (int x = 0; x < 64 && !differs; ++x) {
            differs = kanji.GetRed(x, y) != missing.GetRed(x, y);
        }
    }
    std::printf("kanji ink %d, differs from a missing glyph: %s\n", ink, differs ? "yes" : "no");
    return ink > 20 && differs;
}

int Render(const std::string& out, const std::filesystem::path& work) {
    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "Tolvane editor pane", wxDefaultPosition, wxSize(1000, 640));
    auto* window = new CeditNEditWnd(frame, wxID_ANY);
    testsupport::SingleWindowView view(window);
    frame->Show();
    wxYield();
    CeditNEditBase& pane = window->Pane();
    const short rc =
        pane.Create(&view, window, CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese,
                    nullptr, 4, "/", (work.string() + "/").c_str());
    if (rc != 0) {
        std::fprintf(stderr, "pane creation failed: %d\n", rc);
        return 1;
    }
    AddSentences(*pane.GetStore());
    testsupport::ShowWithStandardFonts(*window, 1);
    const wxSize size = window->GetClientSize();
    pane.GetStore()->AddPhraseAt(1, 0, 12, nstore::ListMode::kSentences, 2, 1);
    pane.GetStore()->AddPhraseAt(1, 9, 12, nstore::ListMode::kSentences, 2, 1);
    pane.GetDisplay()->SetSelection(nstore::Position{2, 4, 0, nstore::Side::kSource},
                                    nstore::Position{2, 15, 0, nstore::Side::kSource}, 0);
    wxImage image = window->Snapshot().ConvertToImage();
    if (!image.SaveFile(wxString::FromUTF8(out), wxBITMAP_TYPE_PNG)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", out.c_str(), image.GetWidth(), image.GetHeight());

    // Not blank: the text columns carry ink.
    CeditNDispPair* display = pane.GetDisplay();
    const int trnLeft = display->GetTranslationLeft();
    const int source =
        testsupport::InkIn(image, display->GetSourceLeft() + 4, 4, trnLeft - 4, size.GetHeight());
    // The translation column of the first rows is all Japanese.
    const int h = pane.GetPainter()->GetLineHeight();
    const int japaneseInk =
        testsupport::InkIn(image, trnLeft + 4, 4, size.GetWidth() - 4, 4 + 3 * h);
    std::printf("source ink %d, Japanese ink %d, line height %d\n", source, japaneseInk, h);
    frame->Destroy();
    if (source < 500 || japaneseInk < 500) {
        std::fprintf(stderr, "the picture is blank\n");
        return 1;
    }
    return JapaneseFontHasGlyphs(static_cast<plat::WxFontMetrics&>(window->Metrics())) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return testsupport::RunWindowTest(argc, argv, "render_editpane", Render);
}

#include "client/modules/tool/wx/toolAnalyzeDlg.h"

#include "client/modules/data/appParam/dataFontFaceMap.h"
#include "client/modules/tool/tdDataJe.h"
#include "client/modules/tool/wx/toolAnalyzeWnd.h"
#include "components/wordtagej/wordtagej.h"
#include "platform/codePage.h"
#include "platform/wx/sjisWxText.h"

namespace {

// The client size of the first analysis dialog of the process is the
// smallest any of them may be made.
wxSize& MinimumTrackingSize() {
    static wxSize size;
    return size;
}

}  // namespace

CtoolAnalyzeDlg::CtoolAnalyzeDlg(const std::string& data, const wxRect& savedRect, int engineType)
    : table_(CtoolAnalyzeLayout::kTableBytes / 2 + 1, 0),
      engineType_(engineType),
      savedRect_(savedRect) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const int decoded =
        engineType == 0
            ? td_get_data_ej(bytes, data.size(), table_.data(), CtoolAnalyzeLayout::kTableBytes)
            : td_get_data_je(bytes, data.size(), table_.data(), CtoolAnalyzeLayout::kTableBytes);
    hasLayout_ =
        decoded >= 0 && layout_.Build(table_.data(), CtoolAnalyzeLayout::kTableBytes, engineType);
}

bool CtoolAnalyzeDlg::Create(wxWindow* parentView) {
    if (!wxDialog::Create(parentView, kIdDialog, plat::WxLiteral("構文解析"), wxDefaultPosition,
                          wxSize(640, 240),
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)) {
        return false;
    }
    SetFont(wxFontInfo(10).FaceName(wxString::FromUTF8(MapFontFace(plat::Sjis("ＭＳ ゴシック")))));
    if (MinimumTrackingSize() == wxSize()) {
        MinimumTrackingSize() = GetClientSize();
    }
    SetMinClientSize(MinimumTrackingSize());
    if (savedRect_.x >= 0 && savedRect_.y >= 0 && savedRect_.width >= 0 && savedRect_.height >= 0) {
        SetSize(savedRect_);
    }
    if (hasLayout_) {
        drawing_ = new CtoolAnalyzeWnd(this, layout_, engineType_);
    }
    Bind(wxEVT_SIZE, &CtoolAnalyzeDlg::OnSize, this);
    // Modeless: closing the window ends the dialog object too.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    // It has no button to cancel, which Escape would press: Escape closes
    // it, as it closes the program's other windows of one look.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
            Close();
            return;
        }
        event.Skip();
    });
    Show();
    return true;
}

void CtoolAnalyzeDlg::OnSize(wxSizeEvent& event) {
    if (drawing_ != nullptr) {
        drawing_->SetSize(GetClientSize());
    }
    event.Skip();
}

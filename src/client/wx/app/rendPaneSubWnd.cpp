#include "client/wx/app/rendPaneSubWnd.h"

#include <wx/listctrl.h>
#include <wx/notebook.h>

CrendPaneSubWnd::~CrendPaneSubWnd() = default;

int CrendPaneSubWnd::CreateRendPaneWnd(wxWindow* bar, int id, int /*tabFlat*/, int tabTop,
                                       int /*flag*/) {
    tabs_ = new wxNotebook(bar, id, wxDefaultPosition, wxDefaultSize,
                           tabTop != 0 ? wxNB_TOP : wxNB_BOTTOM);
    list_ = new wxListCtrl(tabs_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxLC_REPORT | wxLC_SINGLE_SEL);
    list_->AppendColumn(wxString::FromUTF8("訳語"), wxLIST_FORMAT_LEFT, 160);
    list_->AppendColumn(wxString::FromUTF8("品詞"), wxLIST_FORMAT_LEFT, 80);
    tabs_->AddPage(list_, wxString::FromUTF8("訳語"));
    return 1;
}

void CrendPaneSubWnd::SetTabWindowPos(int x, int y, int width, int height) {
    if (tabs_ != nullptr) {
        tabs_->SetSize(x, y, width, height);
    }
}

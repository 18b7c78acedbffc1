/*
 * ShowDictProperties collects the data of one dictionary in a local object, asking the options
 * sheet through a callback, and then runs the sheet modally on it. The sheet stores only a pointer
 * to that data, so SetData has to come before SetupPages, and SetupPages before ShowModal.
 */
#include "client/modules/opt/wx/optDictPropertySheet.h"

#include <wx/bookctrl.h>
#include <wx/sizer.h>

#include "client/modules/opt/dict/optDictPropData.h"
#include "client/modules/opt/optDictRequest.h"
#include "client/modules/opt/optInfoData.h"
#include "client/modules/opt/wx/optDictPropertyPages.h"
#include "client/modules/opt/wx/optSheetRequest.h"
#include "platform/wx/sjisWxText.h"

CoptDictPropSheet::CoptDictPropSheet(wxWindow* parent)
    : wxPropertySheetDialog(parent, wxID_ANY, plat::WxLiteral("辞書のプロパティ")) {}

bool CoptDictPropSheet::SetupPages() {
    if (m_pData == nullptr) {
        return false;
    }
    CreateButtons(wxOK);
    wxBookCtrlBase* book = GetBookCtrl();
    book->AddPage(new CoptDictPropGeneralPage(book, *m_pData), plat::WxLiteral("全般"), true);
    if (m_pData->m_bUserDict) {
        book->AddPage(new CoptDictPropDetailsPage(book, *m_pData), plat::WxLiteral("詳細"));
        // Sharing is tested only for user dictionaries; any other dictionary gets the general page
        // alone.
        if (HasDictSharePage(*m_pData)) {
            book->AddPage(new CoptDictPropSharePage(book, *m_pData), plat::WxLiteral("共有"));
        }
    }
    // Sizes the dialog to its pages, so it has to follow the last AddPage.
    LayoutDialog();
    return true;
}

void ShowDictProperties(wxWindow* sheet, const CoptInfoData& info, CoptDictParam* entry) {
    if (entry == nullptr || (info.m_nDirection != 0 && info.m_nDirection != 1)) {
        return;
    }
    CoptDictPropData data;
    FillDictPropData(
        *entry, info.m_nDirection,
        [sheet](CoptDictRequest& request) {
            // The request's address travels as an integer, and the sheet's answer goes back to
            // FillDictPropData.
            return SendOptSheetRequest(sheet, kOptRequestDictProperty,
                                       reinterpret_cast<std::intptr_t>(&request));
        },
        data);
    CoptDictPropSheet properties(sheet);
    properties.SetData(&data);
    if (properties.SetupPages()) {
        properties.ShowModal();
    }
}

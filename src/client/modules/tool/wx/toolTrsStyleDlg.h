// The style manager, dialog 796 ("スタイル"): the styles of a direction in a
// list, the selected style's settings as a page beside it (not in
// select-only mode), and New, Change, Copy and Delete. The list shows the
// core's rows; every action is one call on the core, after which the
// window shows the core's rows, selection and page again.
#pragma once

#include "client/modules/tool/style/toolTrsStyleMgr.h"
#include "platform/wx/dialogWx.h"

class CquorinMessageEvent;
class CtoolTrsStyleHtmlDlg;
class wxButton;
class wxListView;
class wxListEvent;

class CtoolTrsStyleDlg : public platwx::Dialog {
  public:
    // docParam: the active document's parameters, null without a document
    // window (the styles are then only listed).
    CtoolTrsStyleDlg(wxWindow* parent, CdataStyleInfoList& styles, CdataDocParam* docParam,
                     CmsgApi& msgApi, int direction, bool selectOnly);

    CtoolTrsStyleMgr& Core() { return core_; }
    // Null in select-only mode.
    CtoolTrsStyleHtmlDlg* GetHtmlView() const { return html_; }
    wxListView* GetList() const { return list_; }

    // The buttons' handlers, also for tests.
    void OnNew();
    void OnChange();
    void OnCopy();
    void OnDelete();
    // A row chosen in the list (-1: none).
    void OnRowSelected(int row);

  private:
    void showRows();
    void showButtons();
    void showPage();
    void onCategory(CquorinMessageEvent& event);
    void onListKey(wxListEvent& event);

    CtoolTrsStyleMgr core_;
    bool selectOnly_;
    wxListView* list_ = nullptr;
    CtoolTrsStyleHtmlDlg* html_ = nullptr;
    wxButton* new_ = nullptr;
    wxButton* change_ = nullptr;
    wxButton* copy_ = nullptr;
    wxButton* delete_ = nullptr;
    // Set while the window itself changes the list's selection.
    bool showing_ = false;
};

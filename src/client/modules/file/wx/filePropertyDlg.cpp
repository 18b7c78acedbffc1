/*
 * Turns the file detail into display strings once, at construction, and shows them in a notebook
 * page inside a resizable dialog. The controls hold their own copies of the text, so nothing
 * refers to the detail afterwards and later changes to the document do not appear.
 */
#include "client/modules/file/wx/filePropertyDlg.h"

#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/modules/data/docParam/dataDocParamRecords.h"
#include "client/modules/file/filePropertyFields.h"
#include "platform/wx/showSizeWx.h"
#include "platform/wx/sjisWxText.h"

CfilePropertyHeadNoteDlg::CfilePropertyHeadNoteDlg(wxWindow* parent,
                                                   const DdataDocParamFileDetail& detail)
    : wxPanel(parent) {
    const DfilePropertyFields fields = MakeFilePropertyFields(detail);
    // Two columns, 8 pixels apart across and 6 down; the second one, index 1, takes the extra
    // width when the dialog is widened.
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->AddGrowableCol(1);
    auto row = [this, grid](const char* label, int id, const std::string& value) {
        grid->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral(label)), 0,
                  wxALIGN_CENTER_VERTICAL);
        // A read-only, borderless text control looks like a label but lets the user select and
        // copy the value.
        grid->Add(new wxTextCtrl(this, id, plat::WxFromSjis(value), wxDefaultPosition,
                                 wxDefaultSize, wxTE_READONLY | wxBORDER_NONE),
                  1, wxEXPAND);
    };
    row("ファイル名:", kIdFileName, fields.fileName);
    row("ファイル種類:", kIdFileType, fields.fileType);
    row("場所:", kIdLocation, fields.location);
    row("サイズ:", kIdSize, fields.size);
    row("作成日時:", kIdCreationTime, fields.creationTime);
    row("更新日時:", kIdModificationTime, fields.modificationTime);
    row("アクセス日時:", kIdAccessTime, fields.accessTime);

    m_list = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(-1, 90),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    // In report mode the columns must exist before a row can show text in them. InsertItem fills
    // column 0 and returns the row's index, which SetItem needs for column 1.
    m_list->AppendColumn(plat::WxLiteral("項目"));
    m_list->AppendColumn(plat::WxLiteral("値"));
    const long item = m_list->InsertItem(0, plat::WxLiteral("文数"));
    m_list->SetItem(item, 1, plat::WxFromSjis(fields.sentenceCount));
    // Shares the width 4 to 6 whenever the list is resized: 400 pixels give 160 and 240. Integer
    // division rounds down, so 403 gives 161 and 241, and the columns never add up to more than
    // the client width. Skip lets the list's own size handling run too.
    m_list->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        const int width = m_list->GetClientSize().GetWidth();
        m_list->SetColumnWidth(0, width * 4 / 10);
        m_list->SetColumnWidth(1, width * 6 / 10);
        event.Skip();
    });

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("詳細情報:")), 0, wxLEFT | wxRIGHT,
             8);
    top->Add(m_list, 1, wxEXPAND | wxALL, 8);
    SetSizer(top);
}

CfilePropertyDlg::CfilePropertyDlg(wxWindow* parent, const DdataDocParamFileDetail& detail)
    : platwx::Dialog(parent, plat::WxLiteral("ファイルプロパティ"),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* tabs = new wxNotebook(this, wxID_ANY);
    // A notebook page must have the notebook as its parent, hence tabs and not this.
    m_page = new CfilePropertyHeadNoteDlg(tabs, detail);
    tabs->AddPage(m_page, plat::WxLiteral("ファイル概要"), true);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(tabs, 1, wxEXPAND);
    SetContent(content, ButtonRow(platwx::kButtonOk));
    // Comes after SetContent because the dialog's height at this point becomes the minimum height.
    SetMinSize(wxSize(FromDIP(460), GetSize().GetHeight()));
    platwx::SetSizeBeforeShow(*this, wxSize(FromDIP(460), -1));
}

// The file properties of the active document ("ファイルプロパティ"): one tab,
// "ファイル概要", whose page lists the file's name, type, location, size and
// times and, under "詳細情報:", the sentence count.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

struct DdataDocParamFileDetail;
class wxListCtrl;

class CfilePropertyHeadNoteDlg : public wxPanel {
  public:
    CfilePropertyHeadNoteDlg(wxWindow* parent, const DdataDocParamFileDetail& detail);
    wxListCtrl* GetList() const { return m_list; }

  private:
    wxListCtrl* m_list = nullptr;
};

class CfilePropertyDlg : public wxDialog {
  public:
    CfilePropertyDlg(wxWindow* parent, const DdataDocParamFileDetail& detail);
    CfilePropertyHeadNoteDlg* GetPage() const { return m_page; }

  private:
    CfilePropertyHeadNoteDlg* m_page = nullptr;
};

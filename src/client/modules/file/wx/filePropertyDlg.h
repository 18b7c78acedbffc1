// The file properties of the active document ("ファイルプロパティ"): one tab,
// "ファイル概要", whose page lists the file's name, type, location, size and
// times and, under "詳細情報:", the sentence count.
#pragma once

#include <wx/panel.h>
#include "platform/wx/dialogWx.h"

struct DdataDocParamFileDetail;
class wxListCtrl;

class CfilePropertyHeadNoteDlg : public wxPanel {
  public:
    // The page's control ids, as it has always had them, so that tests and
    // tools find each field.
    enum ControlId : int {
        kIdFileType = 6013,
        kIdFileName = 6014,
        kIdLocation = 6356,
        kIdSize = 6357,
        kIdCreationTime = 6358,
        kIdAccessTime = 6359,
        kIdModificationTime = 6360,
        kIdList = 6373,
    };

    CfilePropertyHeadNoteDlg(wxWindow* parent, const DdataDocParamFileDetail& detail);
    wxListCtrl* GetList() const { return m_list; }

  private:
    wxListCtrl* m_list = nullptr;
};

class CfilePropertyDlg : public platwx::Dialog {
  public:
    CfilePropertyDlg(wxWindow* parent, const DdataDocParamFileDetail& detail);
    CfilePropertyHeadNoteDlg* GetPage() const { return m_page; }

  private:
    CfilePropertyHeadNoteDlg* m_page = nullptr;
};

// The pages of the dictionary property sheet, read-only views of one
// CoptDictPropData: "全般" (name, kind, colour, use, file, size, times),
// "詳細" (the word counts of a user dictionary) and "共有" (the
// administrators and the user's rights on a shared dictionary).
#pragma once

#include <wx/panel.h>

class CoptDictPropData;
class wxListCtrl;
class wxStaticText;

class CoptDictPropGeneralPage : public wxPanel {
  public:
    // The page's control ids.
    enum ControlId : int {
        kIdName = 6303,
        kIdKind = 6305,
        kIdUse = 6307,
        kIdFileName = 6309,
        kIdLocation = 6310,
        kIdSize = 6312,
        kIdCreated = 6314,
        kIdModified = 6315,
        kIdColor = 6386,
        kIdSwatch = 6387,
    };

    CoptDictPropGeneralPage(wxWindow* book, const CoptDictPropData& data);
};

// A page whose list of two columns shares the list's width half and half.
class CoptDictPropListPage : public wxPanel {
  protected:
    CoptDictPropListPage(wxWindow* book, int listId, const char* first, const char* second);
    void FitColumns();

    wxListCtrl* m_list = nullptr;
};

class CoptDictPropDetailsPage : public CoptDictPropListPage {
  public:
    // The page's control ids.
    enum ControlId : int { kIdList = 6316 };

    CoptDictPropDetailsPage(wxWindow* book, const CoptDictPropData& data);
    wxListCtrl* List() const { return m_list; }
};

class CoptDictPropSharePage : public CoptDictPropListPage {
  public:
    // The page's control ids.
    enum ControlId : int { kIdList = 6621, kIdStatus = 6622 };

    CoptDictPropSharePage(wxWindow* book, const CoptDictPropData& data);
    wxListCtrl* List() const { return m_list; }
    wxStaticText* Status() const { return m_status; }

  private:
    wxStaticText* m_status = nullptr;
};

// The style manager's page view: the HTML dialog of the page file
// "StyleSettingTemp.html". A refreshed page opens where the reader was, and
// a click on a category of the bar is posted to the parent window as the
// registered message "WM_CHANGE_STYLE_CATEGORY" with the category.
#pragma once

#include "client/wx/html/quorinHtmlDlg.h"

class CtoolTrsStyleHtmlDlg : public CquorinHtmlDlg {
  public:
    CtoolTrsStyleHtmlDlg();

    bool WriteHtmlFile(const std::string& html) override;

  protected:
    void OnElementClick(const std::string& id) override;
};

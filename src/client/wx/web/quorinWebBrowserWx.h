// The web view's browser on the toolkit: the web engine (WebKitGTK) driven by
// our own JavaScript for the selection, the page's text, finding and
// selecting ranges. Program text is Shift-JIS; the page's is UTF-8.
#pragma once

#include "client/view/quorinWebBrowserApi.h"

class CquorinWebEngine;

class CquorinWebBrowserWx : public CquorinWebBrowserApi {
  public:
    explicit CquorinWebBrowserWx(CquorinWebEngine& web) : web_(web) {}

    void Navigate(const std::string& target, const std::string& fallbackCharset) override;
    void GoBack() override;
    void GoForward() override;
    void Reload() override;
    void Stop() override;
    bool IsBusy() override;
    void SetTextSize(int size) override;
    void Print() override;
    bool GetSelectedText(std::string* text) override;
    bool IsTextSelection() override;
    bool CopySelection() override;
    void SelectAll() override;
    void ClearSelection() override;
    std::string PageTextStart(int count) override;
    int PageTextLength() override;
    std::optional<DquorinWebRange> GetSelectionRange() override;
    std::optional<DquorinWebRange> FindText(const std::string& text, int from, bool forward,
                                            int flags) override;
    bool SelectRange(const DquorinWebRange& range) override;
    // Runs a script in the page: its value as UTF-8; false when the script
    // could not run.
    bool Run(const std::string& script, std::string* utf8);

  private:
    std::optional<DquorinWebRange> RunRange(const std::string& script);

    CquorinWebEngine& web_;
};

// The web page view's decisions, free of the browser window: browsing
// commands, the visited-page list, the frame's progress and status line, the
// find in the page over several strings with its wrap-around, and handing
// the selected text to the translation side (translate into the hidden web
// document of its language, look up, register, web search). The browser and
// the program around it are reached through two seams; the web window turns
// browser events and commands into calls here.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/view/quorinWebBrowserApi.h"
#include "client/view/quorinWebCommandState.h"

class CquorinWebViewEnvApi;

class CquorinViewHtml {
  public:
    // Longest selection that look-up, registration, web search and find
    // take, in bytes.
    static constexpr size_t kMaxWordBytes = 100;
    // Bytes of the selection that decide its language.
    static constexpr size_t kLanguageSample = 4096;
    // Times one find starts over after the browser refused to select a
    // match it found.
    static constexpr int kMaxFindAttempts = 8;

    CquorinViewHtml(CquorinWebViewEnvApi& env, CquorinWebBrowserApi& browser, int textSize);

    // Runs a command of the view; false for an id that is not the view's.
    bool OnCommand(int commandId);
    DquorinWebState GetState();

    // Navigates to base with the keyword appended, percent-encoded in the
    // code page; nothing for an empty base.
    void NavigateTo(const std::string& base, const std::string& keyword, int codePage);

    // ---- Browser events ----
    void OnNavigating();
    void OnTitleChanged(const std::string& title);
    void OnHistoryChanged(bool canGoBack, bool canGoForward);
    void OnNavigationError(int statusCode);
    // The navigation ended without leaving the page shown (it became a
    // download): the page is as it was before it.
    void OnNavigationStayed();
    // The top-level page finished loading (locationName: its title).
    void OnDocumentComplete(const std::string& url, const std::string& locationName);
    // A right click: the context kind and the address of the link under it
    // (empty when none). Answers the popup to show.
    EquorinWebPopup OnContextMenu(int contextKind, const std::string& linkUrl);

    // ---- Commands ----
    void TranslateSelection();
    void LookupSelection(bool registerWord);
    void SearchWebForSelection();
    void OpenFindDialog();
    // Finds the next of the web find strings in the direction of the web
    // find flags; 1 found (and selected), 0 not.
    int FindText();
    void OpenVisitedPage(int n);
    void CopyLinkUrl();
    void OpenLinkInNewWindow();

  private:
    // The selected text in program text; empty when there is none or it
    // cannot be read.
    std::string SelectedText();
    // The match of any string nearest in the direction from the position.
    std::optional<DquorinWebRange> FindNearest(const std::vector<std::string>& strings, int from,
                                               bool forward, int flags);
    void ShowInfo(const char* utf8Text);
    bool HasText();

    CquorinWebViewEnvApi& env_;
    CquorinWebBrowserApi& browser_;
    bool canGoBack_ = false;
    bool canGoForward_ = false;
    bool pageComplete_ = false;
    int textSize_;
    int errorCode_ = 0;
    std::string linkUrl_;
    std::string lastTitle_;
    std::string lastUrl_;
    // The shown page's completeness and title while a navigation away from
    // it is under way, for a navigation that stays.
    std::optional<std::pair<bool, std::string>> beforeNavigation_;
    // Cached positive answer of HasText until the next page completes.
    bool hasText_ = false;
};

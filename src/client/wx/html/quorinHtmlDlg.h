// The base of the program's HTML dialogs: a child window whose content is an
// HTML page that the derived dialog produces as program text. The base
// writes the page into a file of the dialog's own name in the run's private
// page folder (CquorinHtmlPageFolder) and lets the browser show the file, or
// hands the page to the browser directly.
//
// The browser is a dialog's surface, not a browser of its own: it navigates
// only to its page file (a dropped file or a link elsewhere is refused),
// keeps no history, shows no context menu, and ignores the keys that would
// reload, find, open a window or print. A click in the page on an element
// with an id (or inside one) reaches OnElementClick with that id; a link to
// "#" does not move the page; the page reports where it is scrolled to.
#pragma once

#include <wx/panel.h>

#include <memory>
#include <string>

#include "client/wx/webengine/quorinWebEngine.h"

class CquorinHtmlDlg : public wxPanel, private CquorinWebEngineListener {
  public:
    // pageFileName names the page file, for example "StyleSettingTemp.html";
    // dialogs of one name share the file, the later one overwriting it.
    explicit CquorinHtmlDlg(std::string pageFileName);
    ~CquorinHtmlDlg() override;

    // Creates the window with its browser and prepares the page file. False
    // (with a message) when no browser can be created.
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    // Lets the browser show the file at path, read afresh.
    virtual void NavigateFile(const std::string& path);
    // Writes the page into the page file and shows it. False (with a
    // message) when the file cannot be written; the view stays as it was.
    virtual bool WriteHtmlFile(const std::string& html);
    // Creates (or truncates) the page file; false when it cannot be made,
    // and then pages are shown only through WriteDocument.
    virtual bool PrepareTempFile();
    // Shows the page without a file, and an empty page.
    void WriteDocument(const std::string& html);
    void ClearDocument();

    const std::string& GetPagePath() const { return pagePath_; }
    // The page's vertical scroll position when the reader last stopped
    // scrolling (0 until then).
    int GetScrollTop() const { return scrollTop_; }
    CquorinWebEngine* GetBrowser() const { return browser_.get(); }

    // Removes the run's page folder; the main frame calls it when it goes.
    static void RemoveTempFolder();

  protected:
    // The page has finished loading.
    virtual void OnDocumentComplete() {}
    // An element with this id, or an element inside it, was clicked.
    virtual void OnElementClick(const std::string&) {}

  private:
    void onKey(wxKeyEvent& event);
    // ---- CquorinWebEngineListener ----
    bool OnWebNavigating(const wxString& url, const wxString& target) override;
    void OnWebLoaded(const wxString& url, const wxString& target) override;
    void OnWebScriptMessage(const wxString& text) override;
    bool isOwnPage(const wxString& url) const;

    std::string pageFileName_;
    std::string pagePath_;
    std::unique_ptr<CquorinWebEngine> browser_;
    // A page handed over directly loads as this address.
    bool loadingDocument_ = false;
    int scrollTop_ = 0;
};

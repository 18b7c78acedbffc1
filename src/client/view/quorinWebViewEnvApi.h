// What the web view asks of the program around it: messages and settings,
// its frame's status line and title, the desktop clipboard, the hidden
// translation documents of each direction, the web search, the find dialog
// and other web windows. The web window implements it for its view.
#pragma once

#include <string>

class CdataAppParam;
class CmsgApi;

namespace plat {
class Clipboard;
}

class CquorinWebViewEnvApi {
  public:
    virtual ~CquorinWebViewEnvApi() = default;

    virtual CmsgApi& Msg() = 0;
    virtual CdataAppParam& App() = 0;
    // Null when the clipboard cannot be had.
    virtual plat::Clipboard* GetClipboard() = 0;

    virtual void SetStatusText(const std::string& text) = 0;
    // Position of maximum with a text; the text stays for holdMs after the
    // end.
    virtual void SetProgress(int position, int maximum, const std::string& text, int holdMs) = 0;
    virtual void SetTitle(const std::string& title) = 0;

    // Whether the hidden translation document of the direction exists.
    virtual bool HasWebDocument(int direction) = 0;
    // Writes text to path, opens it in the direction's web document (made
    // first when missing) and translates it; false when it could not start.
    virtual bool TranslateInWebDocument(int direction, const std::string& path,
                                        const std::string& text) = 0;
    // Looks the word up (or registers it) in the direction's web document.
    virtual void LookupInWebDocument(int direction, const std::string& word, bool registerWord) = 0;
    // Gives the keyboard back to the web window.
    virtual void FocusView() = 0;

    // The toolbar's web-search keyword.
    virtual std::string GetWebSearchKeyword() = 0;
    // Records the keyword in the history and the toolbar and searches it.
    virtual void SearchWeb(const std::string& keyword) = 0;
    // The find dialog of the view with its initial text and flags; a second
    // request shows the open one.
    virtual void ShowFindDialog(const std::string& text, int flags) = 0;
    virtual void ShowToolBarDropDown(int commandId) = 0;
    // The address the user types in the address dialog; false on cancel.
    virtual bool AskAddress(std::string* address) = 0;
    // A new web window showing the address.
    virtual void OpenInNewWebWindow(const std::string& address) = 0;
    // The page's properties (title and address) shown to the user.
    virtual void ShowPageProperties(const std::string& title, const std::string& address) = 0;
};

/*
 * Drives a web engine that it only borrows. Loading, history, zoom, copying and printing are plain
 * engine calls, while everything about the page's text goes through Run as a script whose answer
 * is a string. Text is converted between Shift-JIS and UTF-8 on the way in and out. Positions in
 * the page count JavaScript string units, not Shift-JIS bytes, so they must not be used as offsets
 * into the converted text.
 */
#include "client/wx/web/quorinWebBrowserWx.h"

#include <cstdio>

#include "client/view/quorinWebUrl.h"
#include "client/wx/web/quorinWebScripts.h"
#include "client/wx/webengine/quorinWebEngine.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/wx/destructionHoldWx.h"

void CquorinWebBrowserWx::Navigate(const std::string& target, const std::string& fallbackCharset) {
    // A refused charset is only traced; the page is loaded all the same.
    if (!web_.SetDefaultCharset(fallbackCharset)) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
        CtraceApi::TraceFile("CquorinWebBrowserWx::Navigate cannot set the charset %s\n",
                             fallbackCharset);
    }
    web_.LoadURL(wxString::FromUTF8(WebUrlOfTarget(plat::Utf8FromSjis(target))));
}

void CquorinWebBrowserWx::GoBack() {
    if (web_.CanGoBack()) {
        web_.GoBack();
    }
}

void CquorinWebBrowserWx::GoForward() {
    if (web_.CanGoForward()) {
        web_.GoForward();
    }
}

void CquorinWebBrowserWx::Reload() {
    web_.Reload();
}

void CquorinWebBrowserWx::Stop() {
    web_.Stop();
}

bool CquorinWebBrowserWx::IsBusy() {
    return web_.IsBusy();
}

void CquorinWebBrowserWx::SetTextSize(int size) {
    web_.SetZoom(size);
}

void CquorinWebBrowserWx::Print() {
    // The print dialog runs a loop of its own, as a script run does.
    platwx::DestructionHold hold;
    web_.Print();
}

// On false the output string is left untouched. Other events can be handled while this waits, so a
// caller must not assume that its surroundings are unchanged afterwards.
bool CquorinWebBrowserWx::Run(const std::string& script, std::string* utf8) {
    wxString result;
    // The view waits for the script's answer in a loop of its own, where a
    // close may schedule the window (and this view) for destruction.
    platwx::DestructionHold hold;
    if (!web_.RunScript(wxString::FromUTF8(script), &result)) {
        return false;
    }
    *utf8 = result.utf8_string();
    return true;
}

// False means the script did not run. A page without a selection gives true and an empty text.
bool CquorinWebBrowserWx::GetSelectedText(std::string* text) {
    std::string utf8;
    if (!Run(WebSelectionTextScript(), &utf8)) {
        return false;
    }
    *text = plat::SjisFromUtf8(utf8);
    return true;
}

bool CquorinWebBrowserWx::IsTextSelection() {
    std::string answer;
    return Run(WebIsTextSelectionScript(), &answer) && answer == "1";
}

bool CquorinWebBrowserWx::CopySelection() {
    if (!web_.CanCopy()) {
        return false;
    }
    web_.Copy();
    return true;
}

void CquorinWebBrowserWx::SelectAll() {
    std::string ignored;
    Run(WebSelectAllScript(), &ignored);
}

void CquorinWebBrowserWx::ClearSelection() {
    std::string ignored;
    Run(WebClearSelectionScript(), &ignored);
}

// The count is in JavaScript units, so the result may have more bytes: three kanji come back as
// six. A failed run gives an empty string.
std::string CquorinWebBrowserWx::PageTextStart(int count) {
    std::string utf8;
    return Run(WebPageTextScript(count), &utf8) ? plat::SjisFromUtf8(utf8) : std::string();
}

// A result of 0 stands for an empty page as well as for a failed script.
int CquorinWebBrowserWx::PageTextLength() {
    std::string utf8;
    int length = 0;
    if (Run(WebPageLengthScript(), &utf8) && std::sscanf(utf8.c_str(), "%d", &length) == 1) {
        return length;
    }
    return 0;
}

std::optional<DquorinWebRange> CquorinWebBrowserWx::RunRange(const std::string& script) {
    std::string utf8;
    DquorinWebRange range;
    // Both numbers must be read: "12 17" becomes start 12 and end 17, while the empty answer the
    // scripts give for no result yields no range.
    if (Run(script, &utf8) && std::sscanf(utf8.c_str(), "%d %d", &range.start, &range.end) == 2) {
        return range;
    }
    return std::nullopt;
}

std::optional<DquorinWebRange> CquorinWebBrowserWx::GetSelectionRange() {
    return RunRange(WebSelectionRangeScript());
}

// Only finds the text; showing the match takes a call of SelectRange with the returned range.
std::optional<DquorinWebRange> CquorinWebBrowserWx::FindText(const std::string& text, int from,
                                                             bool forward, int flags) {
    return RunRange(WebFindScript(plat::Utf8FromSjis(text), from, forward,
                                  (flags & kWebFindMatchCase) != 0,
                                  (flags & kWebFindWholeWord) != 0));
}

bool CquorinWebBrowserWx::SelectRange(const DquorinWebRange& range) {
    std::string answer;
    return Run(WebSelectRangeScript(range.start, range.end), &answer) && answer == "1";
}

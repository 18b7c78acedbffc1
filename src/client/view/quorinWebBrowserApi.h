// What the web view asks of the browser that shows its pages. Texts cross in
// the program's Shift-JIS; a page position is an offset into the page's text
// (its text in document order) as the browser counts it.
#pragma once

#include <optional>
#include <string>

struct DquorinWebRange {
    int start = 0;
    int end = 0;

    bool operator==(const DquorinWebRange&) const = default;
};

// Flags of FindText.
inline constexpr int kWebFindWholeWord = 0x02;
inline constexpr int kWebFindMatchCase = 0x04;

class CquorinWebBrowserApi {
  public:
    virtual ~CquorinWebBrowserApi() = default;

    // An address, or an absolute path of a local file; a page that declares
    // no character set is read in fallbackCharset (empty: the browser's own
    // default).
    virtual void Navigate(const std::string& target, const std::string& fallbackCharset) = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Reload() = 0;
    virtual void Stop() = 0;
    virtual bool IsBusy() = 0;
    // 0 smallest .. 4 largest.
    virtual void SetTextSize(int size) = 0;
    virtual void Print() = 0;

    // The selected text; false when it could not be read.
    virtual bool GetSelectedText(std::string* text) = 0;
    // The selection is text (not a control, not empty).
    virtual bool IsTextSelection() = 0;
    // Copies the selection to the desktop clipboard; false when refused.
    virtual bool CopySelection() = 0;
    virtual void SelectAll() = 0;
    virtual void ClearSelection() = 0;
    // The start of the page's text, at most count characters.
    virtual std::string PageTextStart(int count) = 0;
    virtual int PageTextLength() = 0;

    // The selection's range in the page's text; none without a selection.
    virtual std::optional<DquorinWebRange> GetSelectionRange() = 0;
    // The match of text nearest to from: forwards the first starting at or
    // after it, backwards the last ending at or before it; none when there
    // is none.
    virtual std::optional<DquorinWebRange> FindText(const std::string& text, int from, bool forward,
                                                    int flags) = 0;
    // Selects the range and scrolls it into view; false when it cannot.
    virtual bool SelectRange(const DquorinWebRange& range) = 0;
};

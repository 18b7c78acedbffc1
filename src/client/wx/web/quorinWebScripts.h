// The JavaScript the web window runs in its pages: the page's text as the
// web view counts positions in it (its text nodes in document order, outside
// scripts and styles), the selection as a range of that text, finding a
// string from a position, selecting a range, and the page's report of right
// clicks (context kind, link address) and of the view's own keys.
#pragma once

#include <string>

// Installed in every page: reports right clicks and the view's keys to the
// message handler kWebMessageHandler as "menu <kind> <address>" and
// "key <virtual key> <control> <shift>".
extern const char* const kWebMessageHandler;
const std::string& WebPageHooksScript();

// Expressions whose value the window reads back as text.
std::string WebSelectionTextScript();
std::string WebIsTextSelectionScript();
std::string WebSelectAllScript();
std::string WebClearSelectionScript();
// The first count characters of the page's text / its length.
std::string WebPageTextScript(int count);
std::string WebPageLengthScript();
// "start end" of the selection, empty without one.
std::string WebSelectionRangeScript();
// "start end" of the match nearest to from, empty without one.
std::string WebFindScript(const std::string& utf8Text, int from, bool forward, bool matchCase,
                          bool wholeWord);
// "1" when the range was selected and scrolled into view.
std::string WebSelectRangeScript(int start, int end);

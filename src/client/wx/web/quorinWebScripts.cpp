/*
 * Builds the JavaScript that reads, searches and selects a page's text; nothing is run here. The
 * helpers treat the page as one string, its text nodes joined in document order without scripts
 * and styles, and a position is an index into that string. The nodes are collected anew by each
 * script, so a range found by one fits another only while the page's text stays the same. Apart
 * from these, a hooks script reports context menus and a few keys to the program by messages.
 */
#include "client/wx/web/quorinWebScripts.h"

namespace {

// Defines window.__tolvane once per page: the page's text nodes and the
// conversions between a position in their text and a DOM point.
const char* const kHelpers = R"JS(
if (!window.__tolvane) {
  window.__tolvane = (function () {
    var skip = {SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEMPLATE: 1};
    function nodes() {
      var root = document.body || document.documentElement;
      if (!root) { return []; }
      var walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT, {
        acceptNode: function (n) {
          for (var p = n.parentNode; p; p = p.parentNode) {
            if (skip[p.nodeName]) { return NodeFilter.FILTER_REJECT; }
          }
          return NodeFilter.FILTER_ACCEPT;
        }
      });
      var list = [];
      for (var n = walker.nextNode(); n; n = walker.nextNode()) { list.push(n); }
      return list;
    }
    function text(list) {
      var parts = [];
      for (var i = 0; i < list.length; i++) { parts.push(list[i].nodeValue); }
      return parts.join('');
    }
    function position(list, container, offset) {
      var boundary = document.createRange();
      boundary.setStart(container, offset);
      boundary.collapse(true);
      var at = 0;
      for (var i = 0; i < list.length; i++) {
        var n = list[i], length = n.nodeValue.length;
        if (n === container) { return at + offset; }
        if (boundary.comparePoint(n, length) > 0) { return at; }
        at += length;
      }
      return at;
    }
    function point(list, at, atEnd) {
      var start = 0;
      for (var i = 0; i < list.length; i++) {
        var length = list[i].nodeValue.length;
        if (at < start + length || (atEnd && at === start + length) ||
            i === list.length - 1) {
          return {node: list[i], offset: Math.min(Math.max(at - start, 0), length)};
        }
        start += length;
      }
      return null;
    }
    function isWordChar(c) { return !!c && /[A-Za-z0-9_]/.test(c); }
    return {nodes: nodes, text: text, position: position, point: point, isWordChar: isWordChar};
  })();
}
)JS";

// The enclosing function keeps the body's variables out of the page's globals and makes its return
// statement legal. The body ends with a return, whose value becomes the script's answer; T gives
// it the helpers.
std::string WithHelpers(const std::string& body) {
    return std::string("(function () {") + kHelpers + "var T = window.__tolvane;" + body + "})()";
}

// A JavaScript string literal of UTF-8 text.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, the bytes of non-ASCII characters are negative and would pass the
        // test for control characters. As unsigned values they are 0x80 or more and are copied
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

// The hooks script spells this name out again as handlers.tolvane, so the two must be changed
// together.
const char* const kWebMessageHandler = "tolvane";

// The flag on window keeps a second run in the same page from adding the listeners twice. They
// listen in the capture phase, ahead of handlers on the element itself. The first matching kind
// wins, so an image inside a link is sent as kind 5 with the link's address. Ctrl+F is sent as
// "key 70 1 0" and Shift+F3 as "key 114 0 1": the code in decimal, then Ctrl, then Shift.
const std::string& WebPageHooksScript() {
    static const std::string script = R"JS(
(function () {
  if (window.__tolvaneHooks) { return; }
  window.__tolvaneHooks = true;
  function post(text) {
    var handlers = window.webkit && window.webkit.messageHandlers;
    if (handlers && handlers.tolvane) { handlers.tolvane.postMessage(text); }
  }
  document.addEventListener('contextmenu', function (e) {
    var target = e.target.nodeType === 1 ? e.target : e.target.parentElement;
    var link = target && target.closest ? target.closest('a[href]') : null;
    var selection = window.getSelection();
    var kind = 0;
    if (link) { kind = 5; }
    else if (target && (target.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(target.nodeName))) { kind = 2; }
    else if (selection && !selection.isCollapsed) { kind = 4; }
    else if (target && target.nodeName === 'IMG') { kind = 1; }
    else if (target && target.closest && target.closest('table')) { kind = 3; }
    e.preventDefault();
    post('menu ' + kind + ' ' + (link ? link.href : ''));
  }, true);
  document.addEventListener('keydown', function (e) {
    var key = 0;
    if (e.key === 'F3') { key = 0x72; }
    else if (e.ctrlKey && !e.altKey && (e.key === 'd' || e.key === 'D')) { key = 0x44; }
    else if (e.ctrlKey && !e.altKey && (e.key === 'f' || e.key === 'F')) { key = 0x46; }
    if (key) {
      e.preventDefault();
      post('key ' + key + ' ' + (e.ctrlKey ? 1 : 0) + ' ' + (e.shiftKey ? 1 : 0));
    }
  }, true);
})();
)JS";
    return script;
}

std::string WebSelectionTextScript() {
    return "(function () { var s = window.getSelection(); return s ? s.toString() : ''; })()";
}

// A mere caret counts as no selection. The answer is the string 1 or 0, which the caller compares
// as text.
std::string WebIsTextSelectionScript() {
    return "(function () { var s = window.getSelection();"
           " return s && s.type === 'Range' && !s.isCollapsed ? '1' : '0'; })()";
}

std::string WebSelectAllScript() {
    return "(function () { var s = window.getSelection(); var b = document.body;"
           " if (s && b) { s.selectAllChildren(b); } return '1'; })()";
}

std::string WebClearSelectionScript() {
    return "(function () { var s = window.getSelection(); if (s) { s.removeAllRanges(); }"
           " return '1'; })()";
}

// The cut counts UTF-16 units, so a character outside the basic plane uses two of them.
std::string WebPageTextScript(int count) {
    return WithHelpers("return T.text(T.nodes()).substr(0, " + std::to_string(count) + ");");
}

std::string WebPageLengthScript() {
    return WithHelpers("return String(T.text(T.nodes()).length);");
}

// With the text nodes "Hello" and " world", offset 2 in the second gives 5 + 2 = 7. A boundary
// that lies in an element instead takes the start of the first text node ending after it. A caret
// gives the same number twice, and no selection gives an empty answer.
std::string WebSelectionRangeScript() {
    return WithHelpers(
        "var s = window.getSelection(); if (!s || s.rangeCount === 0) { return ''; }"
        "var r = s.getRangeAt(0), list = T.nodes();"
        "return T.position(list, r.startContainer, r.startOffset) + ' ' +"
        " T.position(list, r.endContainer, r.endOffset);");
}

// Forward, a match may start at from or later; backward, it must end at from or earlier. There is
// no wrapping round, and an empty needle or no match gives an empty answer.
std::string WebFindScript(const std::string& utf8Text, int from, bool forward, bool matchCase,
                          bool wholeWord) {
    // In "cat concat cat", a whole-word search for "cat" forward from 3 meets 7, rejects it
    // because of the n before it, and answers "11 14". Backward from 11 it rejects 7 again and
    // answers "0 3". The tests for -1 are needed because lastIndexOf treats a negative start as 0:
    // a match reaching past from would be accepted, and a rejected match at 0 would be found again
    // without end. Word characters are ASCII only, so a kanji next to the match does not prevent
    // it.
    return WithHelpers("var needle = " + Quoted(utf8Text) + ", from = " + std::to_string(from) +
                       ", forward = " + (forward ? "true" : "false") +
                       ", matchCase = " + (matchCase ? "true" : "false") +
                       ", whole = " + (wholeWord ? "true" : "false") + ";" +
                       R"JS(
var page = T.text(T.nodes());
var hay = matchCase ? page : page.toLowerCase();
if (!matchCase) { needle = needle.toLowerCase(); }
if (!needle.length) { return ''; }
function isWhole(at) {
  return !whole || (!T.isWordChar(page.charAt(at - 1)) &&
                    !T.isWordChar(page.charAt(at + needle.length)));
}
var at = forward ? hay.indexOf(needle, from) : (from - needle.length < 0 ? -1 :
         hay.lastIndexOf(needle, from - needle.length));
while (at >= 0 && !isWhole(at)) {
  at = forward ? hay.indexOf(needle, at + 1) : (at === 0 ? -1 : hay.lastIndexOf(needle, at - 1));
}
return at < 0 ? '' : at + ' ' + (at + needle.length);
)JS");
}

// A position where two text nodes meet fits both. The start takes the beginning of the later node
// and the end takes the finish of the earlier one: with "Hello" and " world", the range 0 to 5
// ends inside the first node, and 5 to 11 starts in the second. Positions past the text are held
// to the end of the last node; a page without text nodes answers 0. The old selection is replaced,
// and the element where the range starts is scrolled to the middle.
std::string WebSelectRangeScript(int start, int end) {
    return WithHelpers("var list = T.nodes(), a = T.point(list, " + std::to_string(start) +
                       ", false), b = T.point(list, " + std::to_string(end) + ", true);" +
                       R"JS(
if (!a || !b) { return '0'; }
var range = document.createRange();
range.setStart(a.node, a.offset);
range.setEnd(b.node, b.offset);
var s = window.getSelection();
s.removeAllRanges();
s.addRange(range);
var element = a.node.parentElement;
if (element && element.scrollIntoView) { element.scrollIntoView({block: 'center'}); }
return s.rangeCount === 1 ? '1' : '0';
)JS");
}

// The command ids the user does not choose from a menu, a toolbar button or
// a key, each with the reason: the program sends them itself, or a window of
// its own (a pop-up, a drop-down, the tray icon) offers them.
#pragma once

#include <algorithm>
#include <iterator>

#include "client/seams/quorinCommandIds.h"

namespace commandlists {

struct Internal {
    int first;
    int last;
    const char* reason;
};

inline const Internal kInternal[] = {
    {kCmdOpenProcess, kCmdInsertProcess,
     "the open, save and insert steps the file commands and batch translation run"},
    {kCmdFileRunEndFirst, kCmdFileRunEndLast, "a batch file's end, posted to its window"},
    {kCmdTrsInitState, kCmdTrsClearState, "a run's state set up and cleared by the run"},
    {kCmdAnnotationDone, kCmdAnnotationDone, "the end of an annotation step"},
    {kCmdVerifyDone, kCmdVerifyDone, "the end of a reverse-translation step"},
    {kCmdEditEquivPos, kCmdEditEquivPos, "a click on a word, sent with its position"},
    {kCmdEditEquivSelect, kCmdEditEquivSelect, "a candidate of the target-word pop-up"},
    {kCmdEditEquivSelect2, kCmdEditEquivSelect2, "a candidate of the part-of-speech pop-up"},
    {kCmdEditUnlearnPopup, kCmdEditUnlearnPopup, "the target-word pop-up's unlearn"},
    {kCmdEditTermReplace, kCmdEditTermReplace, "the equivalents pane's terminology list"},
    {kCmdEditTermHighlight, kCmdEditTermHighlight, "the equivalents pane's terminology list"},
    {kCmdBrowserPreview, kCmdBrowserPreview, "the file command that 38029 runs"},
    {kCmdTmFindNext, kCmdTmFindNext, "find next (36005) in the focused memory pane"},
    {kCmdSearchEngines, kCmdWebKeywordCombo, "the web-search toolbar"},
    {kCmdWebVisitedPages, kCmdWebVisitedPages, "the web-search toolbar"},
    {kCmdWebFirst + 4, kCmdWebFirst + 4,
     "the text-size drop-down button; its sizes 36214-36218 are on the Web menu"},
    {kCmdTrayShowHide, kCmdTrayShowHide, "the tray icon's menu"},
    {kCmdProgressBar, kCmdProgressBar, "the status bar's progress control"},
    {kCmdToolCheckSelect, kCmdToolCheckReplace,
     "the English check's select and replace, sent to the view while it runs"},
};

inline bool IsInternal(int id) {
    return std::any_of(std::begin(kInternal), std::end(kInternal), [id](const Internal& entry) {
        return id >= entry.first && id <= entry.last;
    });
}

}  // namespace commandlists

// The editor pane the document views create: it owns one command factory of
// each family and routes its commands to them (QuorinEditRouteOf), refuses
// mouse and key input while its view runs a translation, turns mouse
// gestures into commands, decides its context menus, keeps the values the
// commands read back (last translation command, chosen equivalent and part
// of speech, the learning flag), bookmarks through the sentence store, and
// gives the translation-memory pane its text interface on sentence 1.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/modules/cmd/cmdFactory.h"
#include "client/modules/cmd/cmdFamily.h"
#include "client/modules/cmd/edit/cmdEquivState.h"
#include "client/modules/edit/pane/editNEdit.h"
#include "client/seams/quorinEditApi.h"

class CquorinView;
class CquorinViewEnvApi;

// A context menu to show: the menu resource (0 none) and the items that are
// disabled or removed.
struct DquorinContextMenu {
    int menu = 0;
    std::vector<int> disabled;
    std::vector<int> removed;
};

class CquorinEdit : public CeditNEdit, public CquorinEditApi {
  public:
    static constexpr int kMenuTextEJ = 700;
    static constexpr int kMenuTextJE = 701;
    static constexpr int kMenuOptionEJ = 818;
    static constexpr int kMenuOptionJE = 819;

    // direction: 0 English to Japanese, 1 Japanese to English.
    CquorinEdit(int direction, CquorinView* view, CquorinViewEnvApi* env);
    ~CquorinEdit() override;

    // CquorinEditApi
    CquorinChildFrameApi* GetParentChildFrame() const override { return frame_; }
    CeditNEditBase* GetEditCore() const override { return const_cast<CquorinEdit*>(this); }
    DcmdEquivPaneState* GetEquivPaneState() override { return &equiv_; }
    void SetParentChildFrame(CquorinChildFrameApi* frame) { frame_ = frame; }

    int GetDirection() const { return direction_; }
    CquorinView* GetView() const { return view_; }
    // The commands the pane performs itself through its factories; false
    // for an id that is not the pane's.
    bool OnCommand(int commandId);
    // Terminology look-up of the visible rows (mode 1: the whole pane),
    // when the document parameters have a terminology dictionary.
    void ShowTerms(int mode) override;
    // A translation runs for the pane's frame.
    bool IsTranslating();
    // The frame's document parameters have the terminology dictionary on.
    bool IsTermDisplayEnabled();
    // Gives the pane the focus and makes it the view's active pane.
    void ActivatePane();
    void OnTrsInitState();
    // A batch file's end (36153 / 36154), posted to the window.
    void OnFileRunEnd(int commandId);
    void OnTrsStop();

    int GetLastTrsCommand() const { return lastTrsCommand_; }
    int GetChosenEquiv() const { return equiv_.chosenEquiv; }
    void SetChosenEquiv(int index) { equiv_.chosenEquiv = index; }
    int GetChosenParts() const { return equiv_.chosenPos; }
    void SetChosenParts(int index) { equiv_.chosenPos = index; }
    int GetLearnFlag() const { return equiv_.learning; }
    void SetLearnFlag(int learn) { equiv_.learning = learn; }

    // Mouse and keys, after the view's busy gate: the pane's window hands
    // the mouse to these overrides as to any pane's.
    bool IsViewBusy() const;
    void OnLButtonDown(int x, int y, bool shift) override;
    void OnLButtonUp(int x, int y) override;
    void OnLButtonDblClk(int x, int y) override;
    void OnRButtonDown(int x, int y) override;
    // Shows the context menu of the point (ContextMenuAt) through the
    // window.
    void OnRButtonUp(int x, int y) override;
    void OnMouseMove(int x, int y, bool leftDown) override;
    void OnMouseWheel(int delta, bool ctrl, bool shift) override;
    // Ignored while busy; a horizontal scroll rings the bell as ever.
    void OnVScroll(int code, int thumb) override;
    // The wait cursor while the view translates.
    void OnSetCursor(bool overClient) override;
    bool TakesFocusOnPress() const override { return !IsViewBusy(); }
    bool TakesTyping() const override { return !IsViewBusy(); }
    // The menu to show for a right-button release (also the Applications
    // key at the caret); the pane is activated for a text-column menu.
    DquorinContextMenu ContextMenuAt(int x, int y);
    // False when the key is not passed on to the base (busy).
    bool OnPaneKeyDown(int key);
    void OnPaneChar(std::u32string_view text);
    // Escape's virtual key, the one key acted on while busy.
    static constexpr int kKeyEscape = 0x1B;

    // Bookmarks.
    void MarkSelection(int set) override;
    void MarkSentences(int first, int last, int set) override;
    // 36229-36236 give 0-7, other ids -1.
    int GetBookmarkIndex(int commandId) override;
    int OnBookmarkSlot(int index) override;
    bool EditBookmarkCategories() override;
    std::vector<std::string> CategoryMenuItems() const;

    // The text the translation memory searches from: with a selection
    // inside one side of one sentence that side's text and the selected
    // range; without a selection the caret side's text and the word at the
    // caret; a selection over sentences or sides gives no text and 0, 0.
    void GetCurTextAndSel(std::string* text, int* start, int* end);

    // The visible text of a side of a sentence.
    std::string VisibleText(int sentence, nstore::Side side);

    // The translation-memory pane's interface on sentence 1.
    std::string GetFirstSentText(nstore::Side side);
    void SetFirstSentText(const std::string& text, nstore::Side side);
    void SetFirstSentPair(const std::string& source, const std::string& translation);
    void RemoveFirstSentence();
    int ImportTm(const char* path, int flags);
    int ExportTm(const char* path);

    // Puts another factory in place of the family's own.
    void ReplaceFactory(EcmdFamily family, std::unique_ptr<CcmdFactory> factory);
    CcmdFactory* Factory(EcmdFamily family) const;

  private:
    // The pointer rests over text with no button held: with the "MouseOver"
    // setting the equivalents at that position are shown.
    void OnPaneMouseHover(int x, int y, bool buttonDown);
    // After the option-translation menu: the caret goes to the clicked
    // sentence so that the chosen option applies to it.
    void AfterOptionMenu(int x, int y);
    bool PassGuard(int guard);
    void RunAfter(unsigned after);
    // A press in a pane that led: on a range of the word highlighted with
    // its equivalents it lists them in the equivalents pane (true: the press
    // is done); elsewhere it clears their lists.
    bool PressOnEquivalents(const Hit& hit);
    // The equivalents of the word at the caret to the equivalents pane, after
    // a click has placed the caret or selected the word: what the engine
    // cannot tell goes to the status line.
    void ListEquivalentsAfterClick();
    void ShowBookmarkRefusal(int reason) const;
    // A slot past the document's categories: which one, and where to add it.
    void ShowMissingSlotCategory(int index) const;
    // The phrases under a press: one line in the status, or with Ctrl a
    // list of at most ten, innermost last.
    void ReportPhrasesAt(const nstore::Position& at, bool ctrl);
    std::string PhraseKindName(int kind) const;
    // Sentence 1's side replaced by the text (an InsertDocument format).
    void ReplaceFirstSentSide(const std::string& text, nstore::Side side, int format);
    CmsgApi* Messages() const;

    std::array<std::unique_ptr<CcmdFactory>, 9> factories_;
    int lastTrsCommand_ = -1;
    // The chosen equivalent and part of speech and the learning flag, which
    // the equivalents commands read and write.
    DcmdEquivPaneState equiv_{-1, -1, 1, 0};
    bool composing_ = false;
    int direction_;
    CquorinView* view_;
    CquorinViewEnvApi* env_;
    CquorinChildFrameApi* frame_ = nullptr;
};

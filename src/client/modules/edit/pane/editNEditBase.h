// One sentence-pair editor pane, free of any toolkit: it turns the window's
// events (paint, scroll, wheel, mouse, keys, characters, focus, timer) into
// display and store operations, keeps the pane layout by the store's display
// mode, links the upper and lower pane of a view so that changes made in the
// leading pane reach its partner, and offers the rest of the program the
// stable operations on caret, selection, scrolling and repainting. Its
// window (edit/wx) owns it and forwards to it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/modules/data/appParam/dataSettingsPaneApi.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "client/modules/edit/display/editNDispPair.h"
#include "client/modules/edit/paint/editNPainter.h"
#include "client/modules/edit/pane/editNFindState.h"

class CdataNBase;
struct NEngineTranslation;
class CeditNPaneHost;
class CeditNViewApi;
class CmtBridgeBase;

class CeditNEditBase : public CdataNPaneApi, public CdataSettingsPaneApi {
  public:
    static constexpr int kUpperPane = 0x400;
    static constexpr int kLowerPane = 0x800;
    static constexpr int kEnglishToJapanese = 0x100;
    static constexpr int kSuspended = 0x10;

    CeditNEditBase();
    ~CeditNEditBase() override;
    CeditNEditBase(const CeditNEditBase&) = delete;
    CeditNEditBase& operator=(const CeditNEditBase&) = delete;

    // -1 without a view or host; a negative result of the store's, the
    // painter's or the display's initialisation as it is. Without a shared
    // store the pane makes and owns one.
    short Create(CeditNViewApi* view, CeditNPaneHost* host, int kind, CdataNBase* shared,
                 int margin, const char* systemFolder, const char* workFolder);
    // False until Create succeeded: the window's events wait for it.
    bool IsReady() const { return display_ != nullptr; }
    void SetPartner(CeditNEditBase* partner) { partner_ = partner; }
    CeditNEditBase* GetPartner() const { return partner_; }
    void SetLead(int lead) { lead_ = static_cast<int16_t>(lead); }
    bool IsLead() const { return lead_ == 1; }
    bool IsEnglishToJapanese() const { return (kind_ & kEnglishToJapanese) != 0; }
    int GetKind() const { return kind_; }
    int GetMargin() const { return margin_; }
    int GetClientWidth() const { return clientWidth_; }
    int GetClientHeight() const { return clientHeight_; }
    int GetVisibleRowCount() const { return visibleRows_; }
    CdataNBase* GetStore() const { return store_; }
    CeditNPainter* GetPainter() { return &painter_; }
    CeditNDispPair* GetDisplay() const { return display_.get(); }
    CeditNPaneHost* GetHost() const { return host_; }
    // Hidden by the store's display mode: neither painted nor laid out.
    bool IsHidden() const;

    // Layout.
    void SetPaneRect(int x, int y, int width, int height, int move);
    void UpdatePaneLayout(int move);
    void SetUpperHeight(int height);
    // The height of the boundary bar the view draws between the panes.
    void SetBarThickness(int thickness) { barThickness_ = thickness; }
    int GetBarThickness() const { return barThickness_; }
    // The rectangle UpdatePaneLayout computed.
    struct PaneRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    PaneRect GetPaneRect() const;
    void RecalcLayout();

    // Caret, selection and text.
    nstore::Position Caret() override;
    nstore::Selection GetSelection() override;
    int GetSelectionKind() override;
    int GetSelectionType();
    // The selection's kind (0 none) and the sentences it runs over, numbered
    // as `mode` says.
    struct SentRange {
        int kind = 0;
        int first = 0;
        int last = 0;
    };
    SentRange GetSelSentRange(nstore::ListMode mode);
    void SetSelection(const nstore::Position& start, const nstore::Position& end,
                      int caretPlacement);
    void SelectSentences(int first, int last, int repaint);
    // Selects one side of every sentence, or both sides without one.
    void SelectAll(std::optional<nstore::Side> side);
    void ExtendSelectionToCaret(int repaint);
    void ClearSelection(int repaint) override;
    void ClearPairSelection(int repaint) override;
    void ResetCaretAndSelection() override;
    const char* GetSentText(int sentence, int side) override;
    // The selected text on `side`, or on the caret's side without one.
    int GetSelectedText(char* buffer, int capacity, std::optional<nstore::Side> side);
    // What lies under a point: the display's answer (its zone in the low
    // byte; 1 on a character, 0 past the end of a line's text) and the place
    // there, a character hit past its middle counted before the caret.
    struct Hit {
        int code = 0;
        nstore::Position at;
    };
    Hit HitTest(int x, int y);
    int PosToPoint(const nstore::Position& at, int* x, int* y);
    void SetPhraseSelection(int sentence, const NPhraseSel& record, int index, int which);
    // The phrase selection `which` (0 first, 1 second) and its sentence;
    // none while it has no range.
    struct PhraseSelection {
        int sentence = 0;
        NPhraseSel record;
    };
    std::optional<PhraseSelection> GetPhraseSelection(int which) const;
    bool HasPhraseSelection(int which) const;
    // The start of the range of the phrase selection `which` that holds
    // `at`; none when no range of it does.
    std::optional<int> PhraseSelectionStartAt(const nstore::Position& at, int which) const;
    // The sentence a sentence-range selection grows from.
    void SetSelectionAnchor(int sentence);
    int GetCaretSentence() const;

    // Scrolling and repainting.
    int EnsureCaretVisible() override;
    void ScrollToSentence(int sentence);
    // x of the source column.
    int GetSourceLeft() const;
    // Forgets the side the input method was last switched for (the child
    // frame calls it on activation).
    void ResetImeSide();
    // Repaints the mark column.
    void RedrawMarks(int repaint);
    int GetTopSentence() const;
    void BeginUpdate() override;
    void EndUpdate() override;
    // A translation run changes one sentence after another: while deferred,
    // this pane and its partner neither paint nor scroll for the changes,
    // and ShowDeferred brings the caret into view and paints both once.
    bool IsPaintingDeferred() const { return (kind_ & kSuspended) != 0; }
    void DeferPainting(bool defer);
    void ShowDeferred();
    void RedrawRows(int mode, int first, int last, int reason) override;
    void RedrawSentence(int sentence, int offset, int side, int flag) override;
    // Repaints on this pane only (the display's own repaints use it).
    void PaintRows(int mode, int first, int last, int reason);
    void PaintRowsOfSentences(int first, int last, int reason);
    void RedrawSentenceRows(int sentence);
    void SetHighlightSent(int sentence);
    void ClearHighlightSent(int repaint) override;
    int GetHighlightSent() const { return highlight_; }
    void ResetColors() override;
    int GetColorSlot(uint16_t attributeCode) override;

    // What the store and the settings object ask.
    nstore::ListMode GetSentMode() override {
        return (kind_ & 0x0F) == 0 ? nstore::ListMode::kSentences : nstore::ListMode::kElements;
    }
    void SetDocModified() override;
    void ClearDocModified() override;
    void ClearTermHighlight() override;
    void SetFocus() override {}
    CdataSettingsPaneApi* GetPartnerPane() override { return partner_; }
    int GetPaneKind() const override { return lead_ == 1 ? 1 : 0; }
    int GetPaneState() const override { return kind_; }
    void SetFonts(const LOGFONT& japanese, const LOGFONT& european) override;
    CeditNColorTable& GetColorTable() override;
    void SetDisplaySwitches(const int switches[5]) override;

    // Phrases at the caret or over the selection.
    int IsPhraseCommandEnabled(int add);
    // Number of phrases covering the caret; kind of the innermost one.
    int GetPhraseKindAtCaret(int* kind);
    int AddPhrase(int kind);
    int SetPhraseKind(int kind);
    int RemovePhrase();

    // Store forwarders with the pane's numbering mode.
    int GetSentCount() const;
    int GetPhraseClass(int sentence, nstore::Side side);
    int GetPhraseList(int sentence, nstore::Side side, int16_t* out, int capacity);
    int SplitLongSentence(int sentence, int limit);
    int SetSentenceText(int sentence, nstore::Side side, const char* text);
    // Empties one side; the pair is translated when only the source was
    // emptied and untranslated when the translation was.
    int ClearSentenceText(int sentence, nstore::Side side);
    int SetSentenceLevel(int sentence, int32_t offset);
    int GetSentenceFlags(int sentence);
    int SetSentenceFlags(int sentence, uint16_t flags);
    int SetSentenceOption(int sentence, uint16_t code);

    // Sentence checks and engine results the translation run stores.
    // Rebuilds the sentence's tag phrases; negative when its tags are broken.
    int CheckTags(int sentence);
    // The text sent to the engine (visible bytes, blanks as spaces) and its
    // length; 0 or less when there is nothing to translate.
    int GetEngineSource(int sentence, char* buffer, int capacity);
    // Stores the engine's information bytes with the source and translation
    // phrase tables (count first); length 0 without tables drops the
    // sentence's stored result.
    int SetTranslateInfo(int sentence, int length, const void* info, const int16_t* sourcePhrases,
                         const int16_t* translationPhrases);
    // Colours the sentence's word links from the information bytes, or by
    // the translation's origin without them, and repaints the sentence.
    int UpdatePhrases(int sentence, const void* info, int length, const int16_t* positions);
    // Stores an engine translation in one edit (CdataNBase::StoreTranslation)
    // and repaints the sentence.
    int StoreTranslation(int sentence, const NEngineTranslation& translation);

    // Terminology display. While the lock count is above 0 no update runs
    // and none is posted; the linked forms count on the partner too. An
    // update asked for meanwhile (the caret moved to another sentence) is
    // posted when the last lock goes, so the terms follow the caret.
    void LockTermUpdate() { ++termLock_; }
    void UnlockTermUpdate();
    void LockTermUpdateLinked();
    void UnlockTermUpdateLinked();
    bool IsTermUpdateLocked() const { return termLock_ > 0; }
    // Renews the terminology marks of the store's active pane: cleared when
    // live update is off, shown again (ShowTerms (0)) when it is on.
    void OnTermUpdate();
    // Looks the caret sentence's terms up and shows them (mode 1: asked by
    // the user). The bilingual pane does it through its edit commands; the
    // base pane has no terminology of its own.
    virtual void ShowTerms(int mode);

    // kSideBreak splits the caret's sentence at the caret: the caret side's
    // text from there on goes to a new sentence after it, with nothing on
    // the other side; kSideJoinAbove / kSideJoinBelow join the caret's
    // sentence with the one above, or the one below with it, both sides.
    // Every other sentence keeps both its sides; each is one undo step. 0
    // when done; -1 (with the alert sound when there is nothing above the
    // first or below the last sentence to join) otherwise.
    static constexpr int kSideBreak = 1;
    static constexpr int kSideJoinAbove = 2;
    static constexpr int kSideJoinBelow = 3;
    int EditSide(int operation);

    // Bookmarks: the bilingual pane marks through the bookmark manager; the
    // base pane has no bookmarks (no marks, index 0).
    virtual void MarkSentences(int first, int last, int set);
    virtual void MarkSelection(int set);
    virtual int GetBookmarkIndex(int commandId);
    // Sets or clears bookmark slot `index` (0-7) on the caret's sentence;
    // 0 when done, -1 when nothing changed.
    virtual int OnBookmarkSlot(int index);
    // The bookmark-category editor on the pane's store; true when it ended
    // with OK (everything is repainted in the new categories' colours).
    virtual bool EditBookmarkCategories();
    // From the selection (or the caret's sentence) to the next (direction 1)
    // or previous (0) sentence with the current category's mark, which
    // becomes the top row with the caret at its start; -1 when there is
    // none.
    int GotoBookmark(int direction);
    // Scrolls the sentence into view and puts the caret at its start.
    void ShowSentence(int sentence);

    // Terminology and status.
    void PostTermUpdate();
    void UpdateStatusIfActive();
    void LockStatusUpdate(int delta) { statusLock_ += delta; }
    int ShowProgress(const std::string& title, const std::string& text, int range, int position);

    // Find, replace, the sentence jump and unknown words
    // (editNEditBaseFind.cpp, editNEditBaseUnknownWord.cpp). FindNext answers
    // the match length, 2 after a replacement, 0 when nothing was found and
    // -1 when refused.
    NFindState& GetFindState() { return find_; }
    int FindNext(int flags, const char* text, const char* replacement, int showMessages);
    // replaced (when given) says whether the selection was replaced.
    int ReplaceNext(int flags, const char* text, const char* replacement, int showMessages,
                    int* replaced = nullptr);
    // The number of replacements made.
    int ReplaceAll(int flags, const char* replacement);
    int SelectionMatchesSearch(int flags, const std::vector<std::string>& strings,
                               std::string* matched);
    void GetFindText(std::string* text);
    void GotoMarkedSentence();
    // Moves `at`, a place in a source, to the next word the engine does not
    // know: 1 found (selected, `at` past it), 0 none up to the last
    // sentence, -1 the engine failed.
    int FindUnknownWord(CmtBridgeBase* engine, nstore::Position* at, std::string* dictText,
                        int continueSearch);
    void EndUnknownWordSearch();
    // Where the unknown-word search of the dialog starts; none when it
    // cannot start (a sentence range, or the caret on the translation).
    std::optional<nstore::Position> GetUnknownWordStart();

    // Window events.
    void OnPaint();
    // The pane has no horizontal scrolling: the bell rings.
    void OnHScroll();
    void OnSetFocus();
    void OnKillFocus();
    // The scroll bar and the mouse, as the pane's window hands them on. A
    // pane of a document view overrides them to refuse input while its view
    // translates and to turn gestures into commands and context menus.
    // code: 0 line up, 1 line down, 2 page up, 3 page down, 4 thumb, 6 top,
    // 7 bottom.
    virtual void OnVScroll(int code, int thumb);
    virtual void OnMouseWheel(int delta, bool ctrl, bool shift);
    virtual void OnSetCursor(bool overClient);
    virtual void OnLButtonDown(int x, int y, bool shift);
    virtual void OnLButtonUp(int x, int y);
    // The plain pane does nothing on a right press.
    virtual void OnRButtonDown(int x, int y);
    virtual void OnRButtonUp(int x, int y);
    virtual void OnLButtonDblClk(int x, int y);
    virtual void OnMouseMove(int x, int y, bool leftDown);
    // Whether a press may take the keyboard focus to the pane.
    virtual bool TakesFocusOnPress() const { return true; }
    // Whether text typed or committed by the input method goes in now.
    virtual bool TakesTyping() const { return true; }
    void OnTimer();
    // Virtual keys mapped to key commands (nkey); false for other keys.
    void OnKeyCommand(int command, bool ctrl, bool shift);
    // Text typed or committed by the input method, as its characters: each
    // goes in as its Shift-JIS character; one that has none is left out and
    // the bell rings, as it does for all of it while the pane takes no
    // typing.
    void OnTyped(std::u32string_view text);
    bool IsAutoScrolling() const { return timerRunning_; }
    void Bell() const;

  private:
    void PlaceCaret(const nstore::Position& at, nstore::ListMode mode, Anchor anchor) override;
    // A text selection inside one sentence and one side.
    bool GetTextSelection(nstore::Position* start, nstore::Position* end);
    void InsertByte(unsigned char byte);
    void StopAutoScroll();
    void Drag();

    CeditNViewApi* view_ = nullptr;
    CeditNPaneHost* host_ = nullptr;
    CdataNBase* store_ = nullptr;
    std::unique_ptr<CdataNBase> ownedStore_;
    CeditNPainter painter_;
    std::unique_ptr<CeditNDispPair> display_;
    int16_t lead_ = 0;
    int kind_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int visibleRows_ = 0;
    int margin_ = 2;
    int highlight_ = 0;
    CeditNEditBase* partner_ = nullptr;
    int upperHeight_ = 10000;
    int barThickness_ = 0;
    int rect_[4] = {0, 0, 0, 0};
    bool timerRunning_ = false;
    int lastX_ = -1;
    int lastY_ = -1;
    int termLock_ = 0;
    bool termUpdateHeld_ = false;
    int statusLock_ = 0;
    // The panes always take half the internal leading off their lines.
    static constexpr int kCondenseLines = 1;
    // A lead byte typed on its own waits here for its trail byte, so that
    // the whole character becomes one edit.
    int paintDepth_ = 0;
    NFindState find_;
};

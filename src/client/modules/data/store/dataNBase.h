// The sentence store of one open document: every sentence pair with its
// status, option code, memo, attribute words, phrase tables, engine result
// and bookmark marks. Sentences live in the main sentence list; the one being
// edited lives in the working copy, which is committed before another
// sentence is loaded. The store tells its editor pane what to repaint.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/modules/data/appParam/dataAppParamRecords.h"
#include "client/modules/data/appParam/editNColorTable.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/data/store/dataNClip.h"
#include "client/modules/data/store/dataNListMode.h"
#include "client/modules/data/store/dataNPosition.h"
#include "client/modules/data/store/dataNSent.h"
#include "client/modules/data/store/dataNSentList.h"
#include "client/modules/data/store/dataNWio.h"

class CdataNPaneApi;
class CdataNIo;
class CdataNIoApi;
class CdataAppParam;
class CmsgApi;

// A bookmark category: its name and colour (red in the low byte).
using BOOKMARK_CATEGORY = DdataBookmarkCategory;

// An engine translation of one sentence as a translation run stores it: the
// text, the engine's result record (infoLength bytes, none for 0), the
// phrase tables of both sides (count first), the status and option code.
struct NEngineTranslation {
    const char* text = nullptr;
    const void* info = nullptr;
    int infoLength = 0;
    const int16_t* sourcePhrases = nullptr;
    const int16_t* translationPhrases = nullptr;
    uint16_t status = 0;
    uint16_t optionCode = 0;
};

class CdataNBase {
  public:
    CdataNBase();
    virtual ~CdataNBase();
    CdataNBase(const CdataNBase&) = delete;
    CdataNBase& operator=(const CdataNBase&) = delete;

    // Lifecycle.
    short Init(CdataNPaneApi* pane, uint16_t flags, const char* systemFolder,
               const char* workFolder, int number);
    short CreateSentLists();
    void DeleteSentLists();
    short ClearAll(int repaint, int resetColours);
    // Init makes the store's own import/export object; another one can be
    // attached in its place.
    void AttachIo(CdataNIoApi* io) { io_ = io; }
    // The store's own import/export object (null before Init): the pane's
    // file loads and writes go through it.
    CdataNIo* GetIo() const { return ownIo_.get(); }
    // Messages go to the given service; without one, to the program's
    // display (CmsgApi::SetProgramDisplay).
    void SetMsgApi(CmsgApi* msg);
    CmsgApi* GetMsgApi() const { return msg_; }
    void ShowMessage(unsigned style, unsigned id) const;
    void ShowMessage(unsigned style, unsigned id, int argument) const;
    void ShowText(unsigned style, const std::string& text) const;
    void SetClipboard(plat::Clipboard* clipboard) { clip_.SetClipboard(clipboard); }
    CdataNClip& GetClip() { return clip_; }
    CeditNColorTable& GetColorTable() { return colours_; }

    CdataNPaneApi* GetPane() const { return pane_; }
    // The pane that had the focus last; the store notifies it.
    void SetPane(CdataNPaneApi* pane) { pane_ = pane; }
    bool IsEnglishToJapanese() const { return (flags_ & 0x0100) != 0; }
    CdataNWio* GetWorkFile() { return workFile_.get(); }
    static constexpr int kMaxEngineResult = 64000;
    CdataNSentList* GetList() { return list_.get(); }
    CdataNSent* GetCurrent() { return current_.get(); }

    // Counts and addresses.
    int GetElementCount() const;
    int GetSentCount() const;
    int SentNoToIndex(int number);
    int IndexToSentNo(int index, int* isSentence);
    bool IsEmpty();

    // Current sentence.
    bool IsCurrentSent(int address, nstore::ListMode mode);
    short CommitCurrent();
    // The caret's sentence is an address in `mode`; the working copy keeps
    // the caret's offset and side.
    short LoadSent(const nstore::Position& caret, nstore::ListMode mode);
    short BeginEdit(const nstore::Position& caret, nstore::ListMode mode, int resetUndo);
    void SetModified();
    void ResetModified();
    bool IsModified() const { return modified_ != 0; }
    // Goes up with every change: whoever keeps a copy of the document
    // compares it with the count the copy was taken at.
    uint32_t GetChangeCount() const { return changeCount_; }

    // Reading.
    int GetStatus(int address, nstore::ListMode mode);
    int GetOptionCode(int address, nstore::ListMode mode);
    const char* GetMemo(int address, nstore::ListMode mode);
    uint64_t GetMarks(int address, nstore::ListMode mode);
    int32_t GetBlobOffset(int address, nstore::ListMode mode);
    bool IsTranslated(int address, nstore::ListMode mode);
    int GetLockState(int address, nstore::ListMode mode);
    const char* GetText(int address, nstore::Side side, nstore::ListMode mode);
    // Words derived from a side's text stay valid until the next GetAttrs
    // of that side; stored ones until the store changes.
    const uint16_t* GetAttrs(int address, nstore::Side side, nstore::ListMode mode);
    const int16_t* GetPhrases(int address, nstore::Side side, nstore::ListMode mode);
    int GetTextLength(int address, nstore::Side side, nstore::ListMode mode);
    // Text, attribute words, length and phrases of side 0 or 1 with one
    // look-up; empty for an address that names no element.
    NSideView GetSideView(int address, nstore::Side side, nstore::ListMode mode);
    // The characters of a side, counted as `count` says; with lineBreaksDouble
    // 1 a line break counts two. 0 when there is no such side.
    int GetVisibleLength(int address, nstore::Side side, nstore::ListMode mode,
                         nstore::CharCount count, int lineBreaksDouble);
    // The character at `position` of a side, counted as `count` says: its
    // byte and attribute word; answers the position, or the characters
    // counted when the side is shorter, -1 when there is no such side.
    int GetVisibleChar(int address, int position, nstore::Side side, char* ch, uint16_t* attribute,
                       nstore::ListMode mode, nstore::CharCount count);
    // The double-byte character whose second byte stands at `position`;
    // 0 when there is none.
    uint16_t GetDbcsCharAt(int address, int position, nstore::Side side, nstore::ListMode mode,
                           nstore::CharCount count);
    int GetVisibleText(int address, nstore::Side side, char* buffer, int capacity,
                       nstore::ListMode mode);
    int GetTranslatableText(int address, char* buffer, int capacity, nstore::ListMode mode);
    // The engine text of a sentence's source without loading it for editing:
    // the document stays unmodified. Its visible characters, -1 when the
    // sentence does not exist.
    int ReadTranslatableText(int address, nstore::ListMode mode, std::string* text);
    int CharToByte(int address, nstore::Side side, int position, nstore::ListMode mode, int type);
    // The bound of the word at `position` (backwards when direction has
    // 0x8000), positions counted as `count` says.
    int FindWordBound(int address, nstore::Side side, int position, int direction,
                      nstore::ListMode mode, nstore::CharCount count, int quoteStop,
                      int skipToWord);
    int FindWordBoundQuoted(int address, nstore::Side side, int position, int direction,
                            nstore::ListMode mode, nstore::CharCount count);
    int ByteToChar(int address, nstore::Side side, int byte, nstore::ListMode mode);
    // The side a reader of the sentence sees: its translation once it is
    // translated, else its source.
    nstore::Side ShownSide(int address, nstore::ListMode mode);

    // Writing fields.
    short SetStatus(int address, uint16_t status, nstore::ListMode mode, int notify);
    short SetOptionCode(int address, uint16_t code, nstore::ListMode mode, int notify);
    short SetTranslated(int address, int translated, nstore::ListMode mode, int resetUndo);
    short SetLockState(int address, int kind, nstore::ListMode mode, int resetUndo);
    short SetLockRange(int first, int last, int kind, nstore::ListMode mode);
    short SetBlobOffset(int address, int32_t offset, nstore::ListMode mode, int resetUndo);
    short SetMemo(int address, const char* memo, nstore::ListMode mode, int resetUndo);
    short SetText(int address, nstore::Side side, const char* text, nstore::ListMode mode,
                  int rebuild, int notify);
    short SetTextTranslated(int address, nstore::Side side, const char* text, nstore::ListMode mode,
                            int notify);
    short SetAttrs(int address, nstore::Side side, const uint16_t* words, nstore::ListMode mode,
                   int resetUndo);

    // Character editing at `at`: its sentence is an address in `mode`, the
    // edit stands at its offset (a caret's trail is the pane's to resolve).
    short InsertChar(const nstore::Position& at, unsigned char byte, uint16_t attribute,
                     nstore::ListMode mode);
    short DeleteChar(const nstore::Position& at, nstore::ListMode mode);
    short InsertText(const nstore::Position& at, const char* text, int length,
                     nstore::ListMode mode, int notify);
    short InsertTextWithAttrs(const nstore::Position& at, const char* text, const uint16_t* words,
                              int length, nstore::ListMode mode, int notify);
    short DeleteChars(const nstore::Position& at, int count, nstore::ListMode mode, int notify);
    short ReplaceChars(const nstore::Position& at, int count, const char* text, int length,
                       nstore::ListMode mode, int resetUndo);
    short OverwriteDbcsChar(const nstore::Position& at, nstore::ListMode mode, uint16_t code,
                            int resetUndo);

    // Elements.
    short InsertSent(int address, const char* source, const char* translation, uint16_t status,
                     uint16_t optionCode, nstore::ListMode mode, const char* memo, int rebuild,
                     uint64_t marks);
    short DeleteSent(int address, nstore::ListMode mode);
    short SplitSent(int index, int bytePosition, nstore::Side side, int addSeparator);
    short SplitAtWidth(int address, int limit, nstore::ListMode mode);
    short JoinRange(int first, int last);
    short SetDisplayMode(int mode);
    // 1 upper pane only, 2 both panes, 3 lower pane only.
    int GetDisplayMode() const { return displayMode_; }

    // Undo.
    int GetUndoType() const;
    void ClearUndo();
    short CopyToList(int first, int last, CdataNSentList* list);
    short InsertFromList(int after, CdataNSentList* list);
    // Takes over every element of other when this store holds none; other is
    // left empty and nothing is copied. -1 when a store is not set up, this
    // one holds elements or the two hold different kinds of lists.
    short TakeElementsOf(CdataNBase& other);
    // Deletes from `start` to `end` in document order: within one side of
    // one sentence the characters between the offsets, across sentences on
    // one side that side of each, across sides the sentences whole.
    short DeleteRange(const nstore::Position& start, const nstore::Position& end,
                      nstore::ListMode mode);
    short InsertDocument(const nstore::Position& at, const char* text, int length, int format,
                         nstore::ListMode mode, int segmentOption);
    short JoinSent(int address, nstore::Side side, nstore::ListMode mode);
    // Makes `change`, a run of edits that each forget the undo record, one
    // step Undo takes back: the elements of sentences `first` to `last` are
    // kept as they are before it, the change may replace them by any number
    // of elements and leaves the later ones as they are, and Undo puts them
    // back (text, attributes, phrases, status, engine record and marks) with
    // the caret where it was (its sentence a sentence number); Redo makes the change
    // again. A change that fails leaves the elements as they were. The
    // change's code, or the store's when the elements cannot be kept.
    short ChangeAsOneStep(int first, int last, const nstore::Position& caret,
                          const std::function<short()>& change);
    // Splits sentence `at.sentence` at visible offset `at.offset` of its side
    // as one undo step: the text from there on goes to a new sentence
    // after it, which has nothing on the other side; every other sentence
    // keeps both its sides (SplitSent).
    short SplitSentence(const nstore::Position& at);
    short Undo();
    // Puts back what the last undo took back, until the document is edited
    // again; the redone change can itself be undone.
    bool CanRedo() const;
    short Redo();

    // Find.
    int Find(int* address, int* position, nstore::Side side, nstore::ListMode mode,
             const char* text, int flags);
    int MatchRegExp(const char* pattern, const char* text, int flags);

    // Engine results.
    short StoreEngineResult(int address, nstore::ListMode mode, int length, const void* data,
                            const int16_t* sourcePositions, const int16_t* translationPositions,
                            int colour);
    // Each phrase table is read only within its own capacity (entries); a
    // table that does not fit is left with count 0 and the read fails (-1).
    int32_t GetEngineResult(int address, nstore::ListMode mode, int32_t* length, void* buffer,
                            int32_t capacity, int16_t* sourcePositions, int sourceCapacity,
                            int16_t* translationPositions, int translationCapacity);
    short ApplyWordLinks(int address, nstore::ListMode mode, const void* data, int length,
                         const int16_t* positions);
    // Stores an engine translation in one edit of the sentence, leaving it
    // as setting its text, word links, engine result, status and option
    // code in turn does; not undoable (the undo record is cleared). The
    // result record is left unflushed (FlushEngineRecords). 0, -1 for bad
    // arguments or a failed edit, or the work file's code when the record
    // could not be written: the sentence then keeps its translation and
    // has no record.
    short StoreTranslation(int address, nstore::ListMode mode,
                           const NEngineTranslation& translation);
    // Writes the records StoreTranslation left unflushed: 0, or -2004 when
    // they (any since the last successful flush) could not be written.
    short FlushEngineRecords();

    // Phrases.
    static int16_t PhraseCodeToKind(int code, int direction, int16_t kindWord);
    static int16_t PhraseKindToCode(int kind, int direction);
    // The user's phrases are the source's: adding, changing or releasing
    // one on the translation side is refused with a message (40107), so
    // that no phrase of the source table ever carries a translation's
    // positions.
    short AddPhrase(int sentence, int startChar, int endChar, nstore::Side side,
                    nstore::ListMode mode, int kind, int noSnap, int resetUndo, int clearSelection);
    // The phrase at `at` (a caret's place) changes its kind, or is released.
    short SetPhraseKind(const nstore::Position& at, nstore::ListMode mode, int kind, int resetUndo);
    short RemovePhrase(const nstore::Position& at, nstore::ListMode mode, int resetUndo);
    short AddPhraseAt(int sentence, int startByte, int endByte, nstore::ListMode mode, int kind,
                      int resetUndo);
    short AddTagPhrase(int sentence, int startByte, int endByte, int value, int value2,
                       nstore::ListMode mode, int kind, int resetUndo);
    short RemoveTagPhrases(int sentence, nstore::ListMode mode, int notify, int clearTranslated);
    // The translation's own tag phrases (CdataNSent::SetTranslationTags).
    short SetTranslationTags(int sentence, nstore::ListMode mode, const int16_t* table);
    short RebuildTagPhrases(int sentence, nstore::ListMode mode);
    short ClearPhrases(int sentence, nstore::Side side, nstore::ListMode mode, int resetUndo);
    short MapEnginePhrases(int sentence, nstore::ListMode mode, const int16_t* positions,
                           int resetUndo);
    int GetPhraseClass(int sentence, nstore::Side side, nstore::ListMode mode);
    // out: count, then (kind, start, end) per entry; -1 when capacity is short.
    int GetPhrasePositions(int sentence, nstore::Side side, nstore::ListMode mode, int16_t* out,
                           int capacity);
    int GetPhrasesAt(int sentence, int position, nstore::Side side, nstore::ListMode mode,
                     int16_t* kinds, int16_t* indexes, int capacity);
    int IsPhraseOpenAt(int sentence, int position, nstore::Side side, nstore::ListMode mode);

    // Bookmarks.
    void LoadCategories(CdataAppParam& app);
    void SetCategories(const std::vector<BOOKMARK_CATEGORY>& categories);
    const std::vector<BOOKMARK_CATEGORY>& GetCategories() const { return categories_; }
    void GetCategoryNames(std::vector<std::string>& names) const;
    std::string GetCategoryText() const;
    uint32_t GetCurrentCategoryColor() const;
    uint32_t GetCurrentCategory() const { return currentCategory_; }
    int SelectCategory(int index);
    // A line break in a name, which the document file cannot hold, becomes
    // a blank here and in RemapCategories.
    int AddCategory(const char* name, uint32_t colour);
    int DeleteCategory(int index);
    // Replaces the categories at once: category k takes the marks of the
    // former category sources[k], or none for -1; the marks of a former
    // category no entry names are dropped. The current index is left to the
    // caller. 1 on success, 0 for an empty or too long list or sources that
    // do not match it.
    int RemapCategories(const std::vector<BOOKMARK_CATEGORY>& categories,
                        const std::vector<int>& sources);
    int HasCurrentMark(int address, nstore::ListMode mode);
    short SetMark(int address, int set, nstore::ListMode mode, int resetUndo);
    short MarkRange(int first, int last, int set);

  private:
    // Where an edit of one sentence takes it up: the caret's place for the
    // undo record (its sentence an address in `mode`), the numbering mode,
    // BeginEdit's resetUndo, and whether the edit changes the text.
    struct EditAt {
        enum Changes : bool { kFields = false, kText = true };
        nstore::Position caret;
        nstore::ListMode mode = nstore::ListMode::kSentences;
        int resetUndo = 0;
        Changes changes = kFields;
    };
    // Every edit of one sentence starts here: the sentence is taken up in
    // the working copy, an edit of the text drops the pane's term
    // highlight, `edit` changes the working copy, and the undo record takes
    // the edit in unless the working copy refused it, so that Undo still
    // takes back the edit before. The take-up's code when it fails, else
    // the edit's.
    short EditSentence(const EditAt& at, const std::function<short()>& edit);
    // What an edit of one sentence adds to the undo record once it is made:
    // the sentence's element index, whether the working copy held it
    // already, whether the edit starts a step of its own, and whether a
    // typing step begins in it, with the sentence as it stood (before,
    // when copied).
    struct TakenUp {
        int index = 0;
        nstore::Position caret;
        bool loaded = false;
        bool newStep = false;
        bool snapshot = false;
        bool copied = false;
        CdataNSentList before;
    };
    // Loads the caret's sentence into the working copy and notes what the
    // edit will record; the undo record stays as it is.
    short TakeUp(const nstore::Position& caret, nstore::ListMode mode, int resetUndo,
                 TakenUp& taken);
    void RecordEdit(TakenUp& taken);
    // words false leaves attrs null: a reader of the text alone derives none.
    NSideView ViewAt(int index, nstore::Side side, bool words = true);
    int IndexOfAddress(int address, nstore::ListMode mode);
    short RefuseTranslationPhrase();
    // Whether joining elements first..last keeps every phrase within its
    // 16-bit positions (counting a blank at each seam).
    bool JoinedPhrasesFit(int first, int last);
    // Whether joining elements first..last must be refused because their
    // phrases would not fit the joined sentence; the refusal's message is
    // shown.
    bool RefuseJoin(int first, int last);
    void RedrawAll();
    void TakeTypingSnapshot(int index, int caretOffset, nstore::Side caretSide);
    // Copies element `index` into `copy` (a list of its own); false when it
    // could not.
    bool CopySentence(int index, CdataNSentList& copy);
    // Makes `copy` (filled when `copied`) the sentence typing began in.
    void KeepTypingSnapshot(int index, int caretOffset, nstore::Side caretSide,
                            CdataNSentList& copy, bool copied);
    short EmptySide(int address, nstore::Side side, nstore::ListMode mode);
    void UndoTyping();
    // Removes the elements first..last and puts list's in their place.
    short PutBack(int first, int last, CdataNSentList* list);
    void ForgetStep();
    // Widens the part of the list that the recorded step changed by the
    // elements first..last (last = first - 1 for the gap before first) of
    // the list as it is before the change.
    void NoteChange(int first, int last);
    // Copies the elements between the head and the tail, and the caret, for
    // Redo; false when the step's change is unknown or the copy failed.
    bool KeepForRedo(int head, int tail);
    void ForgetRedo();

    CdataNPaneApi* pane_ = nullptr;
    uint16_t displayMode_ = 1;
    CdataNClip clip_;
    CdataNIoApi* io_ = nullptr;
    std::unique_ptr<CdataNIo> ownIo_;
    std::unique_ptr<CdataNWio> workFile_;
    CeditNColorTable colours_;
    uint16_t flags_ = 0;
    std::unique_ptr<CdataNSentList> list_;
    std::unique_ptr<CdataNSent> current_;
    // The derived words GetAttrs last answered for each side.
    nstore::BySide<std::shared_ptr<const uint16_t[]>> attrsRead_;
    int16_t modified_ = 0;
    uint32_t changeCount_ = 0;

    // Undo state.
    int16_t deleteVariant_ = 0;
    std::unique_ptr<CdataNSentList> rangeList_;
    int rangeFirst_ = -1;
    int rangeLast_ = -1;
    int16_t undoKind_ = 0;
    std::unique_ptr<CdataNSentList> insertList_;
    int insertFirst_ = -1;
    int insertLast_ = -1;
    // Where Undo puts the caret; its sentence an address in caretMode_.
    nstore::Position caret_{1, 0, 0, nstore::Side::kSource};
    nstore::ListMode caretMode_ = nstore::ListMode::kElements;
    // The sentence as it was when typing in it began, so that undoing the
    // typing restores it even after the working copy was committed.
    std::unique_ptr<CdataNSentList> typingList_;
    int typingIndex_ = -1;
    int typingCount_ = -1;
    int typingOffset_ = 0;
    nstore::Side typingSide_ = nstore::Side::kSource;
    // What the recorded step changed, as the numbers of elements it left
    // alone at the start and at the end of the list; -1 while none.
    int changedHead_ = -1;
    int changedTail_ = -1;
    // The elements the last undo replaced, kept for Redo: they go back in
    // place of redoCount_ elements from redoFirst_ on, while the list still
    // holds redoElements_ elements; redoFirst_ is -1 when nothing is kept.
    std::unique_ptr<CdataNSentList> redoList_;
    int redoFirst_ = -1;
    int redoCount_ = 0;
    int redoElements_ = 0;
    nstore::Position redoCaret_{1, 0, 0, nstore::Side::kSource};
    nstore::ListMode redoCaretMode_ = nstore::ListMode::kSentences;

    uint32_t currentCategory_ = 0;
    std::vector<BOOKMARK_CATEGORY> categories_;
    CmsgApi& Messages() const;

    CmsgApi* msg_ = nullptr;
    // The decoded word links of the sentence ApplyWordLinks colours.
    std::vector<int16_t> linkTable_;
};

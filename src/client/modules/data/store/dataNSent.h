// The working copy of the one sentence being edited: both sides with their
// attribute words and phrase tables, the memo and the fixed fields, in
// buffers of its own. Every change to a sentence happens here; Commit writes
// it back into the main list.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "client/modules/data/store/dataNCharPos.h"
#include "client/modules/data/store/dataNListMode.h"
#include "client/modules/data/store/dataNPosition.h"
#include "client/modules/data/store/dataNTypes.h"

class CdataNBase;
class CdataNSentList;
class CdataNPaneApi;

class CdataNSent {
  public:
    struct SideText {
        int capacity = 0;
        int length = 0;
        std::vector<char> text;
        std::vector<uint16_t> attrs;
        std::vector<int16_t> phrases;
    };

    CdataNSent() = default;
    virtual ~CdataNSent() = default;

    short Alloc(CdataNBase* store, CdataNSentList* list);
    // The caret's sentence is an address in `mode`.
    short Load(const nstore::Position& caret, nstore::ListMode mode);
    short Commit();
    void Unload();
    void SetPosition(const nstore::Position& caret, nstore::ListMode mode);

    void SetStatus(uint16_t status, int notifyFlag);
    void ClearOrigin();
    void SetOptionCode(uint16_t code, int notifyFlag);
    short SetMemo(const char* text);

    // Text that comes into the store: half-width katakana are made
    // full-width, the words are the text's defaults (rebuilt on request).
    // Either setter empties the side's phrase table, which described the
    // text replaced; a caller that keeps phrases sets them afterwards.
    short SetSideText(nstore::Side side, const char* text, int rebuild);
    // Bytes already in the store, with their words when given (one a byte):
    // taken as they are, so that the words and phrases stay in step.
    short SetSideBytes(nstore::Side side, std::string_view text, const uint16_t* words);
    void RebuildAttrs(nstore::Side side, int colour, int notifyFlag);
    short SetAttrs(nstore::Side side, const uint16_t* words);

    short InsertChar(int position, nstore::Side side, unsigned char byte, uint16_t attribute);
    short OverwriteDbcsChar(int position, nstore::Side side, uint16_t code);
    short InsertText(int position, nstore::Side side, const char* text, int length, int notifyFlag);
    // skipInvisible: -1 takes the sentence's mode.
    short InsertTextWithAttrs(int position, nstore::Side side, const char* text,
                              const uint16_t* words, int length, int skipInvisible, int notifyFlag);
    short DeleteChar(int position, nstore::Side side, int countAll);
    short DeleteChars(int position, nstore::Side side, int count, int notifyFlag);

    // Copies the engine text of the source into buffer (at most capacity
    // bytes with the NUL); answers the visible characters left, -1 when the
    // buffer is too small.
    int GetTranslatableText(char* buffer, int capacity);
    int GetSentCountDelta() const;

    // Phrase tables.
    void ClearPhrases(nstore::Side side);
    short SetPhrases(nstore::Side side, const int16_t* table);
    // Whether ShiftPhrases(side, from, delta) keeps every position within
    // its 16-bit field.
    bool PhrasesFitShift(nstore::Side side, int from, int delta) const;
    void ShiftPhrases(nstore::Side side, int from, int delta);
    void AdjustPhrasesForDelete(nstore::Side side, int from, int length, int quiet);
    int DropEmptyTagPhrases();
    void RemoveTagPhrases(int clearTranslated);
    // The translation's own tags (codes an exchange file held there): the
    // table's tag phrases, their tag bytes hidden as the source's are.
    short SetTranslationTags(const int16_t* table);
    // Adds to the source table; answers the 1-based index, 0 for a quietly
    // ignored duplicate, -1 after a refusal message.
    int AddPhrase(int16_t kind, int start, int end, int value, int value2, int quiet,
                  int clearSelection);
    int AddTagPhrase(int16_t kind, int start, int end, int value, int value2);
    int SetPhraseKind(int code, int byte);
    int RemovePhrase(int byte);
    // positions: count, then per source phrase (kind, start, end) of its
    // counterpart in the translation, in characters.
    int MapEnginePhrases(const int16_t* positions);

    // Read access.
    bool IsLoaded() const { return number_ != 0; }
    int GetNumber() const { return number_; }
    // Element index of the loaded sentence, 0 when none.
    int GetIndex() const { return number_ != 0 ? index_ : 0; }
    nstore::ListMode GetMode() const { return mode_; }
    int GetCaretOffset() const { return caretOffset_; }
    nstore::Side GetCaretSide() const { return caretSide_; }
    uint16_t GetStatus() const { return status_; }
    uint16_t GetOptionCode() const { return optionCode_; }
    int32_t GetBlobOffset() const { return blobOffset_; }
    void SetBlobOffset(int32_t offset) { blobOffset_ = offset; }
    uint64_t GetMarks() const { return marks_; }
    void SetMarks(uint64_t marks) { marks_ = marks; }
    const char* GetMemo() const { return memo_.data(); }
    const SideText& GetSide(nstore::Side side) const { return sides_[side]; }
    NSideView View(nstore::Side side) const;
    int PhraseClass(nstore::Side side) const;
    CdataNSentList* GetList() const { return list_; }
    // How many edits the working copy has refused with a message so far.
    unsigned GetRefusals() const { return refusals_; }
    uint16_t* MutableAttrs(nstore::Side side) { return SideRef(side).attrs.data(); }

  private:
    SideText& SideRef(nstore::Side side) { return sides_[side]; }
    SideText& Source() { return sides_[nstore::Side::kSource]; }
    SideText& Target() { return sides_[nstore::Side::kTarget]; }
    const SideText& Source() const { return sides_[nstore::Side::kSource]; }
    short Grow(nstore::Side side, int n);
    short PutSideBytes(nstore::Side side, std::string_view text, const uint16_t* words);
    CdataNPaneApi* Pane() const;
    bool IsEnglishToJapanese() const;
    void Message(int style, int id);
    // Byte offset of a character position for an edit; -1 beyond the text.
    int EditByte(nstore::Side side, int position, bool countAll, int type) const;
    void MarkEdited(nstore::Side side);
    // Repaints both text columns and leaves the caret where it is.
    void Redraw();
    // Repaints the edited side and puts the caret at the offset after the edit.
    void RedrawAt(nstore::Side side, int caret);
    short InsertBytes(nstore::Side side, int byte, const char* text, const uint16_t* words,
                      int length);
    void RemoveBytes(nstore::Side side, int byte, int length);
    int InnermostPhraseAt(int byte) const;
    void SetVisible(nstore::Side side, int from, int to, bool visible);

    CdataNBase* store_ = nullptr;
    nstore::BySide<SideText> sides_;
    int memoCapacity_ = 0;
    std::vector<char> memo_;
    uint16_t optionCode_ = 0;
    uint16_t status_ = 0;
    uint16_t loadedStatus_ = 0;
    int32_t blobOffset_ = -1;
    uint64_t marks_ = 0;
    CdataNSentList* list_ = nullptr;
    int number_ = 0;
    int index_ = 0;
    int caretOffset_ = 0;
    nstore::Side caretSide_ = nstore::Side::kSource;
    nstore::ListMode mode_ = nstore::ListMode::kSentences;
    int16_t notify_ = 1;
    unsigned refusals_ = 0;
};

// Why a phrase (kind, start..end in bytes, value, value2) cannot join the
// source table `table` (count first): the refusal's message (40100-40102,
// 40105, 40106; 40101 for the same range again), 0 when it can.
int NPhraseRefusal(const int16_t* table, int16_t kind, int start, int end, int value, int value2);
// The index of the innermost phrase of `table` over `byte`, -1 without one.
int NInnermostPhraseAt(const int16_t* table, int byte);
// Whether the kind of the phrase over `byte` can become `code`: 0 when it
// can, 40102 when the refusal has a message, -1 when there is no phrase
// whose kind may change there.
int NPhraseKindRefusal(const int16_t* table, int code, int byte);
// Whether bytes a..b cross a phrase of `table` (start inside it and end
// outside, or the other way round).
int NCrossesPhrase(const int16_t* table, int a, int b);

// The engine text of a source side: blanks at either end and, in a
// Japanese-to-English sentence, blanks that only separate scripts are made
// invisible in attrs (n bytes); the visible bytes go to buffer (at most
// capacity with the NUL). The visible characters, -1 when the buffer is too
// small.
int NTranslatableText(const char* text, uint16_t* attrs, int n, bool englishToJapanese,
                      char* buffer, int capacity);

// The command object of the edit commands: clipboard, undo, select all, pre-processed paste,
// thesaurus, original sentence, alternative interpretations, equivalents and learning, terminology
// and bookmarks. A CcmdFactory of the family makes one per command.
#pragma once

#include <cstdint>
#include <string>

#include "client/modules/cmd/cmdFactory.h"
#include "client/modules/data/store/dataNPosition.h"

class CeditNEditBase;
class CmtBridgeDataWordList;
struct DcmdEquivPaneState;
struct DcmdEquivViewState;
struct NPhraseSel;

class CcmdEdit : public CcmdFamilyBase<DcmdEditArgs> {
  public:
    using CcmdFamilyBase::CcmdFamilyBase;
    int Execute(int commandId, const DcmdEditArgs& args) override;

    // The word correspondence of one sentence and the engine's answers about
    // the word at a position; each builds its own request block.
    bool LoadEquivPair(int sentence, bool showErrors);
    bool QueryWordList(int wordIndex, CmtBridgeDataWordList* list, bool* canLearn, bool* allList);
    bool QueryPosList(int wordIndex, CmtBridgeDataWordList* list, bool* canLearn);
    bool ChangeEquiv(int side, int sentence, int position, int wordIndex, int choice);
    bool ChangePos(int side, int sentence, int position, int wordIndex, int choice);
    // The view's part-of-speech class of a part-of-speech name.
    void ClassifyPosName(int direction, const std::string& name);
    // Selects the run of like characters around a position.
    void SelectWordAt(int sentence, int offset, nstore::Side side);

  private:
    int Dispatch(int commandId, const DcmdEditArgs& args);
    CeditNEditBase* GetPane() const;
    // Cleared while a hover asks for the word under the pointer: no message
    // box opens on its path.
    int m_bShowMessages = 1;
    // Set while the equivalents follow a double click, which has selected
    // its word: what the engine cannot tell about the word is a note on the
    // status line, not a box.
    bool refusalsOnStatus_ = false;
    unsigned RefusalStyle(unsigned style) const;
    DcmdEquivViewState* GetEquivState() const;
    DcmdEquivPaneState* GetEquivPaneState() const;
    // The document's dictionaries sent with the learning dictionary read-only
    // (off) or writable (on).
    void SetLearning(bool on);
    // The document uses a writable learning dictionary.
    bool LearningAllowed() const;
    bool QueryEquivIn(int sentence, int side, int position, NPhraseSel* ranges, int* wordIndex,
                      bool showErrors);
    bool ChangeWord(int request, int side, int sentence, int position, int wordIndex, int choice);
    // An engine refusal of a change to the dictionaries: a learning
    // dictionary another program holds is named, others are told by the
    // message (with the code) or, for 0, by the code's own text.
    void tellRefusal(int code, unsigned message);

    int execEditEquiv();
    int execEditEquivPos(const DcmdEditArgs& args);
    int execEditEquivChange();
    int execEditPartsChange();
    int execEditEquivSelect(int choice, bool partOfSpeech);
    int execEditUnlearn();
    int execEditWordListClear();
    int execEditUndo();
    int execEditRedo();
    int execEditClipboard(int commandId);
    int execEditPastePreprocessed();
    int execEditSelectAll();
    int execEditThesaurus();
    int execEditOriginal();
    int execEditOtherUnderstand();
    int execEditBookmark(int commandId);
    int execEditBookmarkSlot(int index);
    int execEditBookmarkCategory();
    int execEditTermDisplay(bool bringForward);
    // The terminology hits of the caret sentence looked up and shown.
    int ShowTermsOfCaretSentence(bool bringForward);
    int execEditTermReplace();
    int execEditTermHighlight();
    int execEditBookmarkSwitch(int category);
    void ShowOutcome(bool failed, unsigned failure, unsigned success);
    // The view's word index renewed for the caret when the phrase highlight
    // no longer shows it (*renewed: the equivalents at the caret ran and
    // told the user what they found); false when the caret is on no text
    // side.
    bool RenewWordAtCaret(bool* renewed);
    // The popups' preamble: a word at the caret, else one message (the
    // renewal's, or `missing`) and false.
    bool HasWordAtCaret(unsigned missing);
};

class CcmdEditFactory : public CcmdFamilyFactory<CcmdEdit> {
  public:
    using CcmdFamilyFactory::CcmdFamilyFactory;
};

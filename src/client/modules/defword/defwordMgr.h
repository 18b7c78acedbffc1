// The defined words of one document: its list, the in-use switch, the block
// the document file stores and the "DEFINE" entries the engine
// receives. The document parameters create one manager and own it.
#pragma once

#include <cstddef>
#include <string>

#include "client/modules/defword/dataDefinedWordList.h"
#include "client/modules/defword/defwordSemanticSource.h"
#include "client/modules/defword/defwordSetupCore.h"

class CmtBridgeBase;

// What the manager asks of the document parameters that own it.
class CdefwordOwnerApi {
  public:
    virtual ~CdefwordOwnerApi() = default;
    // Hands the dictionaries and the defined words to the engine of the
    // document's window again; nothing without an engine.
    virtual void ResendDefinedWords() = 0;
};

// What registering a word from the editor asks of the windows.
class CdefwordRegisterUi : public CdefwordStoreAsk {
  public:
    // The defined-word editor in register mode, filled with record; false
    // when the user cancelled, else record holds what the user confirmed.
    virtual bool RunEditor(CdataDefinedWordRecord& record) = 0;
    virtual void MarkDocumentModified() = 0;
    // The active view takes the focus back.
    virtual void FocusView() = 0;
};

class CdefwordMgr {
  public:
    static constexpr int DefinedWordLimit = 256;

    // owner: the document parameters that own the manager (null in tests);
    // direction of the owner's document (0 EJ, 1 JE).
    CdefwordMgr(CdefwordOwnerApi* owner, int direction)
        : m_pOwner(owner), m_nDirection(direction) {}
    virtual ~CdefwordMgr() = default;
    CdefwordMgr(const CdefwordMgr&) = delete;
    CdefwordMgr& operator=(const CdefwordMgr&) = delete;

    CdataDefinedWordList& GetList() { return m_list; }
    const CdataDefinedWordList& GetList() const { return m_list; }
    int GetInUse() const { return m_nInUse; }
    void SetInUse(int inUse) { m_nInUse = inUse; }
    int GetDirection() const { return m_nDirection; }

    // Clears the engine's defined words, then, when they are in use, sends
    // each word with a headword and a translation. 1 when every request was
    // accepted, 0 without an engine or at the first refusal.
    virtual int SetToEngine(CmtBridgeBase* engine);
    // The document's dictionaries and words go to its engine again.
    void ResendToEngine();
    // A word from the editor: the user confirms it in the editor; it is
    // added, or overwrites the word of its headword when the user agrees.
    // The words are switched on (also when nothing changed), the document
    // is marked modified and the words go to the engine; a cancel leaves
    // everything as it was.
    void RegisterWord(const std::string& headword, const std::string& translation,
                      CdefwordRegisterUi& ui);

    // The stored block: "DFWD0000", the in-use byte, then headword,
    // translation and code of each word, each followed by a line feed.
    // Appends to block; size is the number of bytes appended.
    void CreateSaveBlock(std::string& block, size_t& size) const;
    // Takes back a block CreateSaveBlock made: 1 when taken (list and in-use
    // switch replaced), 0 when it is damaged, which changes nothing.
    int ReadSaveBlock(const void* block, size_t size);

    // The semantic tables, shared by every manager; null until the tables
    // are there, and then a code has no engine value.
    static void SetSemanticSource(const CdefwordSemanticSource* source);

  private:
    CdataDefinedWordList m_list;
    int m_nInUse = 0;
    CdefwordOwnerApi* m_pOwner;
    int m_nDirection;
};

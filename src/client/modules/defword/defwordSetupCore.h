// The defined-word settings without their window: the working copy of a
// document's words and switch, what registering, changing, deleting and
// copying words does to it, and which of the window's controls are usable.
// The window writes the copy back to the document only on OK.
#pragma once

#include <string>
#include <vector>

#include "client/modules/defword/dataDefinedWordList.h"

// What storing a word asks of the user.
class CdefwordStoreAsk {
  public:
    virtual ~CdefwordStoreAsk() = default;
    // The headword is registered already: true overwrites that word.
    virtual bool AskOverwrite(const std::string& headword) = 0;
    // The list holds the most words it may.
    virtual void ShowLimit() = 0;
};

// Registers record in list: a word of the same headword is overwritten only
// when the user agrees; a new word is appended unless the list is full. The
// row to show afterwards: the word of that headword, the new last row, or 0
// when the list was full.
int StoreDefinedWord(CdataDefinedWordList& list, const CdataDefinedWordRecord& record,
                     CdefwordStoreAsk& ask);

// Which controls of the settings window are usable.
struct DdefwordSetupStates {
    bool list = false;
    bool registerWord = false;
    bool modify = false;  // also the search in the document
    bool deleteOrCopy = false;
    bool importTranslations = false;
    bool paste = false;  // the paste button, which stops a running paste
    bool ok = false;
};

class CdefwordSetupCore {
  public:
    // direction: 0 EJ, 1 JE.
    CdefwordSetupCore(const CdataDefinedWordList& list, int inUse, int direction);

    CdataDefinedWordList& GetList() { return m_list; }
    const CdataDefinedWordList& GetList() const { return m_list; }
    int GetInUse() const { return m_nInUse; }
    void SetInUse(int inUse) { m_nInUse = inUse; }
    int GetDirection() const { return m_nDirection; }

    // The three columns of a row: headword, translation, semantic name.
    std::vector<std::string> RowTexts(int row) const;
    // "件数：%d" for the list.
    std::string CountText() const;

    // Register (mode 0) or change (mode 1) the word of row with record; the
    // row to select afterwards. A change to the headword of another word
    // overwrites that word, after asking, and removes the changed row.
    int EditWord(int mode, int row, const CdataDefinedWordRecord& record, CdefwordStoreAsk& ask);
    // Removes the rows (any order, duplicates ignored).
    void DeleteRows(std::vector<int> rows);
    // The rows in list order as the clipboard takes them: headword, TAB,
    // translation, TAB, semantic name, CR LF.
    std::string CopyText(std::vector<int> rows) const;

    DdefwordSetupStates States(int selected, bool pasting) const;

  private:
    CdataDefinedWordList m_list;
    int m_nInUse;
    int m_nDirection;
};

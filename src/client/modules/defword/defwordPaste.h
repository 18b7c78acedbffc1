// Pasting copied rows of defined words into a list: the text is parsed into
// records (the slow part, which a worker may run and stop), then merged,
// asking before a different word of the same headword is overwritten.
#pragma once

#include <string_view>
#include <vector>

#include "client/modules/defword/dataDefinedWordList.h"
#include "client/modules/defword/defwordRunControl.h"

// What the merge asks of the user.
class CdefwordPasteAsk {
  public:
    virtual ~CdefwordPasteAsk() = default;
    // Whether rows that differ from words of the same headword overwrite
    // them: 6 yes (all of them), 7 no (none), 2 cancel the paste.
    virtual int AskOverwrite() = 0;
    // The list is full: the rest of the rows are not added.
    virtual void ShowLimit() = 0;
};

// The rows of text (Shift-JIS, TAB-separated, one word a line) as records
// with the input rules applied; lines without a headword are skipped. Empty
// when control says stop.
std::vector<CdataDefinedWordRecord> ParseDefwordPasteText(std::string_view text, int direction,
                                                          const CdefwordRunControl& control);

// Merges the records into list. pending receives the rows the paste touched.
// False when the user cancelled, which leaves list and pending unchanged.
bool MergeDefwordPaste(CdataDefinedWordList& list,
                       const std::vector<CdataDefinedWordRecord>& records, int direction,
                       CdefwordPasteAsk& ask, std::vector<int>& pending);

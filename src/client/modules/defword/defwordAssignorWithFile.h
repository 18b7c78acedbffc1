// Translations for defined words from a user's file: one word a line,
// headword, translation and semantic display name separated by TAB (kind 0)
// or "," (kind 1), in Shift-JIS or UTF-8. A line fills only a word of the
// list that has no translation yet; the first such line wins. The two
// phases run on a worker under a progress window, each returning 0 done,
// 1 stopped by the user or -3 failed (the file cannot be read).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "client/modules/defword/dataDefinedWordList.h"
#include "client/modules/defword/defwordRunControl.h"

class CdefwordAssignorWithFile {
  public:
    // A translations file of every word a list can hold is a few kilobytes;
    // a user's whole glossary many megabytes. A larger file is not read.
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;

    // path: the file as the program names it (Shift-JIS); direction: 0 EJ,
    // 1 JE.
    CdefwordAssignorWithFile(const CdataDefinedWordList& list, std::string path, int separatorKind,
                             int direction);

    // Reads the file and counts its lines.
    int CountLines(CdefwordRunControl& control);
    // Gives the words their translations; after 0 GetList holds the result.
    int AssignLines(CdefwordRunControl& control);

    const CdataDefinedWordList& GetList() const { return m_list; }
    // Rows that received a translation, in the order of their change.
    const std::vector<int>& GetChangedIndices() const { return m_changed; }
    unsigned long long GetLineCount() const { return m_lines.size(); }
    // Why the file was not read when it is larger than kMaxFileBytes, for
    // the user (Shift-JIS); else empty.
    const std::string& GetTooLargeText() const { return m_strTooLarge; }

  private:
    std::string m_strPath;
    int m_nSeparatorKind;
    int m_nDirection;
    std::vector<std::string> m_lines;
    CdataDefinedWordList m_list;
    std::vector<int> m_changed;
    std::string m_strTooLarge;
};

// Proposes defined-word candidates from a document: the regular expressions
// of the pattern files ("data/extr_en.txt" of the EJ system folder for
// English sources, "data/extr_ja.txt" of the JE folder for Japanese ones)
// run over the source of every sentence, and one chosen group of each match
// is a candidate. The candidates come out sorted and unique, keeping only
// those the headword rules accept. A pattern line is the expression, a TAB
// and the group number (above 0); a line starting with "#" is a comment.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "client/modules/defword/dataDefinedWordList.h"
#include "client/modules/defword/defwordRunControl.h"

struct DdefwordExtractMatchingInfo {
    std::u16string pattern;
    int group = 0;
};

// The valid pattern lines of a file's text (Shift-JIS), in file order.
std::vector<DdefwordExtractMatchingInfo> ParseDefwordPatterns(std::string_view text);

// Appends a word (headword only) for each candidate whose headword the list
// lacks, while the list has room. The candidate position at which the list
// was full, or -1 when every candidate found its place.
int AppendExtractedWords(CdataDefinedWordList& list, const std::vector<std::string>& candidates);
// The message for a list that was full at candidate position (Shift-JIS).
std::string ExtractedWordsLimitText(int position);

class CdefwordExtractor {
  public:
    // sentences: the source side of each sentence (Shift-JIS); direction
    // 0 EJ (English source), 1 JE.
    CdefwordExtractor(std::vector<std::string> sentences, int direction);

    // Reads the pattern files of both folders (each ending with a
    // separator) while they have not given a valid line yet.
    static void LoadPatterns(const std::array<std::string, 2>& systemFolders);
    // Forgets the loaded patterns, for a test that changes the files.
    static void ForgetPatterns();

    // 0 done, 1 stopped by the user (no results), -1 when a pattern file of
    // either language gave no pattern.
    int Extract(CdefwordRunControl& control);
    const std::vector<std::string>& GetResults() const { return m_results; }

  private:
    std::vector<std::string> m_sentences;
    int m_nDirection;
    std::vector<std::string> m_results;
};

// The word-occurrence list of a document: the words of the source lines
// that the editor wrote to a work file (Shift-JIS, one sentence a line), and
// the list file written from them: UTF-8, a heading line, then one word a
// line with its part of speech (Japanese only) and its count, separated by
// tabs, the most frequent first. The list dialog shows the words and asks
// for the writing (tallyx/wx/tallyxListDlg.h).
#pragma once

#include <string>
#include <vector>

#include "components/tallyx/tallyxCounter.h"

class CtallyxList {
  public:
    // language: CtallyxCounter::kEnglish or kJapanese. 0, or the errno
    // value of a work file that cannot be read; -1 with the reason in
    // *error when the language's word splitter cannot be loaded.
    int Load(const std::string& workFile, int language, std::string* error);

    int GetLanguage() const { return language_; }
    const std::vector<DtallyxWord>& Words() const { return words_; }
    // The words listed with or without particles and auxiliary verbs.
    std::vector<DtallyxWord> Listed(bool functionWords) const;
    static int TotalCount(const std::vector<DtallyxWord>& words);

    // Writes the listed words to the path (program text) by a safe replace;
    // 0, or the errno value, the previous file then left as it was. After a
    // successful write GetOutputFile names the file.
    int Write(const std::string& path, bool functionWords);
    // Empty until a list was written.
    const std::string& GetOutputFile() const { return outputFile_; }

  private:
    int language_ = CtallyxCounter::kEnglish;
    std::vector<DtallyxWord> words_;
    std::string outputFile_;
};

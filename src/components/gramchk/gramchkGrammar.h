// Grammar by link-grammar's English dictionary. A sentence that no linkage
// covers, even with the dictionary's rarer uses of words, is parsed again
// allowing null links; the words left unlinked are the finding. Each parse is bounded by
// link-grammar's time limit, so a long sentence ends as "not checked in time" instead of holding
// the window.
#pragma once

#include <string>
#include <vector>

struct Dictionary_s;
struct Parse_Options_s;

struct DgcGrammarWord {
    int start = 0;  // byte offset in the UTF-8 sentence
    int length = 0;
    std::string text;
};

struct DgcGrammarResult {
    bool timedOut = false;
    std::vector<DgcGrammarWord> unlinked;
};

class CgcGrammar {
  public:
    explicit CgcGrammar(int secondsPerParse) : seconds_(secondsPerParse) {}
    ~CgcGrammar();
    CgcGrammar(const CgcGrammar&) = delete;
    CgcGrammar& operator=(const CgcGrammar&) = delete;

    // Loads the dictionary on first use (it takes most of a second).
    bool Ready();
    DgcGrammarResult Check(const std::string& utf8Sentence);

  private:
    int seconds_;
    bool failed_ = false;
    Dictionary_s* dictionary_ = nullptr;
    Parse_Options_s* options_ = nullptr;
};

// The style rules of the checker and the states of every rule. The rule file
// is our own text format, UTF-8, one directive a line:
//   group <set> <name>                      a group of rules (a rule set)
//   rule <set> <type> <level> <name>        starts a rule; it applies at checking
//                                           levels up to <level> (3 casual, 1 formal)
//   pattern <ICU regular expression>        what the rule finds
//   flags i                                 match without case
//   span <n>                                the capture group that is the finding's span
//   sentence                                the finding concerns the whole sentence
//   message <text>                          the finding's message ($n: capture n)
//   explain <text>                          the explanation ("\n" breaks a line)
//   replace <text>                          the correction ($n: capture n,
//                                           $^n: capture n in capitals)
//   delete <n>                              proposes deleting capture n
//   code <word> ...                         names of code that technical text uses as
//                                           words (outside any rule)
// The profile file holds lines "<set> <type> off" for rules that start switched off.
#pragma once

#include <unicode/regex.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct DgcStyleRule {
    int set = 0;
    int type = 0;
    int level = 3;
    std::string name;  // UTF-8
    std::unique_ptr<icu::RegexPattern> pattern;
    int span = 0;
    bool wholeSentence = false;
    std::string message;
    std::string explanation;
    std::string replacement;
    bool hasReplacement = false;
    int deleteGroup = -1;
};

// One style hit in a sentence; texts are UTF-8 with the captures filled in.
struct DgcStyleHit {
    const DgcStyleRule* rule = nullptr;
    int start = 0;
    int length = 0;
    int deleteStart = 0;
    int deleteLength = 0;
    std::string word;
    std::string message;
    std::string correction;
};

class CgcRuleBook {
  public:
    // False with a reason when a line is not understood or a pattern does not compile.
    bool Load(const std::string& path, std::string* error);
    bool LoadProfile(const std::string& path);

    // A built-in rule of the engine (spelling, grammar) with its texts.
    void AddEngineRule(int set, int type, int level, const std::string& name,
                       const std::string& explanation);

    std::vector<DgcStyleHit> Check(const std::u16string& sentence, int checkingLevel) const;

    // Whether a rule reports at a checking level with its current state.
    bool Applies(int set, int type, int checkingLevel) const;
    // 0 on, 16 off, 8 on but not at this level; false for an unknown rule.
    bool GetState(int set, int type, int checkingLevel, std::uint8_t* state) const;
    bool SetOn(int set, int type, bool on);
    const DgcStyleRule* Find(int set, int type) const;
    const std::vector<std::pair<int, std::string>>& Groups() const { return groups_; }
    // Whether a word is a name of code the rule file lists ("malloc", "kubectl").
    bool IsCodeWord(const std::string& word) const { return codeWords_.count(word) != 0; }

  private:
    std::vector<std::unique_ptr<DgcStyleRule>> rules_;
    std::vector<std::pair<int, std::string>> groups_;
    std::map<std::pair<int, int>, bool> off_;
    std::set<std::string> codeWords_;
};

// The English checker gramchk: spelling and suggestions by hunspell with the
// installed en_US dictionary and a personal word list, grammar by
// link-grammar (every parse bounded in time), style by a rule file of ICU
// regular expressions, sentences by ICU's sentence break iterator.
//
// The program reaches it through the entry points below and the records it
// fills. Text is single-byte (the caller passes over sentences with
// double-byte characters); bytes are read as Latin-1, so an offset in a
// sentence is a byte offset. Every entry point returns 0 on success or one
// of the codes the binding reports.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CgcEngine;

// Results.
inline constexpr int kGcOk = 0;
inline constexpr int kGcSentenceClean = 1;  // GCS: nothing found
inline constexpr int kGcEndOfText = 4;      // GCS: no sentence left
inline constexpr int kGcAlreadyStarted = -12;
inline constexpr int kGcStatNotCollected = -16;
inline constexpr int kGcNoMemory = -20;
inline constexpr int kGcBadDatabase = -21;
inline constexpr int kGcOpenFailed = -30;
inline constexpr int kGcBadParameters = -54;
inline constexpr int kGcRuleUnknown = -72;
inline constexpr int kGcNotStarted = -80;
inline constexpr int kGcWordInPersonalDict = 703;
inline constexpr int kGcAlternatives = 704;
inline constexpr int kGcNoFileIndex = 1000;

// GCS flags.
inline constexpr int kGcCheckAll = 1;       // spelling, grammar and style
inline constexpr int kGcCheckSpelling = 4;  // spelling only
inline constexpr int kGcFirstCall = 0x40;   // first sentence of a run
inline constexpr int kGcRecheck = 0x80;     // the text is an edited sentence
// The text goes on from a colon or semicolon that ended the sentence before
// it, so its first word may start in lower case.
inline constexpr int kGcAfterClause = 0x100;

// Finding flags.
inline constexpr std::uint8_t kGcSpellFinding = 1;
inline constexpr std::uint8_t kGcMayAddToDict = 2;

// Rule states (Gprofile): off rules report nothing, and neither do rules
// above the checking level.
inline constexpr std::uint8_t kGcRuleOn = 0;
inline constexpr std::uint8_t kGcRuleOff = 16;
inline constexpr std::uint8_t kGcRuleNotAtLevel = 8;
inline constexpr int kGcProfileRead = 1;
inline constexpr int kGcProfileHold = 16;  // accepted for a known rule; changes nothing
inline constexpr int kGcProfileSwitch = 32;

inline constexpr int kGcMaxFindings = 25;

struct DgcInitBlock {
    std::string profilePath;          // the second data file: default rule states
    std::uint8_t level = 2;           // 3 casual, 2 standard, 1 formal
    std::vector<std::string> files;   // 0: the rule database (first data file)
    int failedFile = kGcNoFileIndex;  // written by Ginit
    std::string hunspellFolder = "/usr/share/hunspell/";
};

struct DgcError {
    int word = -1;  // index into DgcUser::words
    std::uint8_t ruleType = 0;
    std::uint8_t ruleSet = 0;
    std::uint8_t flags = 0;
    std::uint8_t ruleFile = 0;
    bool hasExplanation = false;
    int nextLinked = -1;
    int nextGroup = -1;
    bool wholeSentence = false;
    int spanStart = 0;
    int spanLength = 0;
    bool deletion = false;
    int deleteStart = 0;
    int deleteLength = 0;
    std::vector<std::string> corrections;
    std::uint8_t resolution = 0;  // written by the review: 1 replaced, 2 skipped, 3 edited
    // What the engine says about it (Gmessage).
    std::string message;
    std::string detail;
    std::string shortMessage;
};

// The checker's context, one for the program's lifetime.
struct DgcUser {
    DgcUser();
    ~DgcUser();
    DgcUser(const DgcUser&) = delete;
    DgcUser& operator=(const DgcUser&) = delete;

    std::uint8_t signature = 0xAD;
    std::int32_t scriptFlags = 0;    // set by the program after a start
    std::vector<std::string> words;  // words of the current sentence
    // Findings of the last GCS, at most kGcMaxFindings, then null.
    std::array<DgcError*, kGcMaxFindings + 1> errors{};
    std::unique_ptr<CgcEngine> engine;
};

// Gmessage request.
inline constexpr int kGcMessageFull = 6;
inline constexpr int kGcMessageShort = 2;
inline constexpr int kGcMessageNote = 4;
inline constexpr int kGcMessageExplain = 8;
struct DgcMessage {
    int kind = kGcMessageFull;
    std::string text;
    std::string detail;
    std::string note;
    std::string explanation;
};

// Personal dictionary request.
struct DgcDictRequest {
    std::string path;  // the personal word list, one word a line (UTF-8)
    std::uint8_t opened = 0;
    std::string word;  // the word to add
};

// Rule descriptions.
struct DgcRuleTypeName {
    int code = 0;
    std::string name;
};
struct DgcRuleDescription {
    std::uint8_t level = 0;  // the lowest checking level that applies the rule
    std::uint8_t group = 0;  // its group (rule set)
    std::string name;
};
struct DgcDescQuery {
    int ruleSet = -1;  // -1: the rule file's group table
    int ruleType = 0;
    std::vector<DgcRuleTypeName> groups;
    DgcRuleDescription rule;
};

int Ginit(int mode, DgcInitBlock& init, DgcUser& user);
int GCS(const char* text, int length, int flags, int start, int* consumed, DgcUser& user);
int Gmessage(int request, DgcError& error, DgcMessage& message, DgcUser& user);
int Gterm(int mode, int flag, int* result, DgcUser& user);
int Gprofile(int ruleSet, int ruleType, int operation, std::uint8_t* state, int ruleFile,
             DgcUser& user);
int Gdesc(int request, DgcDescQuery& query, int ruleFile, DgcUser& user);
int Gstat(int phase, DgcUser& user);
// Mode 0 lists the alternatives of a misspelt word (704 when there are
// some), mode 1 asks whether the word is in the personal dictionary (703),
// mode 2 ends the query.
int Gspell(const std::string& word, std::vector<std::string>* alternatives, int mode,
           DgcUser& user);
int Gadddict(int request, DgcDictRequest& record, DgcUser& user);

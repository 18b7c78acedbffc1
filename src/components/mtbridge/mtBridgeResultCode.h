// Result codes of the engine connection. Negative codes refuse a request;
// -5999 to -5000 are failures of the engine itself (see CmsgEngineCode).
#pragma once

namespace mtcode {

constexpr int kNoBlock = -1;                // the request needs a block
constexpr int kUnknownRequest = -2;         // no such request type
constexpr int kSentenceTooLong = -1000;     // longer than the engine takes
constexpr int kNoPair = -1001;              // no pair loaded for word links
constexpr int kSentenceUnparsed = -1002;    // the sentence could not be analysed
constexpr int kSentenceTooComplex = -1003;  // the analysis gave up on the sentence's structure
constexpr int kNoTranslation = -1020;       // nothing to fetch: none asked, or stopped
constexpr int kTranslationPending = -1021;  // still translating
constexpr int kTranslationBusy = -1022;     // a translation is already pending
constexpr int kBadInfo = -1030;             // translation information does not decode
constexpr int kBadRanges = -1031;           // a hit names more ranges than its block holds
constexpr int kNoWord = -1040;              // word index names no word
constexpr int kBadChoice = -1041;           // candidate index names no candidate
constexpr int kNoLearningDict = -1050;      // learning asked without a learning dictionary
constexpr int kBadDefinedWord = -1060;      // a defined word without headword or translation,
                                            // with a line break or NUL, or an unknown value
constexpr int kNoWordAt = -1012;            // no word at the position asked
constexpr int kLockedByOther = -1100;       // another window holds the engine
constexpr int kNotLockOwner = -1101;        // unlock from a window that holds no lock
constexpr int kNotConnected = -1102;        // the window's connection was dropped
constexpr int kNoSuchDict = -4001;          // dictionary file missing
constexpr int kDamagedDict = -4002;         // dictionary file unreadable
constexpr int kDictWriteFailed = -4003;     // dictionary file could not be written
constexpr int kDictLinkRefused = -4004;     // dictionary file, or a folder on its way, is a
                                            // link in a folder others may change: refused
constexpr int kDictInUse = -4005;           // dictionary file locked by another program
                                            // longer than the window waits: try again
constexpr int kDictRefusedFirst = -4020;    // -4020 - i: entry i of a list refused
constexpr int kDictInUseFirst = -4040;      // -4040 - i: entry i of a list in use (kDictInUse)
constexpr int kNoTranslationMade = -3000;   // the sentence was analysed but not translated
constexpr int kEngineNotReady = -5001;      // the engine's dictionaries are missing

}  // namespace mtcode

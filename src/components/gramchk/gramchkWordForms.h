// Faults in the form of a word that its neighbours decide, which the
// grammar parser lets through or finds without a correction: a comparative
// made twice ("more shorter"), a singular after a number ("three night"),
// a plural verb after "each of" ("each of the rooms have", "neither of
// them are") and after "either" or "neither" before a singular noun
// ("Neither answer are"), a past or
// third-person form after "did" or "does" ("didn't went"), "was" or "is"
// after a plural subject ("The children was", "the police was"), a verb
// that agrees with the nearer noun instead of the head before "of" ("the
// list of items were") and one after "neither ... nor" that does not agree
// with the subject after "nor", a bare verb after a singular subject and an
// -s form after a plural one ("the system save", "the printers needs"), a
// singular verb after "a number of", a verb form other than the base after
// a modal ("can goes", "should went"), "to" between a modal and its verb
// ("must to sign") and a form other than the base after "to" where a verb
// that takes an infinitive comes before ("plan to going"). The dictionary confirms
// every form a finding proposes, so a word it does not know is left alone.
#pragma once

#include <string>
#include <vector>

class CgcSpeller;

inline constexpr int kGcTypeDoubleComparative = 17;
inline constexpr int kGcTypeSingularAfterNumber = 18;
inline constexpr int kGcTypeEachOfAgreement = 19;
inline constexpr int kGcTypeFormAfterDo = 20;
inline constexpr int kGcTypePluralSubject = 21;
inline constexpr int kGcTypeHeadNounAgreement = 22;
inline constexpr int kGcTypePairedSubject = 23;
inline constexpr int kGcTypeSubjectVerb = 24;
inline constexpr int kGcTypeNumberOfAgreement = 25;
inline constexpr int kGcTypeFormAfterModal = 26;
inline constexpr int kGcTypeToAfterModal = 27;
inline constexpr int kGcTypeFormAfterTo = 28;
inline constexpr int kGcTypeParticiple = 34;

struct DgcWordFormHit {
    int type = 0;
    int start = 0;  // UTF-16 offset in the sentence
    int length = 0;
    std::string word;        // UTF-8, the span's text
    std::string correction;  // UTF-8, replaces the span
};

std::vector<DgcWordFormHit> FindWordFormFaults(const std::u16string& sentence,
                                               const CgcSpeller& speller);

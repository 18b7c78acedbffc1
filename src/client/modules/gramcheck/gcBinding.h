// The program's binding to the English checker gramchk: its start with the
// rule file and profile of the common folder, the checking level, its end,
// and the check of a text (DuckCheckGc). One engine serves the whole program.
#pragma once

#include <string>

#include "components/msgdesk/msgDisplay.h"

class CmsgApi;
class IgcCheckTarget;
class IgcWindows;

// Results of DuckInitGc.
inline constexpr int kGcInitNoMemory = -1;
inline constexpr int kGcInitFailed = -2;
// Results of DuckCheckGc besides 0 and the engine's codes.
inline constexpr int kGcRunStopped = -106;
inline constexpr int kGcRunBusy = -107;

// The rule file and profile under the common folder.
inline constexpr const char* kGcRuleFile = "sys/gen3mjpa.dat";
inline constexpr const char* kGcProfileFile = "sys/genpfjpa.dat";

// Starts the engine: 0, kGcInitNoMemory, or kGcInitFailed when a data file
// is missing or the engine does not start (a failed start has shown why,
// except for missing files, which the caller reports). commonFolder ends
// with "/"; personalDictionary is the user's word list.
int DuckInitGc(CmsgApi& messages, IgcWindows& windows, MsgOwnerWindow parent,
               const std::string& commonFolder, const std::string& personalDictionary, int level);
// Reads the rule file and profile under commonFolder into an engine on a
// thread of its own; the DuckInitGc that follows waits for it there instead
// of reading them itself, and reports its failures as its own.
void DuckPrepareGc(const std::string& commonFolder);
// Level 0 casual, 1 standard, anything else formal; 1 on success, 0 on failure.
int DuckSetGcMode(int level);
void DuckTermGc();
bool IsGcStarted();

// Checks text[rangeStart, rangeEnd) sentence by sentence, selecting each
// sentence through selectId and writing accepted corrections through
// replaceId: 0 when the text went through, kGcRunStopped when the user
// stopped, or an engine code that ended the run.
int DuckCheckGc(IgcCheckTarget& target, MsgOwnerWindow targetWindow, int selectId, int replaceId,
                const char* text, int length, int rangeStart, int rangeEnd, int spellCheck);

// Values the check shares with the view's select and replace commands.
struct DgcCheckValues {
    bool stop = false;
    int sentence = 0;
    int spanStart = 0;  // bytes in the side's visible text
    int spanEnd = 0;
    std::string replacement;
    // The sentence before ended in a colon or semicolon: this one goes on.
    bool afterClause = false;
};
DgcCheckValues& GcCheckValues();

// The binding's state, shared by the start, the run and the review.
#pragma once

#include <array>
#include <string>

#include "components/gramchk/gramchkApi.h"
#include "components/msgdesk/msgDisplay.h"

class CmsgApi;
class IgcCheckTarget;
class IgcWindows;

struct DgcState {
    CmsgApi* messages = nullptr;
    IgcWindows* windows = nullptr;
    MsgOwnerWindow parent = nullptr;
    MsgOwnerWindow owner = nullptr;  // of messages: the view during a check
    DgcUser user;
    DgcInitBlock init;
    std::vector<DgcRuleTypeName> groups;  // of the rule file
    DgcDictRequest dict;
    bool started = false;
    bool ruleStatesChanged = false;

    // The run.
    bool running = false;
    IgcCheckTarget* target = nullptr;
    int selectId = 0;
    int replaceId = 0;
    int flags = 0;
    int lastResult = 0;
    std::string sentence;  // the engine sentence, trailing blanks and line breaks removed
    int textOffset = 0;
    int editorOffset = 0;
    std::string editedText;
    bool edited = false;
    bool recheck = false;
};

DgcState& GcState();

// Shows a message of the check, owned by the view while a check runs.
void GcMessage(const std::string& utf8Text, int value = 0);
void GcMessageText(const std::string& utf8Format, const std::string& argument);

// The apply step: writes the edited sentence to the document, selects it and
// asks for a re-check; false when the document refused it (nothing moved).
bool GcApplyEdit(const std::string& text);

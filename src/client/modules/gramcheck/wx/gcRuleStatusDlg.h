// The rule of a finding (dialog 107): its group, name and level, a check box
// that switches the rule on or off for the rest of the run, and one that
// says whether the rule's hold ends with OK.
#pragma once

class wxWindow;
struct DgcError;

// Shows the dialog unless the rule's state cannot be read (the review has
// said why); 1 after OK, 0 otherwise.
// The dialog's control ids.
enum class EgcRuleStatusControl : int {
    kGroup = 902,
    kRule = 1002,
    kRelease = 1003,
    kOn = 1004,
    kLevel = 1007,
    kGroupNumber = 1008,
};

int RunGcRuleStatusDlg(wxWindow* parent, const DgcError& error);

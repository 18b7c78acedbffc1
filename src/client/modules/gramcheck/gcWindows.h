// What the English check needs of the windows, declared here and realised by
// the window layer: the view that follows the check, the review dialog, and
// the message pump that keeps the window painted between sentences.
#pragma once

#include "components/msgdesk/msgDisplay.h"

class CgcReview;

class IgcCheckTarget {
  public:
    virtual ~IgcCheckTarget() = default;
    // Carries out the select or replace command of the check; false when
    // the replacement was refused or failed (the target has told the user).
    virtual bool OnCheckCommand(int commandId) = 0;
};

class IgcWindows {
  public:
    virtual ~IgcWindows() = default;
    // Lets pending paint and layout work through; never user input, so no
    // command starts while a check runs.
    virtual void PumpOne() = 0;
    // Shows the review dialog for the review's finding, modal to owner, and
    // returns the result its buttons chose (0 go on, 1 handled, 3 show again).
    virtual int RunReview(CgcReview& review, MsgOwnerWindow owner) = 0;
};

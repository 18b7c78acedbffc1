// What the sentence-jump dialog decides, free of the window: the number the
// user asked for, clamped to the pane's sentences, becomes the pane's jump
// target, and the jump itself arrives as a posted command, so that it runs
// on the active pane after the dialog's own handler has returned.
#pragma once

class CeditNEditBase;

namespace plat {
class CommandPoster;
}

class CfindJumpSentenceDlgCore {
  public:
    // The dialog's control ids.
    enum ControlId : int { kIdNumber = 6017, kIdJump = 6027, kIdFirst = 6031, kIdLast = 6034 };

    CfindJumpSentenceDlgCore(CeditNEditBase* pane, plat::CommandPoster* poster)
        : pane_(pane), poster_(poster) {}

    void SetSentenceNumber(int number) { number_ = number; }
    // Jump: the number read from the edit; "先頭へ" and "末尾へ".
    void Jump(int number);
    void JumpToFirst() { Jump(1); }
    void JumpToLast();

  private:
    CeditNEditBase* pane_;
    plat::CommandPoster* poster_;
    int number_ = 1;
};

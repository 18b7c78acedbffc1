// A display for tests: records every message and answers questions and boxes
// with a Cancel from a script. One with no scripted answer left is answered
// no (a box with OK and Cancel: OK) and counted, so a test can see that the
// code asked more than it expected.
#pragma once

#include <deque>
#include <mutex>
#include <vector>

#include "components/msgdesk/msgDisplay.h"

class CmsgRecordingDisplay : public CmsgDisplay {
  public:
    int Show(const CmsgMessage& message) override;

    // Answers for the next questions, in order (kMsgAnswerYes / kMsgAnswerNo /
    // kMsgAnswerOk / kMsgAnswerCancel).
    void ScriptAnswers(std::initializer_list<int> answers);
    std::vector<CmsgMessage> Messages() const;
    size_t UnscriptedQuestions() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<CmsgMessage> messages_;
    std::deque<int> answers_;
    size_t unscripted_ = 0;
};

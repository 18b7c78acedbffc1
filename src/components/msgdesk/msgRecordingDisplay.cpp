/*
 * Keeps each shown message and answers from the front of a queue of scripted answers, with one
 * mutex around all of it, so a test may read its copy while other threads still show messages.
 */
#include "components/msgdesk/msgRecordingDisplay.h"

int CmsgRecordingDisplay::Show(const CmsgMessage& message) {
    std::lock_guard lock(mutex_);
    messages_.push_back(message);
    // A plain message returns before the queue is touched: with a single yes scripted, a note
    // followed by a question leaves the yes for the question.
    if (!IsMsgQuestion(message.style) && !IsMsgCancellable(message.style)) {
        return kMsgAnswerOk;
    }
    if (answers_.empty()) {
        ++unscripted_;
        return IsMsgQuestion(message.style) ? kMsgAnswerNo : kMsgAnswerOk;
    }
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void CmsgRecordingDisplay::ScriptAnswers(std::initializer_list<int> answers) {
    std::lock_guard lock(mutex_);
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

std::vector<CmsgMessage> CmsgRecordingDisplay::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

size_t CmsgRecordingDisplay::UnscriptedQuestions() const {
    std::lock_guard lock(mutex_);
    return unscripted_;
}

void CmsgRecordingDisplay::Clear() {
    std::lock_guard lock(mutex_);
    messages_.clear();
    answers_.clear();
    unscripted_ = 0;
}

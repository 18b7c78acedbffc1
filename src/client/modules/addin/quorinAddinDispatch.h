// Acts on the add-in's records and sends the program's own: the title
// (command 1), a sentence to translate (2), the request for its translation
// (3), the query of the window's direction (4) and the control codes (5),
// and the four control commands of the main frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/addinChannel/tolvaneCommData.h"

class CquorinAddinHost;
class CtolvaneClientCommMgr;

// A sentence as the word processor gives it, on one line: each line break
// and vertical tab becomes a blank, runs of blanks become one, and white
// space at both ends goes.
std::string JoinAddinText(std::string_view text);

class CquorinAddinDispatch {
  public:
    CquorinAddinDispatch(CquorinAddinHost& host, CtolvaneClientCommMgr& channel)
        : host_(host), channel_(channel) {}

    // The poll thread's notice reached the user-interface thread: takes the
    // waiting record, if it is still there, and acts on it.
    void OnReceiveData();
    void Act(const TolvaneCommData& record);
    // The main frame's commands 37260-37263: a control record to the add-in.
    void SendControl(ETolvaneCommControl code);
    // The user is told that a record did not reach the add-in.
    void OnSendFailed();

  private:
    void ReceiveText(const TolvaneCommData& record);
    void ReplyTranslation(const TolvaneCommData& record);
    void ReplyState(const TolvaneCommData& record);

    CquorinAddinHost& host_;
    CtolvaneClientCommMgr& channel_;
};

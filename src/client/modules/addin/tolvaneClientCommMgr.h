// The program's side of the word-processor add-in's channel: one instance for
// the life of the program, opened at start-up and closed at exit.
//
// The channel's poll thread never touches a window: it calls the notices
// given to Init, which hand the news to the user-interface thread; that
// thread takes the record with Receive and acts on it.
#pragma once

#include <string_view>

#include "lib/addinChannel/tolvaneCommChannel.h"

class CmsgApi;

class CtolvaneClientCommMgr {
  public:
    // How long a reply or control record waits for a busy channel before
    // the user is told it was not sent.
    static constexpr int kSendRetryMs = 1000;

    // What the poll thread reports: a record of the add-in waits, a record
    // could not be sent in time. Either may come from any thread.
    using Notices = CtolvaneCommChannel::Callbacks;

    static CtolvaneClientCommMgr& GetInstance();

    // Opens the channel for the product key and starts the poll thread;
    // false, with the reason shown through messages, when it cannot.
    bool Init(std::string_view productKey, CmsgApi& messages, Notices notices);
    bool IsOpen() const { return channel_.IsOpen(); }
    // False at once while another record is in flight.
    bool Send(const TolvaneCommData& record);
    // Sends, retrying while the channel is busy, and reports a record that
    // never went, or that no add-in took in its time, through
    // Notices::sendFailed.
    void SendOrRetry(const TolvaneCommData& record);
    // The add-in treats the program as present while its main window shows.
    void SetMainWindowVisible(bool visible) { channel_.SetProgramVisible(visible); }
    // Takes the add-in's waiting record; false when there is none.
    bool Receive(TolvaneCommData* record);
    // Stops the poll thread and closes the channel; harmless when closed.
    bool Close();

  private:
    CtolvaneClientCommMgr() = default;

    CtolvaneCommChannel channel_{kCommFromProgram};
};

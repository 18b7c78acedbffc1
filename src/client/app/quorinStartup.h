// The order in which the program starts and stops (CquorinApp::InitInstance
// and ExitInstance), against the steps of a CquorinStartupHost. Every step is
// traced; a fatal failure either stores the message that ExitInstance shows
// or is silent, and ends the start at once. The settings are saved only by a
// complete start (SettingsMaySave).
#pragma once

#include <ctime>
#include <string>

#include "client/app/quorinCommandLineInfo.h"

class CquorinStartupHost;

class CquorinStartup {
  public:
    explicit CquorinStartup(CquorinStartupHost& host) : host_(host) {}

    // Runs start-up; false ends the program (ExitInstance still runs).
    bool InitInstance(const CquorinCommandLineInfo& commandLine);
    // Opens the files named on the command line. Called once the event loop
    // runs: a question asked while opening (the text kind of a file, say)
    // needs a loop that maps its dialog.
    void OpenCommandLineFiles(const CquorinCommandLineInfo& commandLine);
    // Runs shutdown; returns the program's exit code.
    int ExitInstance();

    const std::string& GetInitErrMsg() const { return m_strInitErrMsg; }
    bool IsAutomation() const { return automation_; }
    // True once start-up went through to its end.
    bool SettingsMaySave() const { return complete_; }
    std::time_t GetStartTime() const { return startTime_; }
    const std::string& GetOsVersionText() const { return osVersion_; }
    // Files of the command line that did not open.
    int GetFailedOpens() const { return failedOpens_; }

  private:
    bool Fail(const std::string& message);
    void TraceStep(const std::string& text);

    CquorinStartupHost& host_;
    std::string m_strInitErrMsg;
    std::string osVersion_;
    std::time_t startTime_ = 0;
    bool automation_ = false;
    bool complete_ = false;
    bool handedOver_ = false;
    bool settingsMade_ = false;
    bool singleInstance_ = false;
    int handOverResult_ = 0;
    int failedOpens_ = 0;
};

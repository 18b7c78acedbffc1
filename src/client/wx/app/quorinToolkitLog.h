// Where the toolkit's own log messages go. Its debug-level messages are its
// developers' notes on its own bookkeeping (such as a window that lost a
// focus the toolkit had not seen it take, which it then ignores); a release
// build of the toolkit leaves them out, and the distribution's build writes
// them on standard error, where a user takes them for faults. The program
// keeps them in its trace; every other message goes where it went before.
#pragma once

#include <wx/log.h>

#include <memory>

class CquorinToolkitLog : public wxLog {
  public:
    // previous: the log target that took every message before (may be null).
    explicit CquorinToolkitLog(std::unique_ptr<wxLog> previous);
    ~CquorinToolkitLog() override;
    CquorinToolkitLog(const CquorinToolkitLog&) = delete;
    CquorinToolkitLog& operator=(const CquorinToolkitLog&) = delete;

    void Flush() override;

  protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

  private:
    std::unique_ptr<wxLog> previous_;
};

// Puts a CquorinToolkitLog in front of the toolkit's log target.
void InstallToolkitLog();

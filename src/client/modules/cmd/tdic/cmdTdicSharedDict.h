// The shared-file side of writing user dictionaries. Before a dialog may
// change a shared dictionary its download copy is brought up to date and the
// network file is held for this client alone; afterwards a changed copy is
// uploaded and every hold taken is given back, whatever happened in between.
// Failures are shown through the service's messages and written to its
// error log with this file's name and line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/sharevault/sharedFileMgr.h"

class CmsgApi;
class CmtBridgeDataDictList;

// The writable user dictionary around one registration dialog.
class CcmdTdicSharedWrite {
  public:
    // mgr may be null (no shared-file service).
    CcmdTdicSharedWrite(CsharedFileMgr* mgr, CmsgApi* msg, int type, std::string path,
                        std::string name);
    ~CcmdTdicSharedWrite();
    CcmdTdicSharedWrite(const CcmdTdicSharedWrite&) = delete;
    CcmdTdicSharedWrite& operator=(const CcmdTdicSharedWrite&) = delete;

    // Whether the dialog may run.
    bool Prepare();
    // After the dialog: uploads a changed copy and gives the hold back;
    // reports a failure of the whole protocol.
    void Finish();

  private:
    void log(int line, int status);
    void release();

    CsharedFileMgr* m_pMgr;
    CmsgApi* m_pMsg;
    int m_nType;
    std::string m_strPath;
    std::string m_strName;
    std::unique_ptr<CsharedFileElement> m_pElement;
    bool m_bHeld = false;
    int m_nResult = 0;
};

// The shared user dictionaries around one run of the browser.
class CcmdTdicSharedBrowse {
  public:
    CcmdTdicSharedBrowse(CsharedFileMgr* mgr, CmsgApi* msg, int type);
    ~CcmdTdicSharedBrowse();
    CcmdTdicSharedBrowse(const CcmdTdicSharedBrowse&) = delete;
    CcmdTdicSharedBrowse& operator=(const CcmdTdicSharedBrowse&) = delete;

    // Waits for every user dictionary of the catalogue, then holds every
    // shared one; whether the browser may run.
    bool Prepare(const CmtBridgeDataDictList* catalogue);
    // After a browser run that succeeded: uploads what changed.
    void Upload();
    // Gives back every hold still taken and reports a failure.
    void Finish();

  private:
    void log(int line, int status, const std::string& path);

    CsharedFileMgr* m_pMgr;
    CmsgApi* m_pMsg;
    int m_nType;
    std::vector<std::unique_ptr<CsharedFileElement>> m_elements;
    std::vector<bool> m_held;
    int m_nResult = 0;
    bool m_bFinished = false;
};

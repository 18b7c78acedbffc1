/*
 * Gives downloaded shared dictionaries the names found in the description library. Every refreshed
 * name goes to two holders, the direction's catalogue entry and the shared file manager's element,
 * which are joined by the download path.
 */
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "components/msgdesk/traceApi.h"
#include "components/sharevault/sharedFileMgr.h"
#include "components/termhelp/termDicHelper.h"

void CdataAppParam::RefreshSharedDictNames(int direction) {
    CsharedFileMgr* mgr = CsharedFileMgr::GetInstance();
    if (mgr == nullptr) {
        return;
    }
    for (int dir : {0, 1}) {
        // -1 takes both directions; 1 skips the round for 0.
        if (direction != -1 && direction != dir) {
            continue;
        }
        std::unique_ptr<TermDicHelper> helper =
            TermDicHelper::Create(GetSystemSubPath(dir), GetWorkPath());
        // Leaves the whole method, so if the second round fails here, names set in the first stay.
        if (helper == nullptr) {
            CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
            CtraceApi::TraceFile("shared dictionary names not refreshed: no description library");
            return;
        }
        CmtBridgeDataDictList& catalogue =
            dir == 0 ? *CdataDocParamEJ::SharedDictList() : *CdataDocParamJE::SharedDictList();
        for (int i = 0; i < catalogue.GetCount(); ++i) {
            CmtBridgeDataDict& entry = *catalogue.GetAt(i);
            DsharedFileInfo* info = mgr->ElementInfoFromDownloadPath(dir, entry.GetPathName());
            // Without an element in the manager the entry is passed over and keeps its present
            // name.
            if (info == nullptr) {
                continue;
            }
            // The caller's direction goes to the library unchanged: what it
            // makes of -1 is the library's business.
            std::string desc;
            if (helper->GetDesc(direction, entry.GetPathName(), desc)) {
                entry.SetDictName(desc);
                info->m_strTitle = desc;
            }
        }
    }
}

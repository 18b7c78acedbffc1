/*
 * Runs the new and rename dialogs on the page's copy of the dictionary list. Both functions first
 * test whether the operation is allowed, then give the dialog its entry, request window and list,
 * and take over the result only after OK. The sheet is both the parent of the dialog and the
 * window its requests go to.
 */
#include "client/modules/opt/wx/optDictNameHandlers.h"

#include <string>

#include "client/modules/data/docParam/dataDocParamDictInfo.h"
#include "client/modules/data/tables/dataStaticTables.h"
#include "client/modules/opt/dict/optDictSharedWrite.h"
#include "client/modules/opt/optDictData.h"
#include "client/modules/opt/optInfoData.h"
#include "client/modules/opt/wx/optDictCreateDlg.h"
#include "client/modules/opt/wx/optDictRenameDlg.h"
#include "client/seams/quorinMainFrameServices.h"

namespace {

bool HasDirection(const CoptInfoData& info) {
    return info.m_nDirection == 0 || info.m_nDirection == 1;
}

}  // namespace

std::int32_t NewDictionary(wxWindow* sheet, const CoptInfoData& info, CoptDictData& copy) {
    if (!HasDirection(info)) {
        return -1;
    }
    // The dialog fills this entry through a pointer, so it is declared first and outlives the
    // dialog.
    CoptDictParam entry;
    CoptDictCreateDlg dialog(sheet);
    dialog.SetExtension(UserDicExtensionTable(info.m_nDirection));
    dialog.SetEntry(&entry);
    dialog.SetRequestWindow(sheet);
    dialog.SetDictData(&copy);
    dialog.SetCheckNames(true);
    dialog.SetFolder(info.m_strDirUserPath);
    if (dialog.ShowModal() != wxID_OK) {
        return -1;
    }
    return copy.AddCreated(entry);
}

bool RenameDictionary(wxWindow* sheet, const CoptInfoData& info, CoptDictData& copy,
                      CoptDictParam* entry) {
    // The tests run from left to right, so CheckSharedWrite is asked only about an existing entry
    // of one of the two user kinds.
    if (entry == nullptr ||
        (entry->m_nKind != kDictKindUserWrite && entry->m_nKind != kDictKindUser) ||
        !CheckSharedWrite(entry, info.m_nDirection, MsgApiOrMainFrame(nullptr))) {
        return false;
    }
    CoptDictRenameDlg dialog(sheet);
    dialog.SetName(entry->m_strName);
    dialog.SetEntry(entry);
    dialog.SetRequestWindow(sheet);
    dialog.SetDictData(&copy);
    dialog.SetCheckNames(true);
    std::string name;
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    dialog.GetName(name);
    // An empty name leaves the old one in place, even after OK.
    if (name.empty()) {
        return false;
    }
    entry->m_strName = name;
    return true;
}

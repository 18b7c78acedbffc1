// How a document's dictionary setup reaches its engine connection: the list
// goes out with the learning dictionary and the defined words in front, and
// an entry the engine refuses is made read-only, demoted or dropped before
// the list is sent again. Repairs are reported once and saved.
#include <sys/stat.h>

#include "client/modules/data/docParam/dataDictMessages.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/mtBridgeResultCode.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/codePage.h"

namespace {

// Kind and ID switch together with readOnly; CheckDict later reads the kind to decide which repair
// a refused learning dictionary gets. The path is stored without its file extension, which
// GetDictExt supplies.
CmtBridgeDataDict learningDict(const std::string& path, bool readOnly) {
    CmtBridgeDataDict dict;
    dict.SetPathName(path);
    dict.SetDictName(plat::Sjis("学習辞書"));
    dict.SetKind(readOnly ? kDictKindLearnReadOnly : kDictKindLearn);
    dict.SetID(readOnly ? kDictIdLearnReadOnly : kDictIdLearn);
    dict.SetUsed(true);
    return dict;
}

// True when the file exists and nobody may write it.
bool isReadOnlyFile(const std::string& sjisPath) {
    // A path that does not convert without loss cannot be looked up reliably, so it counts as not
    // read-only, as does a missing file or a directory.
    size_t lost = 0;
    std::string name = plat::Utf8FromSjis(sjisPath, &lost);
    struct stat status {};
    if (lost != 0 || ::stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    // Only the permission bits count, not the rights of this process: mode 0444 gives true, while
    // 0644 gives false whoever owns the file.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// For example, "dic/user1" gives "user1", and a path without a slash comes back whole.
std::string DictFileName(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Changes every entry with exactly this path, not just the first. A null list is accepted because
// a document may have no shared catalogue.
void setKindByPath(CmtBridgeDataDictList* list, const std::string& path, int kind) {
    if (list == nullptr) {
        return;
    }
    for (int i = 0; i < list->GetCount(); ++i) {
        if (list->GetAt(i)->GetPathName() == path) {
            list->GetAt(i)->SetKind(kind);
        }
    }
}

}  // namespace

// While RefreshDict holds saving back, m_dictInfo lacks the user dictionaries, and writing it then
// would lose them from the saved setup. The request is only noted, and RefreshDict carries it out
// once the list is whole again.
void CdataDocParam::saveRepairedSetup() {
    if (m_bHoldRepairSave) {
        m_bRepairSavePending = true;
        return;
    }
    SaveMode({});
    SaveDictSettings({}, 0);
    // A document with a style gets the same repair written to the style file as well.
    std::string style = GetStylePath();
    if (!style.empty()) {
        SaveMode(style);
        SaveDictSettings(style, 0);
    }
}

// The mask decides only whether the user sees the message. Repairs are saved either way: reasons
// 0x10 with a mask of 0x01 shows nothing but still saves.
void CdataDocParam::reportRepairs(const std::string& lines, int reasons, int messageMask) {
    if (lines.empty()) {
        return;
    }
    if ((messageMask & reasons) != 0) {
        m_app.GetMsgApi().Display(
            m_pFrame, kMsgStyleCaution, "%s",
            plat::Sjis("次の辞書に異常がありました。再設定します。\n\n") + lines);
    }
    saveRepairedSetup();
}

// The temporary entry exists only to ask GetDictExt for the extension that fits the direction.
std::string CdataDocParam::LearningDictFile() const {
    return m_dictInfo.m_strLearnDicPath +
           learningDict(m_dictInfo.m_strLearnDicPath, false).GetDictExt(m_nDirection);
}

// Returns 1 once the engine takes the list and, if asked for, the defined words; otherwise 0. Each
// refusal either ends the call, removes an entry or demotes it to a kind whose next refusal
// removes it, so the loop must come to an end. A new case has to keep to that.
int CdataDocParam::CheckDict(CmtBridgeBase* engine, int readOnly, int sendDefinedWords,
                             int messageMask) {
    if (engine == nullptr) {
        return 0;
    }
    CmsgApi& messages = m_app.GetMsgApi();
    bool useLearn = m_dictInfo.UseLearnDic != 0 && !m_dictInfo.m_strLearnDicPath.empty();
    bool learnReadOnly = m_dictInfo.LearnDicReadOnly != 0 || readOnly != 0;
    // Work goes on in a copy. A change to it lasts for this call only, unless the same change is
    // also made to m_dictInfo.
    CmtBridgeDataDictList sent = m_dictInfo.m_dictList;
    // A read-only connection gets the writable user dictionaries as plain ones, while the
    // document's own list keeps their kinds.
    if (readOnly != 0) {
        for (int i = 0; i < sent.GetCount(); ++i) {
            if (sent.GetAt(i)->GetKind() == kDictKindUserWrite) {
                sent.GetAt(i)->SetKind(kDictKindUser);
            }
        }
    }
    // The learning dictionary first goes out alone and in writable form. That result is not looked
    // at; the answer to the full list in the loop below is what counts.
    if (useLearn) {
        CmtBridgeDataDictList learnOnly;
        learnOnly.Add(learningDict(m_dictInfo.m_strLearnDicPath, false));
        CmtBridgeParam block;
        block.SetDictList(learnOnly);
        engine->Request(eRequestTypeSetDictList, &block);
        sent.Insert(0, learningDict(m_dictInfo.m_strLearnDicPath, learnReadOnly));
    }
    // Inserted after the learning dictionary but also at position 0, so the final order is defined
    // words, learning dictionary, then the document's list. The index in a refusal code is looked
    // up in this combined list, not in m_dictInfo.
    CdefwordMgr* defwords = m_pDefwordMgr.get();
    if (defwords != nullptr && defwords->GetInUse() != 0) {
        CmtBridgeDataDict dict;
        dict.SetDictName(plat::Sjis("定義語"));
        dict.SetKind(kDictKindDefinedWords);
        dict.SetID(kDictIdDefinedWords);
        dict.SetUsed(true);
        sent.Insert(0, dict);
    }

    std::string lines;
    int reasons = 0;
    std::string inUse;
    // Every exit from the loop goes through here, so repairs made before a later failure are still
    // reported and saved. Dictionaries in use are told separately and cause no save, since nothing
    // in the setup changed for them.
    const auto done = [&](int result) {
        reportRepairs(lines, reasons, messageMask);
        if (!inUse.empty() && (messageMask & kDictInUseMessage) != 0) {
            messages.Display(m_pFrame, kMsgStyleCaution, kMsgDictsInUse, inUse);
        }
        return result;
    };
    for (;;) {
        CmtBridgeParam block;
        block.SetDictList(sent);
        if (engine->Request(eRequestTypeSetDictList, &block)) {
            int result = 1;
            // The defined words go out only after the list has been accepted. If they fail, the
            // call returns 0 although the engine already has the list.
            if (sendDefinedWords != 0 && defwords != nullptr && !defwords->SetToEngine(engine)) {
                if ((messageMask & 0x80) != 0) {
                    messages.Display(m_pFrame, kMsgStyleFailure,
                                     defwords->GetInUse() != 0 ? 40406u : 40405u);
                }
                result = 0;
            }
            return done(result);
        }
        int code = engine->GetResultCode();
        // A dictionary in use is left out of this list only. It stays in the setup, so the next
        // call tries it again.
        if (const int busy = CmtBridgeBase::InUseDictIndex(code);
            busy >= 0 && busy < sent.GetCount()) {
            // This refers into the list itself, so the text must be built before RemoveAt takes
            // the entry away.
            const CmtBridgeDataDict& entry = *sent.GetAt(busy);
            inUse += plat::Sjis("・") + entry.GetDictName() + "(" + entry.GetPathName() +
                     entry.GetDictExt(m_nDirection) + ")\n";
            sent.RemoveAt(busy);
            continue;
        }
        int index = CmtBridgeBase::RefusedDictIndex(code);
        // Without a valid index there is no entry to repair, so the call gives up. For codes that
        // IsServerError recognises, no message is shown here.
        if (index < 0 || index >= sent.GetCount()) {
            if (!messages.IsServerError(code) && (messageMask & 0x01) != 0) {
                messages.Display(m_pFrame, kMsgStyleFailure,
                                 plat::Sjis("辞書設定時のサーバーエラー(ErrCode=%d)"), code);
            }
            return done(0);
        }
        // Copied because the cases below replace or remove the list's entry and some still need
        // its path afterwards.
        CmtBridgeDataDict entry = *sent.GetAt(index);
        const std::string& path = entry.GetPathName();
        std::string nameAndPath = entry.GetDictName() + "(" + path + ")";
        switch (entry.GetKind()) {
            // The second step for the learning dictionary: even read-only it was refused, so it is
            // switched off in the setup.
            case kDictKindLearnReadOnly:
                lines += plat::Sjis("・") + nameAndPath + plat::Sjis("が開けません。\n");
                m_dictInfo.UseLearnDic = 0;
                sent.RemoveAt(index);
                reasons |= 0x02;
                break;
            // The first step for the learning dictionary: it is replaced at the same index by its
            // read-only form, and the loop sends the list again.
            case kDictKindLearn:
                m_dictInfo.LearnDicReadOnly = 1;
                lines +=
                    plat::Sjis("・") + nameAndPath + plat::Sjis("が書き込みモードで開けません。\n");
                sent.ReplaceAt(index,
                               learningDict(m_dictInfo.m_strLearnDicPath, /*readOnly=*/true));
                reasons |= 0x04;
                break;
            // A refused basic dictionary has no repair, so the call ends here.
            case kDictKindBasic:
                if ((messageMask & 0x08) != 0) {
                    messages.Display(m_pFrame, kMsgStyleFailure, 40400u);
                }
                return done(0);
            case kDictKindUserWrite:
                // The file's permissions choose only the wording and the reason bit; the demotion
                // below is the same in both cases.
                if (isReadOnlyFile(path + dictExtension())) {
                    lines += plat::Sjis("・") + nameAndPath + plat::Sjis("が読み取り専用です。\n");
                    reasons |= 0x10;
                } else {
                    lines += plat::Sjis("・") + nameAndPath + plat::Sjis("が開けません。\n");
                    reasons |= 0x20;
                }
                // The kind changes in three places: the list being sent, the document's setup and
                // the shared catalogue. A second refusal then meets the default case, which drops
                // the entry.
                sent.GetAt(index)->SetKind(kDictKindUser);
                setKindByPath(&m_dictInfo.m_dictList, path, kDictKindUser);
                setKindByPath(GetSharedDictList(), path, kDictKindUser);
                break;
            case kDictKindDefinedWords:
                // The defined words stay switched on; only this list goes
                // without them.
                lines += plat::Sjis("・") + nameAndPath + plat::Sjis("が開けません。\n");
                sent.RemoveAt(index);
                reasons |= 0x40;
                break;
            // Dropped from the sent list and the document's setup, but the shared catalogue keeps
            // its entry.
            default:
                lines += plat::Sjis("・") + nameAndPath + plat::Sjis("が開けません。\n");
                sent.RemoveAt(index);
                m_dictInfo.m_dictList.RemoveForDictPath(path);
                reasons |= 0x40;
                break;
        }
    }
}

// Sends the setup again without the user dictionaries, read-only and without loading the defined
// words, and then puts the document's list back.
int CdataDocParam::RefreshDict() {
    CmtBridgeBase* engine = m_app.GetEngineOfDocParam(*this);
    if (engine == nullptr) {
        return 0;
    }
    CmtBridgeDataDictList kept = m_dictInfo.m_dictList;
    CmtBridgeDataDictList& list = m_dictInfo.m_dictList;
    // Runs from the end so that a removal does not shift the entries still to be visited.
    for (int i = list.GetCount() - 1; i >= 0; --i) {
        int kind = list.GetAt(i)->GetKind();
        if (kind == kDictKindUserWrite || kind == kDictKindUser) {
            list.RemoveAt(i);
        }
    }
    m_bHoldRepairSave = true;
    m_bRepairSavePending = false;
    // The mask -1 has all bits set, so each kind of message may be shown.
    int result = CheckDict(engine, 1, 0, -1);
    m_bHoldRepairSave = false;
    // The list must be whole again before the save below. Changes to the learning dictionary's
    // switches lie outside the list and therefore remain.
    m_dictInfo.m_dictList = kept;
    if (m_bRepairSavePending) {
        m_bRepairSavePending = false;
        saveRepairedSetup();
    }
    return result;
}

// Brings the shared catalogue in line with what the engine reports about each dictionary. It works
// on a copy of each entry and writes back only those that changed.
void CdataDocParam::VerifyDictKinds(CmtBridgeBase* engine) {
    CmtBridgeDataDictList* catalogue = GetSharedDictList();
    for (int i = 0; catalogue != nullptr && i < catalogue->GetCount(); ++i) {
        CmtBridgeDataDict entry = *catalogue->GetAt(i);
        bool changed = false;
        if (entry.GetKind() != kDictKindSystemUser) {
            int kind = QueryDictKind(engine, entry.GetPathName());
            // A negative answer leaves the stored kind as it was.
            if (kind >= 0) {
                // A listed entry that the engine reports as a user dictionary becomes a system
                // user dictionary. The test below sees this new kind, so such an entry keeps its
                // name.
                if (kind == kDictKindUser && entry.GetKind() == kDictKindListed) {
                    kind = kDictKindSystemUser;
                }
                changed = changed || kind != entry.GetKind();
                entry.SetKind(kind);
            }
        }
        if (entry.GetKind() != kDictKindOptional && entry.GetKind() != kDictKindSystemUser) {
            std::string name;
            if (engine != nullptr && QueryDictName(engine, entry.GetPathName(), name) &&
                name != entry.GetDictName()) {
                entry.SetDictName(name);
                changed = true;
            }
        }
        if (changed) {
            catalogue->ReplaceAt(i, entry);
        }
    }
    // Set even when there is no catalogue to go through.
    m_dictInfo.m_bKindsVerified = 1;
}

// Returns 1 with the name and ID of the entry filled in, or 0 if it cannot be used. The ID is
// assigned only on success, so a failed or cancelled attempt takes none.
int CdataDocParam::RegisterDictToEngine(CmtBridgeBase* engine, CmtBridgeDataDict& entry) {
    if (engine == nullptr) {
        return 0;
    }
    CmsgApi& messages = m_app.GetMsgApi();
    // A file another program holds cannot be made or named now; the user
    // is told which, to try again.
    const auto tellInUse = [&] {
        // Reads the result of the engine's latest request, so it has to be called right after the
        // one that failed, before another is made.
        if (engine->GetResultCode() != mtcode::kDictInUse) {
            return false;
        }
        messages.Display(m_pFrame, kMsgStyleFailure, kMsgDictInUseNotWritten,
                         entry.GetPathName() + entry.GetDictExt(m_nDirection));
        return true;
    };
    CmtBridgeParam block;
    block.SetDictionaryData(entry);
    if (!engine->Request(eRequestTypeGetDictKind, &block)) {
        tellInUse();
        return 0;
    }
    int kind = block.GetDictionaryData().GetKind();
    // These three kinds are turned down, each with its own message.
    switch (kind) {
        case 0:
            messages.Display(m_pFrame, kMsgStyleCaution, 40412u);
            return 0;
        case 1:
            messages.Display(m_pFrame, kMsgStyleCaution, 40756u);
            return 0;
        case 6:
            messages.Display(m_pFrame, kMsgStyleCaution, 40757u);
            return 0;
        default:
            break;
    }
    // This kind needs its name stored through the engine. An empty name is asked for first, and
    // cancelling returns 0 before anything is written. The entry keeps the kind its caller gave
    // it.
    if (kind == kDictKindListed) {
        if (entry.GetDictName().empty()) {
            std::string name;
            if (!m_app.AskDictName(DictFileName(entry.GetPathName()), name)) {
                return 0;
            }
            entry.SetDictName(name);
        }
        CmtBridgeParam store;
        store.SetDictionaryData(entry);
        if (!engine->Request(eRequestTypeSetDictInfo, &store)) {
            if (!tellInUse()) {
                messages.Display(m_pFrame, kMsgStyleFailure, 40751u);
            }
            return 0;
        }
        entry.AssignDictID(*m_pDictIDMgr);
        return 1;
    }
    entry.SetKind(kind);
    std::string name;
    CmtBridgeParam info;
    info.SetDictionaryData(entry);
    // Failing to read the name is not an error: the file name stands in, so "dic/user1" is called
    // "user1".
    if (engine->Request(eRequestTypeGetDictInfo, &info)) {
        name = info.GetDictionaryData().GetDictName();
    }
    entry.SetDictName(name.empty() ? DictFileName(entry.GetPathName()) : name);
    entry.AssignDictID(*m_pDictIDMgr);
    return 1;
}

void CdataDocParam::CreateDefaultUserDict(CmtBridgeBase* engine) {
    CmtBridgeDataDict entry;
    entry.SetPathName(m_dictInfo.m_strUserDicPath);
    entry.SetDictName(plat::Sjis("ユーザー辞書"));
    // Only made writable if IsWriteUserDic does not already report a writable user dictionary in
    // the list.
    int kind = m_dictInfo.m_dictList.IsWriteUserDic() ? kDictKindUser : kDictKindUserWrite;
    entry.SetKind(kind);
    entry.SetColor(kDictColorWindowText);
    entry.SetUsed(true);
    if (!RegisterDictToEngine(engine, entry)) {
        return;
    }
    // RegisterDictToEngine may have overwritten the kind with the engine's answer, so the chosen
    // one is set again.
    entry.SetKind(kind);
    // A list over its limit does not take the entry, but the catalogue below still can.
    if (!m_dictInfo.m_dictList.IsOverLimit()) {
        m_dictInfo.m_dictList.Insert(0, entry);
    }
    CmtBridgeDataDictList* catalogue = GetSharedDictList();
    if (catalogue != nullptr && catalogue->Find(entry.GetPathName()) < 0) {
        catalogue->Insert(0, entry);
    }
    // Reached only on success, so after a failed attempt the dictionary stays wanted.
    m_dictInfo.m_bDefaultUserDictWanted = 0;
}

// Adds to the shared catalogue only, not to the document's list. A path already in the catalogue
// is not added twice, and the call still returns 1.
int CdataDocParam::AddUserDict(CmtBridgeBase* engine, CmtBridgeDataDict& entry) {
    if (!RegisterDictToEngine(engine, entry)) {
        return 0;
    }
    if (entry.GetKind() == kDictKindUserWrite) {
        entry.SetKind(kDictKindUser);
    }
    CmtBridgeDataDictList* catalogue = GetSharedDictList();
    if (catalogue != nullptr && catalogue->Find(entry.GetPathName()) < 0) {
        catalogue->Add(entry);
    }
    return 1;
}

void CdataDocParam::WriteNoStyleDefaults(CmtBridgeBase* engine) {
    // The file is about to be made, so its name is taken without the
    // existence check.
    std::string file = m_app.GetStyleFilePath(NoStyleName(), m_nDirection, false);
    if (file.empty()) {
        return;
    }
    // LoadDefaultDict and Save work on m_dictInfo, so the document's own setup is set aside here
    // and put back at the end.
    DdataDocParamDictInfo kept = m_dictInfo;
    LoadDefaultDict(nullptr, engine);
    Save(file, 1, nullptr);
    // Creating the dictionary changes m_dictInfo, so the defaults are loaded afresh and only the
    // dictionary settings are written again.
    if (m_dictInfo.m_bDefaultUserDictWanted != 0 && engine != nullptr) {
        CreateDefaultUserDict(engine);
        LoadDefaultDict(nullptr, engine);
        SaveDictSettings(file, 1);
    }
    m_dictInfo = kept;
}

bool CdataDocParam::RenameDictFile(std::string_view path, std::string_view newName) {
    std::unique_ptr<CsharedFileMgr::DicRenamer> renamer =
        CsharedFileMgr::DicRenamer::Create(m_app.GetSystemPath(), m_app.GetWorkPath());
    if (renamer == nullptr) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
        CtraceApi::TraceFile("dictionary %s not renamed: no dictionary library", path);
        return false;
    }
    // Direction 1 is passed as 1 and every other direction as 0; a result of 0 from Rename means
    // success.
    return renamer->Rename(m_nDirection == 1 ? 1 : 0, path, newName) == 0;
}

int CdataDocParam::RenameDict(const CmtBridgeDataDict& oldEntry,
                              const CmtBridgeDataDict& newEntry) {
    const std::string path = oldEntry.GetPathName();
    CmtBridgeDataDictList* catalogue = GetSharedDictList();
    int inList = m_dictInfo.m_dictList.Find(path);
    // With no catalogue this stays -1, so the later test for 0 or more also guards the pointer.
    int inCatalogue = catalogue != nullptr ? catalogue->Find(path) : -1;
    if (inList < 0 && inCatalogue < 0) {
        return 0;
    }
    // The file is renamed before either list changes, so a failure leaves both as they were.
    if (!RenameDictFile(path, newEntry.GetDictName())) {
        m_app.GetMsgApi().Display(m_pFrame, kMsgStyleFailure, 40751u);
        return 0;
    }
    if (inList >= 0) {
        m_dictInfo.m_dictList.ReplaceAt(inList, newEntry);
    }
    if (inCatalogue >= 0) {
        catalogue->ReplaceAt(inCatalogue, newEntry);
    }
    return 1;
}

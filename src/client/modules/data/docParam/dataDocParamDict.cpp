// The dictionary setup of a document: the catalogue of the direction built
// from the dictionary files found, the default list from the install
// defaults, and the lists kept in the user's store and in style files.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/docParam/dataDocParamSharedDicts.h"
#include "client/modules/data/io/dataReadFailureText.h"
#include "client/modules/data/tables/dataStaticTables.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "lib/settings/iniFileAccessor.h"
#include "lib/settings/registryAccessorHKLM.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"
#include "platform/settingsStore.h"

namespace {

// The number is padded to at least two digits: the prefix "UseDic" with 1 gives "UseDic01", with
// 100 "UseDic100". The buffer holds 31 characters and the terminator, and a longer key would be
// cut.
std::string keyName(const char* prefix, int k) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%02d", prefix, k);
    return buffer;
}

// A path without a slash comes back whole, and one that ends in a slash gives an empty string.
std::string lastPathElement(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Text made of blanks alone gives an empty string, because the second loop stops at begin.
// Carriage returns count as blanks, so the rest of a CR LF line end goes too.
std::string trimBlanks(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size() &&
           (text[begin] == ' ' || text[begin] == '\t' || text[begin] == '\r')) {
        ++begin;
    }
    size_t end = text.size();
    while (end > begin &&
           (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r')) {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
}

// The entry leaves here without an ID. Callers give it one with AssignDictID or SetID before they
// add it to a list.
CmtBridgeDataDict makeDict(std::string_view path, std::string_view name, int kind, bool used) {
    CmtBridgeDataDict dict;
    dict.SetPathName(path);
    dict.SetDictName(name);
    dict.SetKind(kind);
    dict.SetColor(kDictColorWindowText);
    dict.SetUsed(used);
    return dict;
}

}  // namespace

// A null setup stands for the document's own m_dictInfo. setDefaultDict fills the paths, the
// catalogue and the list; the two learning switches are read here afterwards.
void CdataDocParam::LoadDefaultDict(DdataDocParamDictInfo* setup, CmtBridgeBase* engine) {
    DdataDocParamDictInfo& target = setup != nullptr ? *setup : m_dictInfo;
    std::string section = GetDictSectionName(true);
    setDefaultDict(section, engine, &target);
    varnel::RegIniAccessor& ini = m_app.GetInstallDefaults();
    // setDefaultDict works on the same accessor, so the section is selected again before the
    // switches are read.
    ini.SetSection(section);
    // setDefaultDict falls back to the shared catalogue without storing the pointer; a setup that
    // came without one gets it here.
    if (target.m_pShared == nullptr) {
        target.m_pShared = GetSharedDictList();
    }
    // Without the keys, learning is on and the learning dictionary is writable.
    target.UseLearnDic = ini.GetInt("UseLearnDic", 1);
    target.LearnDicReadOnly = ini.GetInt("LearnDicReadOnly", 0);
}

// Works in a fixed order: read the paths and the UseDic names, fill the catalogue, then build the
// list from catalogue entries. The UseDic names are looked up in the catalogue, so a list built
// earlier would miss dictionaries that are found only during this call.
void CdataDocParam::setDefaultDict(std::string_view section, CmtBridgeBase* engine,
                                   DdataDocParamDictInfo* setup) {
    DdataDocParamDictInfo& target = setup != nullptr ? *setup : m_dictInfo;
    // The catalogue can be null. The folders and list files are then not searched, and the list
    // ends up holding the basic dictionary alone.
    CmtBridgeDataDictList* catalogue =
        target.m_pShared != nullptr ? target.m_pShared : GetSharedDictList();
    int direction = m_nDirection == 1 ? 1 : 0;
    int edition = m_app.GetEditionIndex();
    varnel::RegIniAccessor& ini = m_app.GetInstallDefaults();
    ini.SetSection(section);
    // Macros are expanded only in a value taken from the install defaults; the fallback is used as
    // it stands.
    auto pathKey = [&](const char* key, const std::string& fallback) {
        std::string value = ini.GetString(key, "");
        return value.empty() ? fallback : m_app.ExpandPathMacros(value);
    };
    target.m_strLearnDicPath =
        pathKey("LearnDic", m_app.GetUserPath() + LearnDicFolderTable(edition, direction));
    target.m_strUserDicPath =
        pathKey("UserDic", m_app.GetUserPath() + UserDicFolderTable(edition, direction));
    std::string listFile =
        pathKey("OptDicList", m_app.GetSystemPath() + DicListFileTable(edition, direction));
    std::vector<std::string> inUse;
    // The keys count from UseDic01 and reading ends at the first one that is missing or empty.
    // With UseDic01 and UseDic03 set, only UseDic01 is taken.
    for (int k = 1;; ++k) {
        std::string value = ini.GetString(keyName("UseDic", k), "");
        if (value.empty()) {
            break;
        }
        inUse.push_back(value);
    }
    // This second list has no fallback file. An empty path makes ReadOptDicListFile return at
    // once.
    std::string listFile2 = ini.GetString("OptDicList2", "");
    if (!listFile2.empty()) {
        listFile2 = m_app.ExpandPathMacros(listFile2);
    }

    bool foundDefaultUser = false;
    CmtBridgeDataDict defaultUser;
    if (catalogue != nullptr) {
        // Dictionary paths are kept without their extension, which is added just for the test on
        // disk. Paths compared through the catalogue must have the same form.
        if (plat::IsRegularFile(target.m_strUserDicPath + dictExtension())) {
            defaultUser = makeDict(target.m_strUserDicPath, plat::Sjis("ユーザー辞書"),
                                   kDictKindUserWrite, true);
            // An entry the catalogue already holds is taken over whole, with its ID and kind; only
            // a new one is given an ID.
            int known = catalogue->Find(defaultUser.GetPathName());
            if (known >= 0) {
                defaultUser = *catalogue->GetAt(known);
            } else {
                defaultUser.AssignDictID(*m_pDictIDMgr);
                catalogue->Add(defaultUser);
            }
            foundDefaultUser = true;
        }
        // The order of these sources decides the kind of a dictionary that turns up twice, because
        // a path already in the catalogue is not added again. A file met first in the system
        // folder stays kDictKindSystemUser even if a list file names it later.
        AddDictsFromFolder(*catalogue, m_app.GetSystemSubPath(m_nDirection) + "dic/",
                           "*" + dictExtension(), true);
        AddDictsFromFolder(*catalogue, m_app.GetUserSubPath(m_nDirection), "*" + dictExtension(),
                           false);
        // The copies of shared dictionaries live in a folder of their own:
        // known here, they stay in every list whether or not their share can
        // be reached at this start.
        for (const std::string& copy : SharedDictCopies(m_nDirection == 1 ? 1 : 0)) {
            AddDictFile(*catalogue, copy, false);
        }
        CtraceApi::TraceFile("CdataDocParam::setDefaultDict() strOptDicList=%s\n", listFile);
        ReadOptDicListFile(listFile, *catalogue, engine);
        CtraceApi::TraceFile("CdataDocParam::setDefaultDict() strOptDicList2=%s\n", listFile2);
        ReadOptDicListFile(listFile2, *catalogue, engine);
        AddRegisteredOptDicts(*catalogue);
    }

    // Only kDictKindUserWrite and kDictKindUser count as user dictionaries here. An entry of kind
    // kDictKindSystemUser does not, so system dictionaries alone leave the default user dictionary
    // wanted.
    bool hasUserDict = false;
    for (int i = 0; catalogue != nullptr && i < catalogue->GetCount(); ++i) {
        int kind = catalogue->GetAt(i)->GetKind();
        hasUserDict = hasUserDict || kind == kDictKindUserWrite || kind == kDictKindUser;
    }
    m_dictInfo.m_bDefaultUserDictWanted = hasUserDict ? 0 : 1;

    // The list is rebuilt in engine order. With UseDic01 and UseDic02 both known and a default
    // user dictionary found, it becomes user dictionary, UseDic01, UseDic02, basic dictionary. A
    // name the catalogue does not know is dropped without a message.
    target.m_dictList.Clear();
    for (const std::string& key : inUse) {
        int at = catalogue != nullptr ? catalogue->Find2(key) : -1;
        if (at >= 0) {
            // The kind is changed on the catalogue entry itself before it goes into the list, so
            // the catalogue shows the dictionary as optional too.
            catalogue->GetAt(at)->SetKind(kDictKindOptional);
            target.m_dictList.Add(*catalogue->GetAt(at));
        }
    }
    // The basic dictionary has no file, hence the empty path and the fixed ID in place of one from
    // the ID manager.
    CmtBridgeDataDict basic = makeDict("", plat::Sjis("基本語辞書"), kDictKindBasic, true);
    basic.SetID(kDictIdBasic);
    target.m_dictList.Add(basic);
    if (m_dictInfo.m_bDefaultUserDictWanted == 0 && foundDefaultUser) {
        target.m_dictList.Insert(0, defaultUser);
    }
}

// The folder is joined to the file name directly, so it must end in a slash. If the folder cannot
// be listed, the catalogue stays as it is.
void CdataDocParam::AddDictsFromFolder(CmtBridgeDataDictList& catalogue, std::string_view folder,
                                       std::string_view pattern, bool fromSystemFolder) {
    plat::FolderListing listing;
    if (plat::ListFolder(folder, pattern, &listing) != 0) {
        return;
    }
    for (const plat::FolderEntry& entry : listing.entries) {
        if (entry.isFolder) {
            continue;
        }
        std::string file = std::string(folder) + entry.name;
        // Cuts the name at its last dot to get the form the catalogue uses: "/d/abc.x" becomes
        // "/d/abc".
        size_t dot = file.rfind('.');
        AddDictFile(catalogue, dot == std::string::npos ? file : file.substr(0, dot),
                    fromSystemFolder);
    }
}

// Adds one file by its path without extension. A known path is left alone, so repeated calls
// neither duplicate an entry nor change its name, kind or ID.
void CdataDocParam::AddDictFile(CmtBridgeDataDictList& catalogue, const std::string& path,
                                bool fromSystemFolder) {
    if (catalogue.Find(path) >= 0) {
        return;
    }
    int kind = fromSystemFolder ? kDictKindSystemUser : kDictKindUser;
    std::string name;
    // A dictionary whose name the engine does not give is still added, under its file name and as
    // optional. Without an engine QueryDictName succeeds with the file name, and the kind chosen
    // from the folder stays.
    if (!QueryDictName(m_app.GetActiveFrameEngine(), path, name)) {
        name = lastPathElement(path);
        kind = kDictKindOptional;
    }
    CmtBridgeDataDict dict = makeDict(path, name, kind, false);
    dict.AssignDictID(*m_pDictIDMgr);
    catalogue.Add(dict);
}

// Each line holds a name, a separator and a path without extension. Unusable lines are skipped one
// by one and do not end the reading. The engine may be null, in which case the files are entered
// without being asked about.
void CdataDocParam::ReadOptDicListFile(std::string_view path, CmtBridgeDataDictList& catalogue,
                                       CmtBridgeBase* engine) {
    // A list names a dictionary a line: a few kilobytes.
    constexpr size_t kMaxListFileBytes = size_t{4} << 20;
    if (path.empty()) {
        return;
    }
    std::string bytes;
    uint64_t size = 0;
    if (const int error = plat::ReadWholeFileUpTo(path, kMaxListFileBytes, &bytes, &size);
        error != 0) {
        // No list is a setup without optional dictionaries; one that cannot
        // be read leaves them out, and the user learns why.
        if (error != ENOENT) {
            m_app.GetMsgApi().Display(
                m_pFrame, kMsgStyleCaution,
                plat::Sjis("オプション辞書の一覧を読み込めませんでした。\n%s\n%s"), path,
                ReadFailureText(error, size, kMaxListFileBytes));
        }
        return;
    }
    size_t lineStart = 0;
    while (lineStart < bytes.size()) {
        size_t lineEnd = bytes.find('\n', lineStart);
        // The last line may lack its line feed. lineStart then becomes one more than the size,
        // which ends the loop.
        if (lineEnd == std::string::npos) {
            lineEnd = bytes.size();
        }
        std::string line = bytes.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == ';' || line[0] == '#') {
            continue;
        }
        // A semicolon wins over an equals sign wherever it stands: "A=B;dic/x" gives the name
        // "A=B" and the path "dic/x". The equals sign separates only in lines without a semicolon.
        size_t separator = line.find(';');
        if (separator == std::string::npos) {
            separator = line.find('=');
        }
        if (separator == std::string::npos || separator == 0) {
            continue;
        }
        std::string name = line.substr(0, separator);
        // Only the path is trimmed; blanks around the name stay part of it.
        std::string dictPath = trimBlanks(std::string_view(line).substr(separator + 1));
        if (dictPath.empty()) {
            continue;
        }
        // A relative path counts from the system path and is made absolute before the lookup, so
        // that it can match entries found by other means.
        if (dictPath[0] != '/') {
            dictPath = m_app.GetSystemPath() + dictPath;
        }
        if (!plat::IsRegularFile(dictPath + dictExtension())) {
            continue;
        }
        // Without an engine the kind stays kDictKindListed. With one, an answer of kDictKindUser
        // becomes kDictKindSystemUser, which keeps a listed dictionary from passing for the user's
        // own in the scan of setDefaultDict.
        int kind = kDictKindListed;
        if (engine != nullptr) {
            kind = QueryDictKind(engine, dictPath);
            if (kind < 0) {
                continue;  // the engine cannot open the file
            }
            if (kind == kDictKindUser) {
                kind = kDictKindSystemUser;
            }
        }
        CmtBridgeDataDict dict = makeDict(dictPath, name, kind, false);
        if (catalogue.Find(dictPath) < 0) {
            dict.AssignDictID(*m_pDictIDMgr);
            catalogue.Add(dict);
        }
    }
}

// The path goes out in a parameter block and the answer is read from the same block. A negative
// result means that there is no engine or that the request failed.
int CdataDocParam::QueryDictKind(CmtBridgeBase* engine, std::string_view path) {
    if (engine == nullptr) {
        return -1;
    }
    CmtBridgeParam block;
    CmtBridgeDataDict dict;
    dict.SetPathName(path);
    block.SetDictionaryData(dict);
    if (!engine->Request(eRequestTypeGetDictKind, &block)) {
        return -1;
    }
    return block.GetDictionaryData().GetKind();
}

// With no engine the last path element serves as the name and the call succeeds. An engine that
// answers with an empty name counts as a failure, and the caller must choose a name itself.
bool CdataDocParam::QueryDictName(CmtBridgeBase* engine, std::string_view path, std::string& name) {
    if (engine == nullptr) {
        name = lastPathElement(path);
        return true;
    }
    CmtBridgeParam block;
    CmtBridgeDataDict dict;
    dict.SetPathName(path);
    block.SetDictionaryData(dict);
    if (!engine->Request(eRequestTypeGetDictInfo, &block)) {
        return false;
    }
    name = block.GetDictionaryData().GetDictName();
    return !name.empty();
}

// Lays stored values over the present setup: a key missing from the store takes the value of
// m_dictInfo, even when another setup is being filled. A file that holds only some of the keys
// therefore changes only those.
void CdataDocParam::LoadDictSettings(std::string_view file, DdataDocParamDictInfo* setup) {
    DdataDocParamDictInfo& target = setup != nullptr ? *setup : m_dictInfo;
    std::string section = GetDictSectionName(false);
    LoadDictLists(section, file, &target);
    varnel::RegIniAccessor& accessor = dictAccessor(file);
    accessor.SetSection(section);
    if (target.m_pShared == nullptr) {
        target.m_pShared = GetSharedDictList();
    }
    target.UseLearnDic = accessor.GetInt("UseLearnDic", m_dictInfo.UseLearnDic);
    target.LearnDicReadOnly = accessor.GetInt("LearnDicReadOnly", m_dictInfo.LearnDicReadOnly);
}

// Writes the document's own m_dictInfo under the section and keys that LoadDictSettings reads; the
// two must change together.
void CdataDocParam::SaveDictSettings(std::string_view file, int flag) {
    std::string section = GetDictSectionName(false);
    SaveDictLists(section, file, flag);
    varnel::RegIniAccessor& accessor = dictAccessor(file);
    accessor.SetSection(section);
    accessor.WriteInt("UseLearnDic", m_dictInfo.UseLearnDic);
    accessor.WriteInt("LearnDicReadOnly", m_dictInfo.LearnDicReadOnly);
}

// The document's list is read for any file, the catalogue only when the file name is empty. A
// style file can thus change the document's list without touching the catalogue that other
// documents share.
void CdataDocParam::LoadDictLists(std::string_view section, std::string_view file,
                                  DdataDocParamDictInfo* setup) {
    DdataDocParamDictInfo& target = setup != nullptr ? *setup : m_dictInfo;
    varnel::RegIniAccessor& accessor = dictAccessor(file);
    accessor.SetSection(section);
    // A missing LearnDic key keeps the present path, while a key stored empty leaves the path
    // empty.
    std::string learn = accessor.GetString("LearnDic", m_dictInfo.m_strLearnDicPath);
    if (!learn.empty()) {
        learn = m_app.ExpandPathMacros(learn);
    }
    target.m_strLearnDicPath = learn;
    ReadDictList(section, accessor, target.m_dictList, true);
    CmtBridgeDataDictList* catalogue = GetSharedDictList();
    if (file.empty() && catalogue != nullptr) {
        ReadDictList(section, accessor, *catalogue, false);
    }
}

// The counterpart of LoadDictLists, with the same condition: the catalogue is written only when
// the file name is empty.
void CdataDocParam::SaveDictLists(std::string_view section, std::string_view file, int) {
    varnel::RegIniAccessor& accessor = dictAccessor(file);
    accessor.SetSection(section);
    accessor.WriteString("LearnDic", m_dictInfo.m_strLearnDicPath);
    WriteDictList(section, accessor, m_dictInfo.m_dictList, true);
    CmtBridgeDataDictList* catalogue = GetSharedDictList();
    if (file.empty() && catalogue != nullptr) {
        WriteDictList(section, accessor, *catalogue, false);
    }
}

// The document's list is kept in the subsection "\A", the catalogue in "\P". Entries are numbered
// from 00, unlike the UseDic keys, which start at 01. The document's list is replaced, while the
// catalogue is merged by path.
void CdataDocParam::ReadDictList(std::string_view section, varnel::RegIniAccessor& accessor,
                                 CmtBridgeDataDictList& list, bool isDocumentList) {
    std::string listSection = std::string(section) + (isDocumentList ? "\\A" : "\\P");
    std::string previous = accessor.SetSection(listSection);
    int count = accessor.GetInt("_Count", 0);
    // The list is cleared only when the store has entries to put in its place; otherwise the
    // present one stays.
    if (isDocumentList && count > 0) {
        list.Clear();
    }
    for (int k = 0; k < count; ++k) {
        // A missing KIND key reads as kDictKindEnd. Such an entry is skipped, but the loop goes on
        // to the later numbers.
        int kind = accessor.GetInt(keyName("KIND", k), 0);
        if (kind == kDictKindEnd) {
            continue;
        }
        std::string path = accessor.GetString(keyName("PATH", k), "");
        if (!path.empty()) {
            path = m_app.ExpandPathMacros(path);
        }
        CmtBridgeDataDict dict =
            makeDict(path, accessor.GetString(keyName("NAME", k), ""), kind, false);
        // The ID written by WriteDictList is not read back; the ID manager assigns one on each
        // load.
        dict.AssignDictID(*m_pDictIDMgr);
        if (isDocumentList) {
            dict.SetUsed(accessor.GetInt(keyName("USE", k), 0) != 0);
            dict.SetYougo(accessor.GetInt(keyName("YOUGO", k), 0) != 0);
        }
        dict.SetColor(static_cast<std::uint32_t>(
            accessor.GetInt(keyName("COLOR", k), static_cast<int>(kDictColorWindowText))));
        // An entry whose file no longer exists is dropped. The basic dictionary has no file and is
        // exempt, or it would vanish from every list loaded.
        if (kind != kDictKindBasic && !plat::IsRegularFile(path + dictExtension())) {
            continue;
        }
        if (isDocumentList) {
            list.Add(dict);
            continue;
        }
        // In the catalogue a stored entry takes the place of the one with the same path, so the
        // stored name, kind and colour win and the position is kept.
        int known = list.Find(path);
        if (known >= 0) {
            list.ReplaceAt(known, dict);
        } else {
            list.Add(dict);
        }
    }
    // The caller goes on using this accessor, so its section is put back.
    accessor.SetSection(previous);
}

void CdataDocParam::WriteDictList(std::string_view section, varnel::RegIniAccessor& accessor,
                                  const CmtBridgeDataDictList& list, bool isDocumentList) {
    std::string listSection = std::string(section) + (isDocumentList ? "\\A" : "\\P");
    std::string previous = accessor.SetSection(listSection);
    // The old section goes first, since a shorter list would leave stale keys behind: after five
    // entries, saving three would keep KIND03 and KIND04.
    if (accessor.GetInt("_Count", 0) > 0) {
        accessor.DeleteSection(listSection);
    }
    for (int k = 0; k < list.GetCount(); ++k) {
        const CmtBridgeDataDict& dict = *list.GetAt(k);
        accessor.WriteInt(keyName("KIND", k), dict.GetKind());
        accessor.WriteString(keyName("PATH", k), dict.GetPathName());
        accessor.WriteString(keyName("NAME", k), dict.GetDictName());
        accessor.WriteInt(keyName("ID", k), dict.GetID());
        accessor.WriteInt(keyName("COLOR", k), static_cast<int>(dict.GetColor()));
        if (isDocumentList) {
            accessor.WriteInt(keyName("USE", k), dict.IsUsed() ? 1 : 0);
            accessor.WriteInt(keyName("YOUGO", k), dict.IsYougo() ? 1 : 0);
        }
    }
    accessor.WriteInt("_Count", list.GetCount());
    accessor.SetSection(previous);
}

// With intoDocument true the setup overwrites that of the document, otherwise it receives it. The
// whole structure is assigned, paths and switches included.
void CdataDocParam::CopyDictInfo(DdataDocParamDictInfo& setup, bool intoDocument) {
    if (intoDocument) {
        m_dictInfo = setup;
    } else {
        setup = m_dictInfo;
    }
}

// The test looks at the Yougo mark alone, so a marked dictionary counts even when it is not set as
// used.
bool CdataDocParam::HasTermDict() const {
    const CmtBridgeDataDictList& list = m_dictInfo.m_dictList;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetAt(i)->IsYougo()) {
            return true;
        }
    }
    return false;
}

// Joins two sources: the *.ods files in the program folder say which keywords this program
// accepts, and the machine-wide settings say which optional dictionaries are installed. Only an
// installed dictionary with an accepted keyword and its files in place enters the catalogue.
void CdataDocParam::AddRegisteredOptDicts(CmtBridgeDataDictList& catalogue) {
    std::vector<std::string> keywords;
    std::string programFolder = m_app.GetProgramPath();
    plat::FolderListing listing;
    if (plat::ListFolder(programFolder, "*.ods", &listing) == 0) {
        for (const plat::FolderEntry& entry : listing.entries) {
            if (entry.isFolder) {
                continue;
            }
            varnel::IniFileAccessor description(programFolder + entry.name, "AppInfo");
            std::string list = description.GetString("Keyword", "");
            // The list is split at commas and empty parts are dropped: "A, ,B" gives "A" and "B".
            // After the last part start passes the size by one, which ends the loop.
            for (size_t start = 0; start <= list.size();) {
                size_t comma = list.find(',', start);
                if (comma == std::string::npos) {
                    comma = list.size();
                }
                std::string keyword =
                    trimBlanks(std::string_view(list).substr(start, comma - start));
                if (!keyword.empty()) {
                    keywords.push_back(keyword);
                }
                start = comma + 1;
            }
        }
    }
    // With no keyword nothing could match, so the settings are not opened at all.
    if (keywords.empty()) {
        return;
    }

    const std::string key =
        std::string("SOFTWARE\\Varnel\\OptDic\\") + (m_nDirection == 1 ? "DicJE" : "DicEJ");
    plat::SettingsStore* store = plat::SettingsStore::ForRoot(plat::SettingsRoot::kLocalMachine);
    std::vector<std::string> subKeys;
    plat::StoreStatus status = store->ListSubKeys(key, &subKeys);
    // An absent key just means that no optional dictionary is installed and passes silently. Other
    // failures are traced, and the catalogue stays unchanged in both cases.
    if (status != plat::StoreStatus::kOk) {
        if (status != plat::StoreStatus::kAbsent) {
            CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
            CtraceApi::TraceFile("optional dictionaries not read: %s", store->LastError());
        }
        return;
    }
    varnel::RegistryAccessorHKLM machine(key, "");
    for (const std::string& subKey : subKeys) {
        machine.SetSection(subKey);
        std::string keyword = machine.GetString("Keyword", "");
        // The match is exact, including case.
        if (std::find(keywords.begin(), keywords.end(), keyword) == keywords.end()) {
            continue;
        }
        std::string id = machine.GetString("ID", "");
        std::string location = machine.GetString("InstallLocation", "");
        std::string name = machine.GetString("Name", "");
        // Only an absolute install location is accepted; an entry without one is traced and
        // skipped.
        if (location.empty() || location[0] != '/') {
            CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
            CtraceApi::TraceFile("optional dictionary %s skipped: install location \"%s\"", subKey,
                                 location);
            continue;
        }
        bool complete = true;
        // The files named by File#00, File#01 and File#02 must all exist. The loop ends at the
        // first one missing, and the dictionary is then left out.
        for (int i = 0; i < 3 && complete; ++i) {
            std::string file = machine.GetString("File#0" + std::to_string(i), "");
            complete = plat::IsRegularFile(CombinePath(location, file));
        }
        if (!complete) {
            continue;
        }
        // The dictionary's path is the install location joined with its ID; the three files above
        // only show that the installation is complete.
        std::string path = CombinePath(location, id);
        if (catalogue.Find(path) < 0) {
            CmtBridgeDataDict dict = makeDict(path, name, kDictKindOptional, false);
            dict.AssignDictID(*m_pDictIDMgr);
            catalogue.Add(dict);
        }
    }
}

/*
 * Builds the program's shortcut keys from its resources and the user's file, and turns them into
 * one accelerator table per menu. Initialize comes first: it collects the menu names and command
 * lists that LoadUserAccel needs to drop unknown commands and to build the tables. LoadUserAccel
 * fills m_current from the user's file or, failing that, from the resources. An edited set comes
 * in through CopyAccelData and takes effect with Apply, which rebuilds the tables and saves. The
 * menu texts are written separately, from the same m_current.
 */
#include "client/modules/opt/accel/optAccelDataMgr.h"

#include <algorithm>
#include <cstring>

#include "client/modules/opt/accel/optAccelMenuApi.h"
#include "client/modules/opt/accel/optAccelResources.h"
#include "client/modules/util/keyNames.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

constexpr int kTraceLevel = 8;
// The position in this array is also the index into m_commandLists and m_tables, and it sets the
// order in which the resources are loaded.
constexpr std::array<int, CoptAccelDataMgr::kMenuCount> kMenuResIds = {kAccelMenuEJ, kAccelMenuJE,
                                                                       kAccelMenuMain};
constexpr const char* kMenuPathSeparator = " / ";
constexpr const char* kDamagedSuffix = ".damaged";

// An empty prefix adds no separator: "" and "Open" give "Open", while "Recent" and "Open" give
// "Recent / Open".
std::string JoinMenuPath(const std::string& prefix, const std::string& text) {
    return prefix.empty() ? text : prefix + kMenuPathSeparator + text;
}

}  // namespace

CoptAccelDataMgr::CoptAccelDataMgr(CoptAccelResourceApi& resources, std::string userFolder)
    : m_resources(resources), m_strUserFolder(std::move(userFolder)) {}

// Index -1 asks for the number of menus; other values outside the array give 0.
int CoptAccelDataMgr::GetMenuResId(int index) {
    if (index == -1) {
        return kMenuCount;
    }
    if (index < 0 || index >= kMenuCount) {
        return 0;
    }
    return kMenuResIds[index];
}

// Both ends of the range are excluded. CollectMenuNames gives these commands no element, so
// ReconcileCommands finds none for them when it removes keys.
bool CoptAccelDataMgr::IsExcludedCommand(std::uint32_t command) {
    return command == 0 || (command >= 57616 && command <= 57631);
}

// Mode 0 cuts the key text at the tab, mode 1 cuts at the mnemonic "(&". "Open(&O)\tCtrl+O"
// becomes "Open(&O)" with mode 0, and that becomes "Open" with mode 1. A text without the mark
// stays whole. Mode 99 ignores the text and returns the path separator.
std::string CoptAccelDataMgr::TrimMenuText(std::string_view text, int mode) {
    switch (mode) {
        case 0:
            return std::string(text.substr(0, text.find('\t')));
        case 1:
            return std::string(text.substr(0, text.find("(&")));
        case 99:
            return kMenuPathSeparator;
        default:
            return std::string(text);
    }
}

// ---- Start-up ----

void CoptAccelDataMgr::Initialize() {
    m_defaults.RemoveAll();
    m_menuData.RemoveAll();
    LoadAllAccelResources(&m_defaults);
    LoadAllMenuNames(&m_menuData);
    SortKeys(m_defaults);
    // Needs the menu names loaded above; with empty menu data it would remove every default key.
    ReconcileCommands(&m_defaults, &m_menuData, true);
    for (auto& list : m_commandLists) {
        list.clear();
    }
    LoadAllMenuCommands();
    m_bReady = true;
}

bool CoptAccelDataMgr::LoadUserAccel() {
    const std::string path = GetUserAccelPath();
    // Cleared first, so that after a good load, or when there is simply no file, no problem is
    // reported.
    m_strLoadProblem.clear();
    bool read = false;
    if (!path.empty()) {
        m_current.RemoveAll();
        read = ReadAccelFile(path, &m_current);
        // A missing file is no damage: the defaults are used without a message. Only a file that
        // exists and cannot be read is moved aside.
        if (!read && plat::FileExists(path)) {
            KeepDamagedFile(path);
        }
    }
    if (!read) {
        // A failed read may have left some entries behind, and these must not mix with the
        // defaults.
        m_current.RemoveAll();
        LoadAllAccelResources(&m_current);
        SortKeys(m_current);
    }
    // Applies to the user's keys as well as to the defaults: commands without a menu element leave
    // the set before the tables are built.
    ReconcileCommands(&m_current, &m_menuData, true);
    RebuildAccelTables();
    return true;
}

void CoptAccelDataMgr::KeepDamagedFile(const std::string& path) {
    // The file moves aside, so the next start reads the defaults instead of
    // warning again; an earlier copy keeps its name.
    std::string copy = path + kDamagedSuffix;
    // With "x.damaged" already there, the loop tries "x.damaged-2", then "x.damaged-3", until a
    // name is free.
    for (int n = 2; plat::FileExists(copy); ++n) {
        copy = path + kDamagedSuffix + "-" + std::to_string(n);
    }
    // 0 means the file was moved. Otherwise it stays in place, and the next start that cannot read
    // it comes here again; the code is then shown as an errno text.
    const int error = plat::RenameFile(path, copy);
    CtraceApi::TraceInfo(__FILE__, __LINE__, kTraceLevel);
    CtraceApi::TraceFile("CoptAccelDataMgr::LoadUserAccel() %s not read, default keys, moved: %d\n",
                         plat::Utf8FromSjis(path), error);
    m_strLoadProblem =
        plat::Sjis(
            "キーボードショートカットのファイルを読み込めないため、初期状態のキーを使います。\n") +
        path;
    m_strLoadProblem += error == 0 ? plat::Sjis("\n\n元のファイルは次の名前で残しました。\n") + copy
                                   : plat::Sjis("\n\n元のファイルを移せませんでした: ") +
                                         plat::SjisFromUtf8(std::strerror(error));
}

// ---- Default keys ----

void CoptAccelDataMgr::SetAccelData(std::span<const DquorinAccel> entries,
                                    CoptAccelData* keys) const {
    for (const DquorinAccel& entry : entries) {
        const auto command = static_cast<std::uint32_t>(entry.command);
        // The entry is made before the key is judged, so a command whose keys are all refused
        // remains in the set without keys.
        CoptAccelParam* param = keys->FindCommand(command);
        if (param == nullptr) {
            param = keys->AddCommand(command);
        }
        const AccelKey key = MakeAccelKey(entry.key, entry.flags);
        // A key belongs to one command, and the first to claim it keeps it. A clash with another
        // command is traced; a repeat within the same command is passed over silently.
        if (const CoptAccelParam* holder = keys->FindKey(key); holder != nullptr) {
            if (holder != param) {
                CtraceApi::TraceInfo(__FILE__, __LINE__, kTraceLevel);
                CtraceApi::TraceFile(
                    "CoptAccelDataMgr::SetAccelData() Key duplicate. cmd = %d  key = %x\n",
                    entry.command, key);
            }
            continue;
        }
        // A key that may not be assigned is dropped without a trace.
        if (IsAssignableKey(key)) {
            param->AddKey(key);
        }
    }
}

bool CoptAccelDataMgr::LoadAccelResource(int resourceId, CoptAccelData* keys) const {
    std::span<const DquorinAccel> entries = AccelResourceEntries(resourceId);
    // An empty span counts as a missing resource and leaves the keys untouched.
    if (entries.empty()) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, kTraceLevel);
        CtraceApi::TraceFile("CoptAccelDataMgr::LoadAccelResource() hAccel == NULL ResID = %d\n",
                             resourceId);
        return false;
    }
    SetAccelData(entries, keys);
    return true;
}

bool CoptAccelDataMgr::LoadAllAccelResources(CoptAccelData* keys) const {
    if (keys == nullptr) {
        return false;
    }
    for (int i = 0; i < kMenuCount; ++i) {
        // The resources go into one set, so on a clash the earlier one wins. The result is
        // ignored, so one missing resource does not stop the rest.
        LoadAccelResource(GetMenuResId(i), keys);
    }
    return true;
}

// ---- Menu names ----

void CoptAccelDataMgr::CollectMenuNames(CoptAccelMenuApi& menu, const std::string& prefix,
                                        CoptAccelMenuParam* group) const {
    for (int i = 0; i < menu.GetItemCount(); ++i) {
        // The key text goes first and then the mnemonic, leaving the bare name for the path.
        const std::string text = TrimMenuText(TrimMenuText(menu.GetItemText(i), 0), 1);
        // A popup only adds a level to the path; its own id is not read.
        if (std::unique_ptr<CoptAccelMenuApi> popup = menu.GetSubMenu(i)) {
            CollectMenuNames(*popup, JoinMenuPath(prefix, text), group);
            continue;
        }
        const auto command = static_cast<std::uint32_t>(menu.GetItemId(i));
        if (IsExcludedCommand(command)) {
            continue;
        }
        const std::string name = JoinMenuPath(prefix, text);
        // Menus from several resources share their groups, so the same command under the same path
        // is entered once.
        if (group->FindElement(command, name) == nullptr) {
            group->AddElement(command, name);
        }
    }
}

bool CoptAccelDataMgr::LoadMenuNames(int menuId, CoptAccelMenuData* menuData) {
    std::unique_ptr<CoptAccelMenuApi> bar = m_resources.LoadMenu(menuId);
    if (!bar) {
        return false;
    }
    for (int i = 0; i < bar->GetItemCount(); ++i) {
        const std::string name = TrimMenuText(bar->GetItemText(i), 1);
        // Top-level menus of the same name from different resources are merged into one group.
        CoptAccelMenuParam* group = menuData->FindGroup(name);
        if (group == nullptr) {
            group = menuData->AddGroup(name);
        }
        // A bar item without a popup still gets its group, but the group gains no element from it.
        if (std::unique_ptr<CoptAccelMenuApi> popup = bar->GetSubMenu(i)) {
            CollectMenuNames(*popup, std::string(), group);
        }
    }
    return true;
}

bool CoptAccelDataMgr::LoadAllMenuNames(CoptAccelMenuData* menuData) {
    if (menuData == nullptr) {
        return false;
    }
    for (int i = 0; i < kMenuCount; ++i) {
        LoadMenuNames(GetMenuResId(i), menuData);
    }
    return true;
}

void CoptAccelDataMgr::AddUnlistedCommand(std::uint32_t command,
                                          CoptAccelMenuData* menuData) const {
    const std::string groupName = plat::Sjis("メニューに属していないコマンド");
    CoptAccelMenuParam* group = menuData->FindGroup(groupName);
    if (group == nullptr) {
        group = menuData->AddGroup(groupName);
    }
    std::string name;
    switch (command) {
        case 57600:
            name = plat::Sjis("新規作成");
            break;
        case 57644:
            name = plat::Sjis("やり直し");
            break;
        case 57669:
            name = plat::Sjis("コンテキストヘルプ");
            break;
        case 57670:
            name = plat::Sjis("ヘルプ");
            break;
        case 57680:
            name = plat::Sjis("次のペイン");
            break;
        case 57681:
            name = plat::Sjis("前のペイン");
            break;
        default:
            // Command 40001, for example, is listed with "ID=40001" in its name, so unknown
            // commands remain distinct.
            name = plat::Sjis("不明なコマンド(ID=") + std::to_string(command) + ")";
            break;
    }
    if (group->FindElement(command, name) == nullptr) {
        group->AddElement(command, name);
    }
}

// Settles commands that have keys but no menu element: remove mode takes them out of the keys, the
// other mode leaves the keys alone and adds elements to the menu data.
void CoptAccelDataMgr::ReconcileCommands(CoptAccelData* keys, CoptAccelMenuData* menuData,
                                         bool removeMode) const {
    std::vector<CoptAccelMenuElement*> elements;
    if (removeMode) {
        // Runs from the end because RemoveAt moves later entries down; a forward walk would pass
        // over the one after each removal.
        for (int i = keys->GetCount() - 1; i >= 0; --i) {
            if (menuData->FindElements(keys->GetAt(i)->GetCommand(), &elements) == 0) {
                keys->RemoveAt(i);
            }
        }
        return;
    }
    for (int i = 0; i < keys->GetCount(); ++i) {
        const std::uint32_t command = keys->GetAt(i)->GetCommand();
        if (menuData->FindElements(command, &elements) == 0) {
            AddUnlistedCommand(command, menuData);
        }
    }
}

// ---- Command lists and tables ----

void CoptAccelDataMgr::CollectMenuCommands(CoptAccelMenuApi& menu,
                                           std::vector<std::uint32_t>* list) const {
    for (int i = 0; i < menu.GetItemCount(); ++i) {
        if (std::unique_ptr<CoptAccelMenuApi> popup = menu.GetSubMenu(i)) {
            CollectMenuCommands(*popup, list);
            continue;
        }
        const auto command = static_cast<std::uint32_t>(menu.GetItemId(i));
        // A command that occurs twice in the menu is listed once, or BuildAccelTable would write
        // its keys twice. Only 0 is left out here; a listed command without keys adds no rows.
        if (command != 0 && std::find(list->begin(), list->end(), command) == list->end()) {
            list->push_back(command);
        }
    }
}

bool CoptAccelDataMgr::LoadMenuCommands(int menuId, std::vector<std::uint32_t>* list) {
    // Cleared before the load, so a menu that cannot be loaded ends with an empty list and hence
    // an empty table.
    list->clear();
    std::unique_ptr<CoptAccelMenuApi> bar = m_resources.LoadMenu(menuId);
    if (!bar) {
        return false;
    }
    for (int i = 0; i < bar->GetItemCount(); ++i) {
        // Only commands inside popups are collected; an item standing directly on the bar is
        // passed over.
        if (std::unique_ptr<CoptAccelMenuApi> popup = bar->GetSubMenu(i)) {
            CollectMenuCommands(*popup, list);
        }
    }
    return true;
}

void CoptAccelDataMgr::LoadAllMenuCommands() {
    for (int i = 0; i < kMenuCount; ++i) {
        LoadMenuCommands(GetMenuResId(i), &m_commandLists[i]);
    }
}

const std::vector<std::uint32_t>& CoptAccelDataMgr::GetCommandList(int index) const {
    // Static, so the reference returned for a bad index remains valid.
    static const std::vector<std::uint32_t> kNone;
    return index >= 0 && index < kMenuCount ? m_commandLists[index] : kNone;
}

// Writes one row per key, in the order of the menu's commands. A command of the key set that this
// menu does not list gets no row, so it has no shortcut there.
void CoptAccelDataMgr::BuildAccelTable(const CoptAccelData& keys,
                                       const std::vector<std::uint32_t>& commands,
                                       std::vector<DquorinAccel>* table) const {
    table->clear();
    for (std::uint32_t command : commands) {
        const CoptAccelParam* param = keys.FindCommand(command);
        if (param == nullptr) {
            continue;
        }
        for (int k = 0; k < param->GetKeyCount(); ++k) {
            int code = 0;
            int flags = 0;
            SplitAccelKey(param->GetKeyAt(k), &code, &flags);
            // The no-highlight flag is taken out of the row but stays in the key set. Key
            // 0x000B0043 has flags 0x0B, which become 0x09, beside code 0x43.
            table->push_back({flags & ~kAccelNoHighlight, code, static_cast<int>(command)});
        }
    }
}

// Has to run after a change to m_current or the command lists, as the tables are copies and do not
// follow by themselves.
void CoptAccelDataMgr::RebuildAccelTables() {
    for (int i = 0; i < kMenuCount; ++i) {
        BuildAccelTable(m_current, m_commandLists[i], &m_tables[i]);
    }
}

std::span<const DquorinAccel> CoptAccelDataMgr::GetAccelAt(int index) const {
    if (index < 0 || index >= kMenuCount) {
        return {};
    }
    // The span looks into the stored table, so it must be fetched again after RebuildAccelTables.
    return m_tables[index];
}

// Finds the table by resource id, where GetAccelAt takes the index; an unknown id gives an empty
// span.
std::span<const DquorinAccel> CoptAccelDataMgr::GetAccelForMenu(int menuId) const {
    for (int i = 0; i < kMenuCount; ++i) {
        if (kMenuResIds[i] == menuId) {
            return m_tables[i];
        }
    }
    return {};
}

const CoptAccelData* CoptAccelDataMgr::CopyAccelData(const CoptAccelData* keys) {
    if (keys == nullptr) {
        return nullptr;
    }
    // Only the set changes here. The tables keep the old keys until Apply runs.
    m_current.CopyFrom(*keys);
    return &m_current;
}

bool CoptAccelDataMgr::Apply() {
    // Rebuilding comes first, so the new keys work in this run even if saving fails; the result
    // speaks only of the save.
    RebuildAccelTables();
    return SaveUserAccel();
}

// ---- Menu texts ----

void CoptAccelDataMgr::SetMenuKeyText(const CoptAccelData& keys, CoptAccelMenuApi& menu,
                                      bool recurse) const {
    for (int i = 0; i < menu.GetItemCount(); ++i) {
        const std::string current = menu.GetItemText(i);
        // Cutting the old key text first keeps repeated calls from piling up keys, and clears the
        // text of a command that has lost its keys.
        std::string text = TrimMenuText(current, 0);
        if (std::unique_ptr<CoptAccelMenuApi> popup = menu.GetSubMenu(i)) {
            if (recurse) {
                SetMenuKeyText(keys, *popup, recurse);
            }
            // A popup is given no key text, but one it already carries is removed.
            if (!current.empty() && !text.empty() && current != text) {
                menu.SetItemText(i, text);
            }
            continue;
        }
        const int id = menu.GetItemId(i);
        // These ids keep their text as it is, including an old key text, as do items whose text is
        // empty before or after the cut.
        if (id == 0 || (id >= 0xF000 && id <= 0xFFFF) || (id >= 37000 && id <= 37199) ||
            current.empty() || text.empty()) {
            continue;
        }
        const CoptAccelParam* param = keys.FindCommand(static_cast<std::uint32_t>(id));
        if (param != nullptr && param->GetKeyCount() > 0) {
            int code = 0;
            int flags = 0;
            // Only the first key is shown, so the order of a command's keys decides what the menu
            // says. If it formats as "Ctrl+D", "Copy\tCtrl+C" becomes "Copy\tCtrl+D".
            SplitAccelKey(param->GetKeyAt(0), &code, &flags);
            const std::string keyText = FormatAccelText(flags, code);
            // A key that formats to nothing leaves the bare text, without a trailing tab.
            if (!keyText.empty()) {
                text += "\t" + keyText;
            }
        }
        // Writes only real changes, so calling this again with the same keys leaves the menu
        // untouched.
        if (text != current) {
            menu.SetItemText(i, text);
        }
    }
}

void CoptAccelDataMgr::UpdateMenuKeyText(CoptAccelMenuApi* menu, bool recurse) const {
    if (menu != nullptr) {
        // Reads m_current and not the tables, so keys taken over by CopyAccelData show up here
        // even before Apply.
        SetMenuKeyText(m_current, *menu, recurse);
    }
}

// CoptAccelDataMgr: the program's one keeper of keyboard shortcuts. It takes
// the default keys from the accelerator tables, names every menu command for
// the customisation dialog, reads the user's keys from "user.acl" in the
// user folder (the defaults when there is none or it is damaged), builds one
// shortcut table per menu (610 main window, 611 and 612 the document windows
// of each direction) and writes the first key of each command into the menu
// texts when a menu opens. The customisation dialog edits a copy of the
// current keys and installs it with CopyAccelData and Apply.
//
// User-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/modules/opt/accel/optAccelData.h"
#include "client/seams/quorinOptionServices.h"

class CoptAccelMenuApi;
class CoptAccelResourceApi;

class CoptAccelDataMgr : public CquorinOptionServices {
  public:
    static constexpr int kMenuCount = 3;
    // The key file's first four bytes.
    static constexpr std::uint32_t kFileMagic = 0xF80AA08F;
    // A key file holds eight bytes a key: every command with every key it
    // may take is far below this.
    static constexpr size_t kMaxFileBytes = size_t{4} << 20;

    // userFolder: the user data folder with its trailing separator (Shift-JIS);
    // empty when there are no settings, and then nothing is read or saved.
    CoptAccelDataMgr(CoptAccelResourceApi& resources, std::string userFolder);

    // Default keys, menu names, command lists; then the manager is ready.
    void Initialize();
    // The user's keys, or the defaults; rebuilds the tables. A key file that
    // exists but cannot be read is moved aside with ".damaged" appended (a
    // number after it when that name is taken) and reported by
    // GetLoadProblem.
    bool LoadUserAccel();
    // What the user should be told of the last LoadUserAccel (Shift-JIS);
    // empty when the keys were read or there was no key file.
    const std::string& GetLoadProblem() const { return m_strLoadProblem; }
    bool IsReady() const { return m_bReady; }

    // Sort rank of a key: modifier group * 1000 + the key's rank.
    static int GetKeyOrder(AccelKey key);
    static int CompareKey(AccelKey a, AccelKey b);
    static bool IsAssignableKey(AccelKey key);
    // Mode 0 cuts at the first tab, 1 at the first "(&", 99 gives " / ".
    static std::string TrimMenuText(std::string_view text, int mode);
    static bool IsExcludedCommand(std::uint32_t command);
    // Index -1 gives the count; 0..2 the resource id of that index; else 0.
    static int GetMenuResId(int index);

    // Rewrites the item texts of the menu so that each command shows its
    // first key after a tab.
    void SetMenuKeyText(const CoptAccelData& keys, CoptAccelMenuApi& menu, bool recurse) const;
    void UpdateMenuKeyText(CoptAccelMenuApi* menu, bool recurse) const override;

    // The table of menu 611, 612 or 610 (the toolkit's flags: no
    // no-highlight bit); empty for any other menu.
    std::span<const DquorinAccel> GetAccelForMenu(int menuId) const override;
    bool IsAccelReady() const override { return IsReady(); }
    std::span<const DquorinAccel> GetAccelAt(int index) const;

    void SortKeys(CoptAccelData& keys) const;
    // Current keys become a copy of keys; the current set.
    const CoptAccelData* CopyAccelData(const CoptAccelData* keys);
    // Rebuilds the tables and saves the user's key file; the save's result.
    bool Apply();

    // The key file; both false without a path. A failed read leaves keys
    // empty; a file larger than kMaxFileBytes is not read, and tooLarge,
    // when given, gets the reason for the user. A write replaces the file
    // whole or leaves the old one; error, when given, gets the system's
    // reason for a failed write (0 where there is none).
    bool ReadAccelFile(std::string_view path, CoptAccelData* keys,
                       std::string* tooLarge = nullptr) const;
    bool WriteAccelFile(std::string_view path, const CoptAccelData* keys,
                        int* error = nullptr) const;
    bool SaveUserAccel() const;
    std::string GetUserAccelPath() const;

    const CoptAccelData& GetCurrentKeys() const { return m_current; }
    const CoptAccelData& GetDefaultKeys() const { return m_defaults; }
    const CoptAccelMenuData& GetMenuData() const { return m_menuData; }
    // The commands of menu index 0..2 in depth-first order.
    const std::vector<std::uint32_t>& GetCommandList(int index) const;

  private:
    void BuildAccelTable(const CoptAccelData& keys, const std::vector<std::uint32_t>& commands,
                         std::vector<DquorinAccel>* table) const;
    void RebuildAccelTables();
    void CollectMenuCommands(CoptAccelMenuApi& menu, std::vector<std::uint32_t>* list) const;
    bool LoadMenuCommands(int menuId, std::vector<std::uint32_t>* list);
    void LoadAllMenuCommands();
    void CollectMenuNames(CoptAccelMenuApi& menu, const std::string& prefix,
                          CoptAccelMenuParam* group) const;
    bool LoadMenuNames(int menuId, CoptAccelMenuData* menuData);
    bool LoadAllMenuNames(CoptAccelMenuData* menuData);
    void SetAccelData(std::span<const DquorinAccel> entries, CoptAccelData* keys) const;
    bool LoadAccelResource(int resourceId, CoptAccelData* keys) const;
    bool LoadAllAccelResources(CoptAccelData* keys) const;
    void KeepDamagedFile(const std::string& path);
    void AddUnlistedCommand(std::uint32_t command, CoptAccelMenuData* menuData) const;
    void ReconcileCommands(CoptAccelData* keys, CoptAccelMenuData* menuData, bool removeMode) const;

    CoptAccelResourceApi& m_resources;
    std::string m_strUserFolder;
    std::array<std::vector<DquorinAccel>, kMenuCount> m_tables;
    std::array<std::vector<std::uint32_t>, kMenuCount> m_commandLists;
    CoptAccelMenuData m_menuData;
    CoptAccelData m_defaults;
    CoptAccelData m_current;
    std::string m_strLoadProblem;
    bool m_bReady = false;
};

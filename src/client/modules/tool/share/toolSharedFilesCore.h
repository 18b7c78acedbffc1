// The decisions of the shared-files dialog "共有ファイルの確認": which tab
// and target are chosen, the list's columns and rows for the tab, the files
// a load takes, the load (release the documents' copies, download, refresh,
// report) and what is answered when the dialog closes. The window shows what
// this computes and hands it the user's choices.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "client/modules/tool/share/toolSharedFilesHost.h"
#include "components/sharevault/sharedFileMgr.h"

struct DtoolSharedFilesRect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// One row of the list: its record, the texts of its columns (the icon
// column's text empty) and the status icon.
struct DtoolSharedFileRow {
    DsharedFileInfo info;
    std::vector<std::string> cells;
    int icon = 0;
};

class CtoolSharedFilesCore {
  public:
    // The dialog's control ids; the tabs' buttons follow kIdTab.
    enum ControlId : int {
        kIdTab = 6555,
        kIdList = 6556,
        kIdRefresh = 6557,
        kIdTarget = 6558,
        kIdTargetLabel = 6559,
    };

    // Tabs: all files, then one per shared-file type (tab k shows type k-1).
    static constexpr int kTabAll = 0;
    static constexpr int kTabCount = 4;
    // Targets of a load.
    static constexpr int kTargetAll = 0;
    static constexpr int kTargetModified = 1;
    static constexpr int kTargetSelected = 2;
    // Status icons: no administrators, the user may write, the user may
    // not write, the network file is missing.
    static constexpr int kIconNoAdmin = 0;
    static constexpr int kIconWritable = 1;
    static constexpr int kIconReadOnly = 2;
    static constexpr int kIconMissing = 3;
    // The column widths in the order name, type, status, updated, location.
    static constexpr std::array<int, 5> kDefaultWidths = {90, 60, 40, 40, 230};
    // The smallest size a drag leaves the window.
    static constexpr int kMinWidth = 460;
    static constexpr int kMinHeight = 180;
    // The settings' dialog section.
    static constexpr const char* kSettingsSection = "toolSharedFilesDlg";

    CtoolSharedFilesCore(CsharedFileMgr& mgr, CtoolSharedFilesHost& host);

    // Reads the tab, the target and the column widths; the window rectangle
    // is the stored one, or current when none is stored.
    DtoolSharedFilesRect LoadSettings(const DtoolSharedFilesRect& current);
    // The dialog closed with the window at rect: saves the settings, and the
    // documents check their dictionaries again and the memories reopen when
    // a load released them.
    void Close(const DtoolSharedFilesRect& rect);

    static std::vector<std::string> TabTitles();
    static std::vector<std::string> TargetTitles();
    int Tab() const { return tab_; }
    void SetTab(int tab);
    int Target() const { return target_; }
    void SetTarget(int target);

    // The columns of the current tab: titles, widths, and which shows the
    // status icon; the updated column is centred.
    std::vector<std::string> ColumnTitles() const;
    std::vector<int> ColumnWidths() const;
    int IconColumn() const { return tab_ == kTabAll ? 2 : 1; }
    int UpdatedColumn() const { return tab_ == kTabAll ? 3 : 2; }
    // Keeps the widths of the list's columns (five in the all tab, four in a
    // type tab, which keeps the type width at its default).
    void StoreColumnWidths(const std::vector<int>& widths);
    const std::array<int, 5>& Widths() const { return widths_; }

    std::vector<DtoolSharedFileRow> Rows();
    // The records a load of the current tab and target takes; selected says
    // which list rows are selected.
    std::vector<DsharedFileInfo> CollectTargets(const std::vector<bool>& selected);
    bool CanLoad(const std::vector<bool>& selected) { return !CollectTargets(selected).empty(); }
    // Loads the targets. False when a file in use by another client stopped
    // the load before anything was downloaded (the service has said so);
    // otherwise the names are refreshed, refill fills the window's list
    // again, and the report is shown.
    bool LoadSharedFiles(const std::vector<bool>& selected, const std::function<void()>& refill);


  private:
    int StatusIcon(const DsharedFileInfo& info);
    bool IsModified(const DsharedFileInfo& info);
    std::vector<DsharedFileInfo> Candidates() const;
    // The release phase; false when a file is in use.
    bool Release(const std::vector<DsharedFileInfo>& targets);
    void Refresh();
    // failed: the title and network path of the file that failed.
    void Report(int status, const std::string& failed);

    CsharedFileMgr& mgr_;
    CtoolSharedFilesHost& host_;
    int tab_ = kTabAll;
    int target_ = kTargetAll;
    std::array<int, 5> widths_ = kDefaultWidths;
    bool dictsReleased_ = false;
    bool memoriesClosed_ = false;
};

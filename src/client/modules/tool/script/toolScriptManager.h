// The script list: "vntr_script_list.csv" of the common script folder
// ("<common>/script/") and then of the user's ("<user>/script/"). Each
// record is name, category ("Input", "Output", "Operation", "System"),
// script path (path macros allowed) and an optional description. Comment
// records (name beginning with "#"), records of fewer than three fields,
// malformed records and records whose script file does not exist are
// skipped. The file is Shift-JIS as the program's other settings files; one
// that begins with a UTF-8 byte-order mark is read as UTF-8. A list file
// that is there but cannot be read, or is larger than a list can be, gives
// no scripts, and the user is told which file and why.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/modules/file/fileFilterChoices.h"
#include "client/modules/tool/script/toolScriptData.h"

class CdataAppParam;

inline constexpr std::string_view kScriptListFileName = "vntr_script_list.csv";

class CtoolScriptManager {
  public:
    enum FindBy { kByName = 0, kByPath = 1 };

    explicit CtoolScriptManager(CdataAppParam& app);

    // Rebuilds the list; true when it holds at least one script.
    bool LoadScriptList();
    // The first script, in list order, whose name (kByName) or path
    // (kByPath) equals text exactly; null for none or another by.
    const CtoolScriptData* FindScript(int by, std::string_view text) const;
    const std::vector<CtoolScriptData>& Scripts() const { return scripts_; }

    const std::string& CommonScriptFolder() const { return commonFolder_; }
    const std::string& UserScriptFolder() const { return userFolder_; }

  private:
    void ReadListFile(const std::string& folder);

    CdataAppParam& app_;
    std::string commonFolder_;
    std::string userFolder_;
    std::vector<CtoolScriptData> scripts_;
};

// The script list as the file dialogs and batch translation offer it; each
// call reads the list files again.
class CtoolFileScriptList : public CfileScriptListApi {
  public:
    explicit CtoolFileScriptList(CdataAppParam& app) : app_(app) {}
    std::vector<DfileScriptEntry> LoadScriptList() override;

  private:
    CdataAppParam& app_;
};

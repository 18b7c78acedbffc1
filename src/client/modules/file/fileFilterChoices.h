// The filter and script choices of the open, insert, pre-open and save-as
// dialogs. Filters are the files of the direction's "prefilter/" (reading)
// or "postfilter/" (writing) folder; scripts come from the script list of
// the automation, whose "Input" scripts serve reading and "Output" scripts
// writing. The first entry of both combos is "適用しない" (none).
#pragma once

#include <string>
#include <vector>

class CdataAppParam;

struct DfileScriptEntry {
    std::string name;
    std::string path;
    // 0 "Input", 1 "Output", others are not offered here.
    int category = 0;
};

// The script list of the automation.
class CfileScriptListApi {
  public:
    virtual ~CfileScriptListApi() = default;
    virtual std::vector<DfileScriptEntry> LoadScriptList() = 0;
};

class CfileFilterChoices {
  public:
    // writing: the save-as dialog (post filters, "Output" scripts); without
    // a script list no scripts are offered.
    CfileFilterChoices(CdataAppParam& app, bool writing, CfileScriptListApi* scripts);

    // Reads the filter folder of the direction (0 EJ, 1 JE) and the scripts.
    void Load(int direction);
    const std::string& GetFolder() const { return m_folder; }
    // The combo texts, "適用しない" first.
    std::vector<std::string> FilterNames() const;
    std::vector<std::string> ScriptNames() const;
    // The chosen filter's path; empty for position 0 or outside the list.
    std::string FilterPath(int choice) const;
    std::string ScriptPath(int choice) const;
    // The script that runs a filter ("前処理フィルタ" or "後処理フィルタ");
    // empty when the list has none (the filter then runs as a program).
    const std::string& GetFilterRunnerPath() const { return m_runnerPath; }

  private:
    CdataAppParam& m_app;
    bool m_writing;
    CfileScriptListApi* m_scriptList;
    std::string m_folder;
    std::vector<std::string> m_filters;
    std::vector<DfileScriptEntry> m_scripts;
    std::string m_runnerPath;
};

// Whether a folder entry may be offered as a filter: hidden files and the
// backup copies editors leave ("~", ".bak", ".orig", "#name#") are not.
bool IsFilterFileName(const std::string& name);

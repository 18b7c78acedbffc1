// A scriptable stand-in for the dictionary-description library: while it
// lives, TermDicHelper::Create makes helpers that answer from its public
// fields and record their folder pair and every question here. Link the
// test with `termhelp`.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "components/termhelp/termDicHelper.h"

namespace testsupport {

class ScriptedTermDicHelpers {
  public:
    struct CCall {
        std::string systemFolder;
        std::string workFolder;
        std::string operation;  // "GetDesc" or "GetProperty"
        int direction;          // GetDesc's first argument, or isJE
        std::string path;
    };

    ScriptedTermDicHelpers() {
        TermDicHelper::SetFactory(
            [this](std::string_view systemFolder, std::string_view workFolder) {
                created.emplace_back(std::string(systemFolder), std::string(workFolder));
                return std::make_unique<Helper>(*this, systemFolder, workFolder);
            });
    }
    ~ScriptedTermDicHelpers() { TermDicHelper::SetFactory(nullptr); }
    ScriptedTermDicHelpers(const ScriptedTermDicHelpers&) = delete;
    ScriptedTermDicHelpers& operator=(const ScriptedTermDicHelpers&) = delete;

    // Path -> description; GetDesc fails for a path not listed.
    std::map<std::string, std::string> descriptions;
    // Path -> (headwords, translations); GetProperty fails for a path not listed.
    std::map<std::string, std::pair<int, int>> properties;

    // (system folder, work folder) of every helper made.
    std::vector<std::pair<std::string, std::string>> created;
    std::vector<CCall> calls;

  private:
    class Helper : public TermDicHelper {
      public:
        Helper(ScriptedTermDicHelpers& owner, std::string_view systemFolder,
               std::string_view workFolder)
            : m_owner(owner), m_systemFolder(systemFolder), m_workFolder(workFolder) {}
        bool GetDesc(int direction, std::string_view path, std::string& desc) override {
            m_owner.calls.push_back(
                {m_systemFolder, m_workFolder, "GetDesc", direction, std::string(path)});
            auto found = m_owner.descriptions.find(std::string(path));
            if (found == m_owner.descriptions.end()) {
                return false;
            }
            desc = found->second;
            return true;
        }
        bool GetProperty(bool isJE, std::string_view path, int& headwords,
                         int& translations) override {
            m_owner.calls.push_back(
                {m_systemFolder, m_workFolder, "GetProperty", isJE ? 1 : 0, std::string(path)});
            auto found = m_owner.properties.find(std::string(path));
            if (found == m_owner.properties.end()) {
                return false;
            }
            headwords = found->second.first;
            translations = found->second.second;
            return true;
        }

      private:
        ScriptedTermDicHelpers& m_owner;
        std::string m_systemFolder;
        std::string m_workFolder;
    };
};

}  // namespace testsupport

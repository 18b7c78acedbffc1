// What the user-dictionary browser decides: the user dictionaries a
// document can reach (its own list and the direction's catalogue, kinds 2
// and 3, each once), the entries of the one opened, and changes to them.
// The entries are the glossing engine's user dictionaries (SQLite); every
// change is written at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/modules/data/docParam/dataDocParamDictInfo.h"

namespace gloss {
class CglossUserDict;
}

class CtdicUserDictBrowser {
  public:
    // The browser window's control ids.
    enum ControlId : int { kIdRegister = 100, kIdRemove = 101 };

    struct DEntry {
        std::string source;
        std::string target;
        int pos = 0;
    };

    explicit CtdicUserDictBrowser(const DdataDocParamDictInfo& setup);
    ~CtdicUserDictBrowser();

    const std::vector<CmtBridgeDataDict>& Dictionaries() const { return m_dicts; }
    // Opens the dictionary (its ".udc" or ".jdc" file); 0 or the engine's
    // code. Kind 3 dictionaries open read-only.
    int Open(size_t index);
    bool IsWritable() const;
    // The file of the dictionary open, empty when none is.
    std::string OpenFile() const;
    const std::vector<DEntry>& Entries() const { return m_entries; }
    // 0 or the engine's code; the entries are read again. A headword that
    // is there already takes the new equivalent and keeps its part of
    // speech; a new one has none said.
    int Put(const std::string& source, const std::string& target);
    int Remove(size_t entry);

  private:
    void reload();

    std::vector<CmtBridgeDataDict> m_dicts;
    std::unique_ptr<gloss::CglossUserDict> m_pOpen;
    std::vector<DEntry> m_entries;
};

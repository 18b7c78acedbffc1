// Hands out the dictionary ids of one document. Ids are small (the editor's
// colour slots keep them in 12 bits) and never collide with the fixed ids of
// the basic (1) and learning (2, 9) dictionaries and the defined words (1260).
#pragma once

#include <cstdint>
#include <set>

class CmtBridgeManageDictID {
  public:
    static constexpr int kFirstID = 16;
    static constexpr int kLastID = 4095;

    // A fresh id; after the last id the issuer starts again at the first
    // one not handed out since.
    int IssueID();

    // The issuer's state for the native file. With a null buffer only the
    // length is set; a buffer of length + 1 bytes receives length bytes.
    void SaveData(std::uint8_t* buffer, int* length) const;

    // Takes back what SaveData gave: 1 when taken, 0 (state unchanged) when
    // the data is damaged. No data (length 0) gives a fresh issuer.
    int LoadData(const std::uint8_t* data, int length);

  private:
    static bool isReserved(int id) { return id == 1260; }

    int m_nNext = kFirstID;
    std::set<int> m_issued;
};

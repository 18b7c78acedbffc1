// The translation parameters of an English-to-Japanese document: eight mode
// switches and 45 word-level translation rules in six groups, with
// their keys, engine requests, mode block and reports.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/docParam/dataTranSpecItem.h"

// The EJ mode switches, in stored order.
struct CdataModeEJInfo {
    std::int32_t Up = 0;
    std::int32_t Long = 0;
    std::int32_t Meirei = 0;
    std::int32_t Desumasu = 0;
    std::int32_t Nakaguro = 1;
    std::int32_t ProperNoun = 0;
    std::int32_t Compound = 1;
    std::int32_t ApostropheS = 0;

    bool operator==(const CdataModeEJInfo&) const = default;
};

class CdataDocParamEJ : public CdataDocParam {
  public:
    static constexpr int kTranSpecGroups = 6;

    CdataDocParamEJ(CdataDocParamAppLink& app, MsgOwnerWindow frame);

    // The rows of a group (0..5); empty for another number.
    static const std::vector<DtranSpecItem>& GetTranSpecRows(int group);
    // "AUX", "CONJ", "PREP", "ARTPRO", "KATA", "ETC"; "" for another number.
    static std::string GetTranSpecPrefix(int group);
    // The E->J catalogue, made by the first instance.
    static CmtBridgeDataDictList* SharedDictList();

    CdataModeEJInfo& Mode() { return m_mode; }
    // The texts of a group, one per row.
    std::vector<std::string>& TranSpec(int group) { return m_tranSpec.at(group); }

    void LoadDefaultMode() override { LoadDefaultMode(nullptr, nullptr, 1); }
    void LoadMode(std::string_view file) override { LoadMode(file, nullptr, nullptr, 1); }
    void LoadDefaultMode(DdataDocParamTmSearch* tm, CdataModeEJInfo* mode, int withSpecs);
    void LoadMode(std::string_view file, DdataDocParamTmSearch* tm, CdataModeEJInfo* mode,
                  int withSpecs);
    void LoadDefaultTranSpec();
    void LoadTranSpec(std::string_view file);
    void LoadDefaultTranSpecGroup(int group);
    void LoadTranSpecGroup(int group, std::string_view file);
    void SaveTranSpecGroup(int group, std::string_view file);
    void SaveMode(std::string_view file) override;

    int ApplyModeToEngine(CmtBridgeBase* engine) override;
    int ApplyTranSpecToEngine(CmtBridgeBase* engine, int group);

    int WriteModeBlock(std::string& buffer, size_t& size) override;
    int ReadModeBlock(const void* block, size_t size, int stopBeforeSwitches) override;

    std::string GetModeText() const override;
    std::string GetModeHtml() const override;
    std::string GetTranSpecHtml() const override;
    CmtBridgeDataDictList* GetSharedDictList() override { return SharedDictList(); }

  private:
    CdataModeEJInfo m_mode;
    std::array<std::vector<std::string>, kTranSpecGroups> m_tranSpec;
};

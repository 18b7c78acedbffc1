// The translation parameters of a Japanese-to-English document: how a
// missing subject or object is handled, negations, "～している", unknown
// words and articles, and how numbers are written, with their keys, engine
// requests, mode block and reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/docParam/dataTranSpecItem.h"

struct CdataModeJEInfo {
    std::int32_t Syugo = 1;
    std::int32_t ShugoRyaku = 0;
    std::string SyugoStr = "[S]";
    std::int32_t SyugoIndex = 1;
    std::int32_t Siteiru = 1;
    std::int32_t Mokuteki = 1;
    std::string MokutekiStr = "[O]";
    std::int32_t MokutekiIndex = 1;
    std::int32_t NotShort = 0;
    std::int32_t UnknownRoman = 0;
    std::int32_t Article = 0;

    bool operator==(const CdataModeJEInfo&) const = default;
};

class CdataDocParamJE : public CdataDocParam {
  public:
    CdataDocParamJE(CdataDocParamAppLink& app, MsgOwnerWindow frame);

    // The one rule row (ETC01, how numbers are written).
    static const DtranSpecItem& GetTranSpecRow();
    // "ETC" for group 0, "" for any other.
    static std::string GetTranSpecPrefix(int group);
    static CmtBridgeDataDictList* SharedDictList();
    // The subject chosen by an index: 1..7 a listed subject, else the
    // user's own text.
    std::string GetSubjectText() const { return SubjectTextOf(m_mode); }
    std::string GetObjectText() const { return ObjectTextOf(m_mode); }
    // The same for any set of mode values.
    static std::string SubjectTextOf(const CdataModeJEInfo& mode);
    static std::string ObjectTextOf(const CdataModeJEInfo& mode);

    CdataModeJEInfo& Mode() { return m_mode; }
    std::string& NumberSpec() { return m_tranSpec.front(); }

    void LoadDefaultMode() override { LoadDefaultMode(nullptr, nullptr, 1); }
    void LoadMode(std::string_view file) override { LoadMode(file, nullptr, nullptr, 1); }
    void LoadDefaultMode(DdataDocParamTmSearch* tm, CdataModeJEInfo* mode, int withSpecs);
    void LoadMode(std::string_view file, DdataDocParamTmSearch* tm, CdataModeJEInfo* mode,
                  int withSpecs);
    void LoadDefaultTranSpecGroup(int group);
    void LoadTranSpecGroup(int group, std::string_view file);
    void SaveTranSpecGroup(int group, std::string_view file);
    void SaveMode(std::string_view file) override;

    int ApplyModeToEngine(CmtBridgeBase* engine) override;
    int ApplyTranSpecToEngine(CmtBridgeBase* engine, int group);

    int WriteModeBlock(std::string& buffer, size_t& size) override;
    int ReadModeBlock(const void* block, size_t size, int extra) override;

    std::string GetModeText() const override;
    std::string GetModeHtml() const override;
    CmtBridgeDataDictList* GetSharedDictList() override { return SharedDictList(); }

  private:
    bool isEdition(std::string_view code) const;

    CdataModeJEInfo m_mode;
    std::vector<std::string> m_tranSpec = std::vector<std::string>(1);
};

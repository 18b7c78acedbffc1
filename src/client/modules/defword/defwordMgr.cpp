#include "client/modules/defword/defwordMgr.h"

#include "components/mtbridge/mtBridgeBase.h"

namespace {

const CdefwordSemanticSource*& semanticSource() {
    static const CdefwordSemanticSource* source = nullptr;
    return source;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Commas separate the parts of an engine value; the engine wants tabs.
std::string engineValueForSpec(std::string value) {
    for (char& c : value) {
        if (c == ',') {
            c = '\t';
        }
    }
    size_t begin = 0;
    while (begin < value.size() && isBlank(value[begin])) {
        ++begin;
    }
    size_t end = value.size();
    while (end > begin && isBlank(value[end - 1])) {
        --end;
    }
    return value.substr(begin, end - begin);
}

}  // namespace

void CdefwordMgr::SetSemanticSource(const CdefwordSemanticSource* source) {
    semanticSource() = source;
}

int CdefwordMgr::SetToEngine(CmtBridgeBase* engine) {
    if (engine == nullptr) {
        return 0;
    }
    CmtBridgeParam block;
    block.SetAttributeModeTranSpec("", "-DEFINE", "", "");
    if (!engine->Request(eRequestTypeSetTranSpec, &block)) {
        return 0;
    }
    if (m_nInUse == 0) {
        return 1;
    }
    int direction = m_nDirection == 0 ? 0 : 1;
    for (int i = 0; i < m_list.GetCount(); ++i) {
        const CdataDefinedWordRecord& record = *m_list.GetRecordAt(i);
        if (record.m_strHeadword.empty() || record.m_strTranslation.empty()) {
            continue;
        }
        std::string value;
        if (semanticSource() != nullptr) {
            value = semanticSource()->GetSemanticEngineValue(direction, record.m_strSemanticCode);
        }
        if (!value.empty()) {
            value = engineValueForSpec(value);
        }
        block.Clear();
        block.SetAttributeModeTranSpec(record.m_strHeadword, "DEFINE", value,
                                       record.m_strTranslation);
        if (!engine->Request(eRequestTypeSetTranSpec, &block)) {
            return 0;
        }
    }
    return 1;
}

void CdefwordMgr::CreateSaveBlock(std::string& block, size_t& size) const {
    size_t start = block.size();
    block += "DFWD0000";
    block.push_back(m_nInUse != 0 ? '\1' : '\0');
    for (int i = 0; i < m_list.GetCount(); ++i) {
        const CdataDefinedWordRecord& record = *m_list.GetRecordAt(i);
        for (const std::string* field :
             {&record.m_strHeadword, &record.m_strTranslation, &record.m_strSemanticCode}) {
            block += *field;
            block.push_back('\n');
        }
    }
    size = block.size() - start;
}

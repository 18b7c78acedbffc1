/*
 * Carries a document's defined words to the engine as requests and to the document file as a byte
 * block, and reads that block back. A word registered from the editor goes through
 * StoreDefinedWord into the list, and then the owner is asked to resend. The semantic source is
 * one pointer shared by all managers, looked up at each send.
 */
#include "client/modules/defword/defwordMgr.h"

#include <string_view>

#include "components/mtbridge/mtBridgeBase.h"

namespace {

constexpr std::string_view kBlockMagic = "DFWD0000";

// Returns a reference to the static pointer, so the setter and the readers use the same variable.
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
    // Trimming follows the comma replacement, so tabs made from outer commas go too: ",a,b,"
    // becomes a, TAB, b.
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
    // The clearing request is sent before the switch is looked at, so words that were switched off
    // also leave the engine.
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
        // A word lacking either text is skipped without counting as a failure.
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
        // A refusal stops the loop, but the entries sent before it are not taken back.
        if (!engine->Request(eRequestTypeSetTranSpec, &block)) {
            return 0;
        }
    }
    return 1;
}

void CdefwordMgr::ResendToEngine() {
    if (m_pOwner != nullptr) {
        m_pOwner->ResendDefinedWords();
    }
}

void CdefwordMgr::RegisterWord(const std::string& headword, const std::string& translation,
                               CdefwordRegisterUi& ui) {
    CdataDefinedWordRecord record;
    record.m_strHeadword = headword;
    record.m_strTranslation = translation;
    if (!ui.RunEditor(record)) {
        ui.FocusView();
        return;
    }
    // The switch is set before the resend because SetToEngine sends no words while it is 0. The
    // list may be unchanged here, when the user declined to overwrite or the list was full.
    m_nInUse = 1;
    StoreDefinedWord(m_list, record, ui);
    ui.MarkDocumentModified();
    ResendToEngine();
    ui.FocusView();
}

void CdefwordMgr::CreateSaveBlock(std::string& block, size_t& size) const {
    // The block may already hold other data, so the size is counted from here. An empty list adds
    // 9 bytes; one word "a", "b" without a code adds 5 more, as an empty field still gets its line
    // feed. Fields must hold no line feed or NUL, or ReadSaveBlock would cut them wrongly or
    // refuse the block.
    size_t start = block.size();
    block += kBlockMagic;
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

int CdefwordMgr::ReadSaveBlock(const void* block, size_t size) {
    // This length check must come first, since the switch byte at index 8 is read before the magic
    // is compared.
    if (block == nullptr || size < kBlockMagic.size() + 1) {
        return 0;
    }
    const std::string_view bytes(static_cast<const char*>(block), size);
    const char inUse = bytes[kBlockMagic.size()];
    if (bytes.substr(0, kBlockMagic.size()) != kBlockMagic || (inUse != 0 && inUse != 1)) {
        return 0;
    }
    // Every field ends in a line feed and a word has three of them; a line
    // feed is never a trail byte, so the fields can be cut byte by byte.
    std::string_view rest = bytes.substr(kBlockMagic.size() + 1);
    if (rest.find('\0') != std::string_view::npos) {
        return 0;
    }
    // Words are collected in a separate list, so a block that breaks off midway leaves the current
    // words alone.
    CdataDefinedWordList list;
    while (!rest.empty()) {
        CdataDefinedWordRecord record;
        for (std::string* field :
             {&record.m_strHeadword, &record.m_strTranslation, &record.m_strSemanticCode}) {
            const size_t end = rest.find('\n');
            // This also catches a field count that is not a multiple of three: the last word then
            // finds no line feed.
            if (end == std::string_view::npos) {
                return 0;
            }
            field->assign(rest.substr(0, end));
            rest.remove_prefix(end + 1);
        }
        list.AddCopy(record);
    }
    m_list.CopyFrom(list);
    m_nInUse = inUse;
    return 1;
}

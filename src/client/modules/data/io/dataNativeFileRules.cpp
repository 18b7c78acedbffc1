/*
 * Checks a document's pieces against the file's rules and answers with the text for the first rule
 * broken, or null. ElementFault goes through one element and hands each side's phrases to
 * PhraseTableSound, while PartsFault and CategoriesFault cover what belongs to the whole document.
 * The checks change nothing they are given and share no state, so they may be called in any order.
 */
#include "client/modules/data/io/dataNativeFileRules.h"

#include "client/modules/data/store/dataNTypes.h"

namespace nativefile {

bool PhraseTableSound(const int16_t* table, size_t textLength) {
    if (table == nullptr || table[0] == 0) {
        return true;
    }
    // The count bounds the loop below, so it is checked before any entry is read.
    if (table[0] < 0 || table[0] > nphrase::kMaxItems) {
        return false;
    }
    for (int i = 0; i < table[0]; ++i) {
        // Entries follow the count word: with five words an entry, entry 0 starts at word 1 and
        // entry 1 at word 6.
        const int16_t* item = table + 1 + i * nphrase::kItemWords;
        const int start = item[1];
        const int end = item[2];
        // An entry that ends before it starts is one an edit emptied; the
        // store keeps it until its table is next compacted. A tag phrase
        // may end one byte past the text's NUL (textLength counts it).
        if (start < 0 || (end >= start && static_cast<size_t>(end) > textLength)) {
            return false;
        }
    }
    return true;
}

const char* ElementFault(const ElementView& element) {
    if (element.memo.find('\0') != std::string_view::npos) {
        return "メモに NUL 文字があります";
    }
    if (element.engineLength > static_cast<size_t>(CdataNBase::kMaxEngineResult)) {
        return "翻訳結果の情報が大きすぎます";
    }
    for (int side = 0; side < 2; ++side) {
        const std::string_view text = element.texts[side];
        if (element.hasText[side] && text.find('\0') != std::string_view::npos) {
            return side == 0 ? "原文に NUL 文字があります" : "訳文に NUL 文字があります";
        }
        // A text of 5 bytes gives 6, so a phrase may end at 6 but not at 7. A side without text
        // gives 0, which refuses an entry reaching past 0.
        const size_t length = element.hasText[side] ? text.size() + 1 : 0;
        if (!PhraseTableSound(element.phrases[side], length)) {
            return side == 0 ? "原文のフレーズが原文の外にあります"
                             : "訳文のフレーズが訳文の外にあります";
        }
    }
    return nullptr;
}

const char* PartsFault(const DdataNativeFileParts& parts) {
    if (parts.importKind != 0 && !parts.HasCatalogue()) {
        return "文書の種類が正しくありません";
    }
    if (parts.HasCatalogue() && parts.catalogue.find('\0') != std::string::npos) {
        return "カタログのパスに NUL 文字があります";
    }
    return nullptr;
}

const char* CategoriesFault(const std::vector<BOOKMARK_CATEGORY>& categories, uint32_t current) {
    for (const BOOKMARK_CATEGORY& c : categories) {
        if (c.name.find('\n') != std::string::npos) {
            return "しおりの分類名に改行があります";
        }
        if (c.color > 0xFFFFFF) {
            return "しおりの分類の色が正しくありません";
        }
    }
    // With three categories the current one may be 0 to 2; with none only 0 passes.
    if (categories.empty() ? current != 0 : current >= categories.size()) {
        return "現在のしおりの分類がありません";
    }
    return nullptr;
}

}  // namespace nativefile

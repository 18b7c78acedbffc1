/*
 * Moves one sentence between the store, the engine and the pane. Read fills the texts, the engine
 * result and both phrase tables, and checks the table counts last. The two span methods take their
 * size from those counts, so they depend on that check having passed. In the other direction,
 * PaneRangesOf turns the character positions of an engine record into byte ranges of the same
 * texts.
 */
#include "client/modules/cmd/edit/cmdEditEquivBuffers.h"

#include <algorithm>

#include "client/modules/data/store/dataNBase.h"
#include "components/mtbridge/mtBridgeEquiv.h"
#include "platform/sjisChar.h"

// An empty source counts as blank, and so does one with 1025 spaces before its first letter.
bool SourceIsBlank(const std::string& source) {
    constexpr size_t kEngineRead = 1025;
    const size_t scan = std::min(source.size(), kEngineRead);
    return std::all_of(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(scan),
                       [](char c) { return c == ' ' || c == '\t'; });
}

// In double-byte text, first 2 and length 3 become bytes 4 to 10, stored as {4, 6}. Negative
// values count as 0. Ten source ranges leave no room for the translation range, which is then
// dropped.
NPhraseSel PaneRangesOf(const EG_TRAN_EQUIV_T& equiv, const std::string& source,
                        const std::string& translation) {
    NPhraseSel out;
    const int sourceRanges = std::clamp<int>(equiv.count, 0, kMaxRanges);
    const int total = std::min(sourceRanges + (equiv.flag != 0 ? 1 : 0), kMaxRanges);
    for (int k = 0; k < total; ++k) {
        const std::string& t = k < sourceRanges ? source : translation;
        const int first = std::max<int>(equiv.range[k][0], 0);
        const int length = std::max<int>(equiv.range[k][1], 0);
        const size_t start = plat::SjisCharsToBytes(t, static_cast<size_t>(first));
        const size_t end = plat::SjisCharsToBytes(t, static_cast<size_t>(first + length));
        out.ranges[k][0] = static_cast<int16_t>(start);
        out.ranges[k][1] = static_cast<int16_t>(end - start);
    }
    out.srcCount = static_cast<int16_t>(sourceRanges);
    out.trnCount = static_cast<int16_t>(total - sourceRanges);
    return out;
}

int DcmdEditEquivBuffers::Read(CdataNBase& store, int sentence, nstore::ListMode mode) {
    char text[kTextCapacity];
    if (store.GetVisibleText(sentence, nstore::Side::kSource, text, kTextCapacity, mode) < 0) {
        return 40328;
    }
    source = text;
    if (store.GetVisibleText(sentence, nstore::Side::kTarget, text, kTextCapacity, mode) < 0) {
        return 40328;
    }
    translation = text;
    infoLength = 0;
    if (store.GetEngineResult(sentence, mode, &infoLength, info.data(), kInfoCapacity, sourceTable,
                              kTableCapacity, translationTable, kTableCapacity) < 0) {
        return 40328;
    }
    if (infoLength <= 0) {
        return 40210;
    }
    if (infoLength > kInfoCapacity) {
        return 40203;
    }
    // A count of 33 fits the read buffer but is refused here.
    if (sourceTable[0] < 0 || sourceTable[0] > kMaxPhrases ||
        sourceTable[0] != translationTable[0]) {
        return 40204;
    }
    return 0;
}

std::span<const int16_t> DcmdEditEquivBuffers::SourceTable() const {
    return {sourceTable, static_cast<size_t>(1 + 3 * sourceTable[0])};
}

std::span<const int16_t> DcmdEditEquivBuffers::TranslationTable() const {
    return {translationTable, static_cast<size_t>(1 + 3 * translationTable[0])};
}

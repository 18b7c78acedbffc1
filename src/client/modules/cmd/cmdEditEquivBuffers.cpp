/*
 * Reads a sentence's two texts, its engine result and both phrase tables into fixed buffers,
 * answering 0 or a message number. Call the table accessors only after Read gave 0, as they size
 * their spans from the count it checked. A failed Read may leave some members already replaced.
 */
#include "client/modules/cmd/cmdEditEquivBuffers.h"

#include "client/modules/data/store/dataNBase.h"

int DcmdEditEquivBuffers::Read(CdataNBase& store, int sentence, int mode) {
    char text[kTextCapacity];
    if (store.GetVisibleText(sentence, 0, text, kTextCapacity, mode) < 0) {
        return 40328;
    }
    source = text;
    if (store.GetVisibleText(sentence, 1, text, kTextCapacity, mode) < 0) {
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
    // Entry 0 counts the phrases, three values each follow: a count of 2 spans 7 entries.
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

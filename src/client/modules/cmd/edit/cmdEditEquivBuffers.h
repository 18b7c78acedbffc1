// The texts, engine result and phrase tables of one sentence as the
// equivalents commands hand them to the engine. Every read passes its
// capacity: texts of 2049 bytes, a result of 64000 bytes, phrase tables of
// at most 32 (kind, start, end) triples after their count.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "client/modules/data/store/dataNListMode.h"
#include "client/modules/edit/display/editNDisplayTypes.h"

class CdataNBase;
struct EG_TRAN_EQUIV_T;

// An engine record (positions in characters of the texts the engine got)
// as the pane's ranges (bytes of those texts), source ranges first; at most
// the pane's ten ranges.
NPhraseSel PaneRangesOf(const EG_TRAN_EQUIV_T& equiv, const std::string& source,
                        const std::string& translation);

// Whether a source holds only spaces and tabs, as far as the engine reads a
// sentence (1025 bytes); the engine is not asked about such a text.
bool SourceIsBlank(const std::string& source);

struct DcmdEditEquivBuffers {
    static constexpr int kTextCapacity = 2049;
    static constexpr int kInfoCapacity = 64000;
    static constexpr int kMaxPhrases = 32;
    // Read wider than accepted, so that a longer table is refused by count.
    static constexpr int kTableCapacity = 1 + 3 * 128;

    // 0, or the message id of what stops the correspondence: 40328 the text
    // or result cannot be read, 40210 no result, 40203 a result too long,
    // 40204 phrase tables out of range or of unequal counts.
    int Read(CdataNBase& store, int sentence, nstore::ListMode mode);
    std::span<const int16_t> SourceTable() const;
    std::span<const int16_t> TranslationTable() const;

    std::string source;
    std::string translation;
    std::vector<char> info = std::vector<char>(kInfoCapacity);
    int32_t infoLength = 0;
    int16_t sourceTable[kTableCapacity] = {};
    int16_t translationTable[kTableCapacity] = {};
};

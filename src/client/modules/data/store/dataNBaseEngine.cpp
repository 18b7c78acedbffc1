// Engine results of translated sentences and the colouring of corresponding
// words of source and translation.
#include <algorithm>
#include <new>
#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "client/modules/tool/tdDataJe.h"
#include "components/wordtagej/wordtagej.h"

namespace {

// Keeps what the translation engine returned for a sentence: its binary record goes to the work
// file, while the sentence holds the record's offset, with -1 for none. One path stores a record
// and phrase positions as an edit, another stores a whole translation without undo, and both work
// on the shared working copy after committing what it held before. Both can go through the
// colouring step, which decodes the record into a table of linked word ranges and gives the ranges
// of one link the same colour in source and translation. Reading goes the other way, from the
// sentence's offset back to the record.
constexpr int kTableBytes = 26640;

// Replaces just the colour index bits and keeps the other attribute bits. An index too large for
// the mask is cut to it, so it cannot spill into them.
uint16_t WithColour(uint16_t a, int index) {
    return static_cast<uint16_t>((a & ~nattr::kColourIndexMask) |
                                 (index & nattr::kColourIndexMask));
}

}  // namespace

// Returns 0 or a negative code. The arguments are checked before anything changes. The source
// positions are tested only for presence here; their values are not read.
short CdataNBase::StoreEngineResult(int address, nstore::ListMode mode, int length,
                                    const void* data, const int16_t* sourcePositions,
                                    const int16_t* translationPositions, int colour) {
    if (IndexOfAddress(address, mode) == 0 || length < 0 || length > kMaxEngineResult ||
        (length > 0 && data == nullptr)) {
        return -1;
    }
    if (CommitCurrent() != 0) {
        return -1;
    }
    const bool hasData = length > 0;
    short rc = 0;
    // With neither data nor positions the call is a reset: the phrases of both sides are cleared
    // and the sentence gives up its record offset. If translation positions are given, control
    // goes on to the edit below, where they are still not mapped because the source table is
    // absent.
    if (!hasData && sourcePositions == nullptr) {
        rc = ClearPhrases(address, nstore::Side::kSource, mode, 1);
        if (rc == 0 && translationPositions == nullptr) {
            rc = ClearPhrases(address, nstore::Side::kTarget, mode, 1);
            if (rc == 0) {
                current_->SetBlobOffset(-1);
            }
            return rc;
        }
    } else if (sourcePositions == nullptr) {
        rc = ClearPhrases(address, nstore::Side::kSource, mode, 1);
    }
    if (rc == 0) {
        rc = BeginEdit({.sentence = address, .side = nstore::Side::kTarget}, mode, 1);
    }
    if (rc != 0) {
        return rc;
    }
    // Translation phrases are mapped only when both tables are given; with one of them missing the
    // target side ends up with none.
    if (sourcePositions != nullptr && translationPositions != nullptr) {
        current_->MapEnginePhrases(translationPositions);
    } else {
        current_->ClearPhrases(nstore::Side::kTarget);
    }
    if (!hasData) {
        return 0;
    }
    // The current offset is passed in and the record may come back at another one, so the sentence
    // must take over the returned value. A negative result is an error code and leaves the stored
    // offset as it was.
    const int32_t offset = workFile_->Write(current_->GetBlobOffset(), length, data);
    if (offset < 0) {
        return static_cast<short>(offset);
    }
    if (offset != current_->GetBlobOffset()) {
        current_->SetBlobOffset(offset);
    }
    // Length is above zero here, so the colouring takes its ranges from the record and needs no
    // position table.
    if (colour == 1) {
        return ApplyWordLinks(address, mode, data, length, nullptr);
    }
    return 0;
}

short CdataNBase::StoreTranslation(int address, nstore::ListMode mode,
                                   const NEngineTranslation& translation) {
    const int length = translation.infoLength;
    if (translation.text == nullptr || translation.sourcePhrases == nullptr || length < 0 ||
        length > kMaxEngineResult || (length > 0 && translation.info == nullptr) ||
        IndexOfAddress(address, mode) == 0) {
        return -1;
    }
    short rc = CommitCurrent();
    if (rc == 0) {
        // The run keeps no undo step: the working copy is loaded without the
        // snapshot an undoable edit takes.
        ClearUndo();
        SetModified();
        rc = LoadSent({.sentence = address, .side = nstore::Side::kTarget}, mode);
    }
    if (rc == 0) {
        rc = current_->SetSideText(nstore::Side::kTarget, translation.text, 0);
    }
    if (rc != 0) {
        return rc;
    }
    // The pane is optional: a sentence can be stored with no pane attached.
    if (pane_ != nullptr) {
        pane_->RedrawSentence(address, 0, 1, 0);
    }
    current_->SetStatus(current_->GetStatus() | nsent::kTranslated, 0);
    // The result is not checked: a sentence whose words could not be coloured is still stored.
    ApplyWordLinks(address, mode, translation.info, length, translation.translationPhrases);
    if (translation.translationPhrases != nullptr) {
        current_->MapEnginePhrases(translation.translationPhrases);
    } else {
        current_->ClearPhrases(nstore::Side::kTarget);
    }
    // A failed record write does not stop the store. Its code is kept here while status, option
    // code and text are still committed, and it is returned only if the commit itself succeeds.
    short written = 0;
    if (length > 0) {
        const int32_t offset =
            workFile_->WriteUnflushed(current_->GetBlobOffset(), length, translation.info);
        // A record of an earlier translation no longer belongs to the sentence.
        current_->SetBlobOffset(offset >= 0 ? offset : -1);
        written = offset >= 0 ? 0 : static_cast<short>(offset);
    }
    current_->SetStatus(translation.status, 1);
    current_->SetOptionCode(translation.optionCode, 1);
    rc = CommitCurrent();
    ClearUndo();
    return rc != 0 ? rc : written;
}

// Counterpart of the unflushed writes in StoreTranslation, so a run over many sentences can flush
// once after them. Gives -1 when there is no work file.
short CdataNBase::FlushEngineRecords() {
    return workFile_ != nullptr ? workFile_->Flush() : -1;
}

int32_t CdataNBase::GetEngineResult(int address, nstore::ListMode mode, int32_t* length,
                                    void* buffer, int32_t capacity, int16_t* sourcePositions,
                                    int sourceCapacity, int16_t* translationPositions,
                                    int translationCapacity) {
    if (length == nullptr || buffer == nullptr || IndexOfAddress(address, mode) == 0) {
        return -1;
    }
    // The two tables of the translation commands differ in size (100 and 98
    // entries): each is filled within its own.
    auto readTable = [&](nstore::Side side, int16_t* table, int tableCapacity) {
        // A null table means the caller does not want that side and counts as success. On failure
        // the first entry, the count, is set to 0 so that no stale positions are read from it.
        if (table == nullptr ||
            GetPhrasePositions(address, side, mode, table, tableCapacity) >= 0) {
            return true;
        }
        if (tableCapacity >= 1) {
            table[0] = 0;
        }
        return false;
    };
    if (!readTable(nstore::Side::kSource, sourcePositions, sourceCapacity) ||
        !readTable(nstore::Side::kTarget, translationPositions, translationCapacity)) {
        return -1;
    }
    // A sentence without a record is no error: the caller gets length 0, an empty string if the
    // buffer has room, and 0 as result.
    const int32_t offset = GetBlobOffset(address, mode);
    if (offset < 0) {
        *length = 0;
        if (capacity > 0) {
            static_cast<char*>(buffer)[0] = '\0';
        }
        return 0;
    }
    return workFile_->Read(offset, length, buffer, capacity);
}

short CdataNBase::ApplyWordLinks(int address, nstore::ListMode mode, const void* data, int length,
                                 const int16_t* positions) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return -1;
    }
    // A sentence open in the working copy must be coloured there; colouring its list entry instead
    // would leave the working copy with the old colours.
    const bool loaded = current_->IsLoaded() && current_->GetIndex() == index;
    // Derived words are stored before they are coloured; that moves only
    // their own side's column, and the views below hold derived words of
    // their own.
    auto attrsOf = [&](nstore::Side side) -> uint16_t* {
        return loaded ? current_->MutableAttrs(side) : list_->MutableAttrsAt(index, side);
    };
    nstore::BySide<NSideView> views;
    for (const nstore::Side side : nstore::kBothSides) {
        views[side] = ViewAt(index, side);
    }
    if (data != nullptr && length > 0) {
        uint16_t* src = attrsOf(nstore::Side::kSource);
        if (src == nullptr) {
            return -1;
        }
        for (int i = 0; i < views[nstore::Side::kSource].length; ++i) {
            // Sets the low seven bits to 1 and keeps the rest: 0x8146 becomes 0x8101. This happens
            // before decoding, so source words that no link covers, or all of them if the record
            // cannot be decoded, end up with colour 1.
            src[i] = static_cast<uint16_t>((src[i] & ~0x007E) | 1);
        }
        // The table is kept from one sentence to the next (a run colours
        // every sentence): allocating its 26 KB each time took as much as
        // the colouring. Assigning zeros reuses its room.
        std::vector<int16_t>& table = linkTable_;
        try {
            // 26640 bytes are 13320 words, plus one spare that the decoder is not told about.
            // Zeroing also removes the previous sentence's header and links.
            table.assign(kTableBytes / 2 + 1, 0);
        } catch (const std::bad_alloc&) {
            return -1000;
        }
        const auto* bytes = static_cast<const unsigned char*>(data);
        int decoded = -1;
        if (IsEnglishToJapanese()) {
            decoded = td_get_data_ej(bytes, static_cast<size_t>(length), table.data(), kTableBytes);
        } else {
            decoded = td_get_data_je(bytes, static_cast<size_t>(length), table.data(), kTableBytes);
        }
        if (decoded < 0) {
            return 0;
        }
        // Word 0 holds the record count, words 2 and 3 the byte offsets of the records and of the
        // ranges. The offsets are halved to index 16-bit words, hence the test for even values.
        const int words = kTableBytes / 2;
        const int records = table[0];
        const int recordOffset = table[2];
        const int rangeOffset = table[3];
        if (records <= 0 || recordOffset < 0 || rangeOffset < 0 || recordOffset % 2 != 0 ||
            rangeOffset % 2 != 0) {
            return 0;
        }
        // Colouring changes no byte's visibility: the positions hold.
        const NVisibleBytes visibleSource(views[nstore::Side::kSource]);
        const NVisibleBytes visibleTarget(views[nstore::Side::kTarget]);
        for (int r = 0; r < records; ++r) {
            // A record takes seven words: with a record offset of 8, record 2 starts at word 4 +
            // 14 = 18. One that would run past the table ends the loop.
            const int at = recordOffset / 2 + r * 7;
            if (at + 7 > words) {
                break;
            }
            const int16_t* rec = table.data() + at;
            const uint16_t code = static_cast<uint16_t>(rec[5]);
            if ((code & 0x8000) || (IsEnglishToJapanese() && rec[4] > 0) || rec[0] < 0 ||
                rec[1] < 0 || rec[2] < 0) {
                continue;
            }
            const int slot =
                pane_ != nullptr ? pane_->GetColorSlot(code) : colours_.GetColorSlot(code);
            // rec[0] is the first range, rec[1] the number of source ranges and rec[2] that of the
            // target ranges following them. With 5, 2 and 1, ranges 5 and 6 colour the source and
            // range 7 the translation.
            for (int k = 0; k < rec[1] + rec[2]; ++k) {
                const int rangeAt = rangeOffset / 2 + (rec[0] + k) * 2;
                if (rangeAt + 2 > words) {
                    break;
                }
                const nstore::Side side =
                    k < rec[1] ? nstore::Side::kSource : nstore::Side::kTarget;
                const int start = table[rangeAt];
                const int n = table[rangeAt + 1];
                uint16_t* attrs = attrsOf(side);
                if (attrs == nullptr || start < 0 || n < 0) {
                    continue;
                }
                const NVisibleBytes& visible =
                    side == nstore::Side::kSource ? visibleSource : visibleTarget;
                // Ranges count visible bytes, while attributes are indexed by stored bytes, so
                // both ends are converted. The end is exclusive, and the view's length also bounds
                // the loop. Where ranges overlap, the later record's colour stays.
                const int b0 = visible.ToByte(start, 3);
                const int b1 = visible.ToByte(start + n, 1);
                for (int b = b0; b < b1 && b < views[side].length; ++b) {
                    attrs[b] = WithColour(attrs[b], slot);
                }
            }
        }
        return 0;
    }
    // Without a record there are no links to show, so the whole translation gets one colour by its
    // origin: 7 from memory, 1 otherwise.
    uint16_t* trn = attrsOf(nstore::Side::kTarget);
    if (trn == nullptr) {
        return -1;
    }
    const int status = GetStatus(address, mode);
    const int origin = status & nsent::kOriginMask;
    const int d = nsent::IsMemoryOrigin(status) ? 7 : 1;
    for (int i = 0; i < views[nstore::Side::kTarget].length; ++i) {
        trn[i] = WithColour(trn[i], d);
    }
    if (origin == 0x0300 && positions != nullptr) {
        // Entry 0 is the count, followed by groups of three whose second and third values are the
        // first and last byte, both inclusive: entries 2 and 3 for the first group, 5 and 6 for
        // the next. The ends are clamped to the text, so an empty translation colours nothing.
        for (int k = 0; k < positions[0]; ++k) {
            const int first = std::max<int>(positions[2 + k * 3], 0);
            const int last =
                std::min<int>(positions[3 + k * 3], views[nstore::Side::kTarget].length - 1);
            for (int b = first; b <= last; ++b) {
                trn[b] = WithColour(trn[b], 1);
            }
        }
    }
    return 0;
}

/*
 * Turns the sentence store and the document's parts into one stream of bytes and passes it to a
 * caller's function in pieces. Produce checks the document's parts and categories, then lays out
 * the header and blocks, has WriteElement add each element, and ends with the closing blocks and
 * marks. Bytes collect in gathered_, which Pass hands on; the first failure of put stays in
 * putError_ and stops further handing on. WriteThrough runs Produce inside a file replacement, and
 * ReportWrite turns both results into a message and a code.
 */
#include "client/modules/data/io/dataNativeFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include "client/modules/data/io/dataNativeFileRules.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNTypes.h"
#include "components/msgdesk/msgApi.h"
#include "platform/byteBuffer.h"
#include "platform/codePage.h"
#include "platform/heldFolder.h"
#include "platform/saveFailureText.h"

namespace {

// The title is cut to 15 bytes though its field is kNativeNameField bytes wide; PutField fills the
// rest with zeros.
constexpr size_t kTitleChars = 15;

// A piece handed on at a time: large enough that a file of many megabytes
// takes few writes, small enough that a sentence of megabytes is never held
// again as bytes.
constexpr size_t kPiece = size_t{1} << 20;

// A u32 byte count and the bytes.
void PutBlock(plat::ByteWriter& w, std::string_view bytes) {
    w.U32(static_cast<uint32_t>(bytes.size()));
    w.Bytes(bytes);
}

// A fixed text field, zero-padded; longer text is cut to limit bytes.
void PutField(plat::ByteWriter& w, std::string_view text, size_t limit) {
    const std::string_view kept = text.substr(0, std::min(limit, text.size()));
    w.Bytes(kept);
    // The limit must not exceed kNativeNameField: the subtraction is unsigned and would wrap for a
    // longer text.
    w.Zeros(kNativeNameField - kept.size());
}

// A little more than the bytes the elements take (texts with their
// attribute words and phrases, headers; a sixteenth for engine results), so
// that the file is built in one string without growing it: a sentence of
// megabytes holds as many bytes of phrases as of text, and a buffer grown
// once for them was copied whole.
size_t EstimatedSize(CdataNBase& store, int count) {
    constexpr size_t kElementHeader = 24;
    size_t size = 4096;
    for (int index = 1; index <= count; ++index) {
        const char* memo = store.GetMemo(index, nstore::ListMode::kElements);
        size += kElementHeader + (memo != nullptr ? std::strlen(memo) : 0);
        for (const nstore::Side side : {nstore::Side::kSource, nstore::Side::kTarget}) {
            const int16_t* phrases = store.GetPhrases(index, side, nstore::ListMode::kElements);
            const size_t phraseWords =
                phrases != nullptr && phrases[0] > 0
                    ? static_cast<size_t>(phrases[0]) * nphrase::kItemWords + 1
                    : 0;
            // A text byte takes one byte and its attribute word two, hence 3 for each byte with
            // the NUL. A text of 10 bytes with two phrases counts 3 * 11 for the text and 2 * 11
            // for the table (one count word and two entries of five).
            size += 3 * (store.GetTextLength(index, side, nstore::ListMode::kElements) + 1) +
                    2 * phraseWords;
        }
    }
    return size + size / 16;
}

}  // namespace

short CdataNativeFileWriter::WriteElement(int index) {
    const uint64_t marks = store_.GetMarks(index, nstore::ListMode::kElements);
    // The marks flag is cleared and set again from the marks themselves, so the status written
    // agrees with the marks listed at the file's end.
    uint16_t status = static_cast<uint16_t>(store_.GetStatus(index, nstore::ListMode::kElements)) &
                      ~nsent::kHasMarks;
    if (marks != 0) {
        status |= nsent::kHasMarks;
    }
    const char* memo = store_.GetMemo(index, nstore::ListMode::kElements);
    const size_t memoLength = memo != nullptr ? std::strlen(memo) : 0;

    const char* texts[2];
    size_t lengths[2];
    const uint16_t* attrs[2];
    const int16_t* phrases[2];
    int16_t phraseCounts[2];
    for (int side = 0; side < 2; ++side) {
        // The file holds the source's fields first, then the translation's.
        const nstore::Side pairSide = nstore::SideOf(side);
        texts[side] = store_.GetText(index, pairSide, nstore::ListMode::kElements);
        // The length counts the NUL, so an empty text has length 1 and a side without text 0; the
        // file keeps the two apart.
        lengths[side] = texts[side] != nullptr ? std::strlen(texts[side]) + 1 : 0;
        attrs[side] = store_.GetAttrs(index, pairSide, nstore::ListMode::kElements);
        phrases[side] = store_.GetPhrases(index, pairSide, nstore::ListMode::kElements);
        phraseCounts[side] = phrases[side] != nullptr ? phrases[side][0] : 0;
        // An attribute word is written for every byte of text, NUL included, so a text without its
        // words cannot be written. A negative count would turn into a huge size when the table is
        // handed on.
        if ((lengths[side] > 0 && attrs[side] == nullptr) || phraseCounts[side] < 0) {
            return kWriteFailed;
        }
    }

    std::vector<char>& engine = engine_;
    // The buffer is a member kept at its full size, so only the first element pays for the
    // allocation.
    engine.resize(CdataNBase::kMaxEngineResult);
    int32_t engineLength = 0;
    if (store_.GetEngineResult(index, nstore::ListMode::kElements, &engineLength, engine.data(),
                               static_cast<int32_t>(engine.size()), nullptr, 0, nullptr, 0) < 0) {
        return kWriteFailed;
    }

    nativefile::ElementView view;
    view.memo = std::string_view(memo != nullptr ? memo : "", memoLength);
    view.engineLength = static_cast<size_t>(engineLength);
    for (int side = 0; side < 2; ++side) {
        view.hasText[side] = lengths[side] > 0;
        view.texts[side] = std::string_view(texts[side] != nullptr ? texts[side] : "",
                                            lengths[side] > 0 ? lengths[side] - 1 : 0);
        view.phrases[side] = phrases[side];
    }
    // The element is checked before any of its bytes are gathered. Elements before it may already
    // have gone to put, so the caller must discard what it received when Produce fails.
    if (const char* fault = nativefile::ElementFault(view); fault != nullptr) {
        int isSentence = 0;
        const int number = store_.IndexToSentNo(index, &isSentence);
        // The message gives the sentence number when the element is a sentence, otherwise the
        // element's index.
        fault_ = plat::Sjis(std::to_string(isSentence != 0 ? number : index) + " 文目: " + fault);
        return kBrokenRule;
    }

    // The lengths come before the data, in 24 bytes: two words, four 32-bit lengths and two phrase
    // counts. The data below must follow in the same order with exactly these lengths.
    plat::ByteWriter w(gathered_);
    w.U16(static_cast<uint16_t>(store_.GetOptionCode(index, nstore::ListMode::kElements)));
    w.U16(status);
    w.U32(static_cast<uint32_t>(memoLength));
    w.U32(static_cast<uint32_t>(lengths[0]));
    w.U32(static_cast<uint32_t>(lengths[1]));
    w.U32(static_cast<uint32_t>(engineLength));
    w.U16(static_cast<uint16_t>(phraseCounts[0]));
    w.U16(static_cast<uint16_t>(phraseCounts[1]));

    Hand(std::string_view(memo != nullptr ? memo : "", memoLength));
    for (int side = 0; side < 2; ++side) {
        Hand(std::string_view(texts[side] != nullptr ? texts[side] : "", lengths[side]));
        HandWords(attrs[side], lengths[side]);
    }
    Hand(std::string_view(engine.data(), static_cast<size_t>(engineLength)));
    for (int side = 0; side < 2; ++side) {
        // A table is written with its own count word in front, so two phrases take 11 words. A
        // side without phrases writes nothing here; the count 0 in the header says so.
        if (phraseCounts[side] > 0) {
            HandWords(reinterpret_cast<const uint16_t*>(phrases[side]),
                      static_cast<size_t>(phraseCounts[side]) * nphrase::kItemWords + 1);
        }
    }
    return 0;
}

void CdataNativeFileWriter::Pass(bool whole) {
    // Without whole, less than a piece stays gathered; with it, whatever is there goes. An empty
    // piece is not handed on.
    if (gathered_.empty() || (!whole && gathered_.size() < kPiece)) {
        return;
    }
    if (putError_ == 0) {
        putError_ = (*put_)(gathered_);
    }
    // Cleared after a failure too, so that bytes nobody will take do not pile up.
    gathered_.clear();
}

void CdataNativeFileWriter::Hand(std::string_view bytes) {
    if (bytes.size() < kPiece) {
        gathered_.append(bytes);
        Pass();
        return;
    }
    // What was gathered earlier must go first, or the long run would overtake it in the file.
    Pass(true);
    if (putError_ == 0) {
        putError_ = (*put_)(bytes);
    }
}

void CdataNativeFileWriter::HandWords(const uint16_t* words, size_t count) {
    while (count > 0) {
        // Half a piece of words makes a whole piece of bytes, so a full run is passed on before
        // the next one is laid out.
        const size_t run = std::min(count, kPiece / 2);
        size_t at = gathered_.size();
        gathered_.resize(at + 2 * run);
        for (size_t i = 0; i < run; ++i, at += 2) {
            // The low byte is written first whatever the machine's own order: 0x1234 becomes 0x34
            // 0x12.
            gathered_[at] = static_cast<char>(words[i] & 0xFF);
            gathered_[at + 1] = static_cast<char>(words[i] >> 8);
        }
        Pass();
        words += run;
        count -= run;
    }
}

short CdataNativeFileWriter::Produce(const DdataNativeFileParts& parts, int quiet,
                                     const plat::PutPiece& put, int* putError) {
    fault_.clear();
    gathered_.clear();
    // put_ points at the caller's function and is good only during this call; every call of
    // Produce sets it anew, along with the other state.
    put_ = &put;
    putError_ = 0;
    *putError = 0;
    // The commit comes before anything is read from the store, and its failure ends the save with
    // no bytes made.
    if (store_.CommitCurrent() != 0) {
        return kWriteFailed;
    }
    const char* fault = nativefile::PartsFault(parts);
    if (fault == nullptr) {
        fault = nativefile::CategoriesFault(store_.GetCategories(), store_.GetCurrentCategory());
    }
    if (fault != nullptr) {
        fault_ = plat::Sjis(fault);
        return kBrokenRule;
    }
    const int count = store_.GetElementCount();
    {
        plat::ByteWriter w(gathered_);
        w.U16(1);
        // Bit 0x10 carries the direction beside the import kind: kind 0 from Japanese to English
        // is written as 0x10.
        w.U16(static_cast<uint16_t>(parts.importKind | (parts.japaneseToEnglish ? 0x10 : 0)));
        PutField(w, parts.extension, kNativeNameField);
        PutField(w, parts.title, kTitleChars);
        w.U32(static_cast<uint32_t>(count));
        if (parts.HasCatalogue()) {
            // The length includes the NUL written after the path, so a path of 20 bytes is stored
            // as 21.
            w.U32(static_cast<uint32_t>(parts.catalogue.size() + 1));
            w.Bytes(parts.catalogue);
            w.U8(0);
        }
        w.U32(DdataNativeFileParts::kColourWords);
    }
    HandWords(parts.colourSlots.data(), parts.colourSlots.size());
    {
        plat::ByteWriter w(gathered_);
        PutBlock(w, parts.dictIdData);
        PutBlock(w, parts.modeBlock);
        PutBlock(w, parts.dictBlock);
    }

    // Starting at 1, the counter passes 10 at element 10 and is set back to 1, so progress is
    // shown at 10, 20, 30 and so on.
    int sinceProgress = 1;
    for (int index = 1; index <= count && putError_ == 0; ++index) {
        const short rc = WriteElement(index);
        if (rc != 0) {
            return rc;
        }
        if (++sinceProgress > 10) {
            if (quiet == 0 && store_.GetMsgApi() != nullptr) {
                store_.GetMsgApi()->Display(kMsgStyleStatus, 40323, index, count - index);
            }
            sinceProgress = 1;
        }
    }

    plat::ByteWriter w(gathered_);
    PutBlock(w, parts.setupBlock);
    PutBlock(w, parts.tmSearchBlock);
    PutBlock(w, parts.spellBlock);
    PutBlock(w, parts.defwordBlock);
    w.U32(store_.GetCurrentCategory());
    PutBlock(w, store_.GetCategoryText());
    // The number of marked elements stands before their entries, so the store is walked once to
    // count and once to write. Indexes in the entries are 1-based.
    uint32_t marked = 0;
    for (int index = 1; index <= count; ++index) {
        marked += store_.GetMarks(index, nstore::ListMode::kElements) != 0 ? 1 : 0;
    }
    w.U32(marked);
    for (int index = 1; index <= count; ++index) {
        const uint64_t marks = store_.GetMarks(index, nstore::ListMode::kElements);
        if (marks != 0) {
            w.U32(static_cast<uint32_t>(index));
            w.U64(marks);
        }
    }
    // The last piece may fail as well, so it is handed on before putError_ is copied out.
    Pass(true);
    *putError = putError_;
    return 0;
}

short CdataNativeFileWriter::BuildBytes(const DdataNativeFileParts& parts, int quiet,
                                        std::string& out) {
    out.reserve(out.size() + EstimatedSize(store_, store_.GetElementCount()));
    int appended = 0;
    // Appending answers 0, so the put error needs no look here. When the answer is not 0, out may
    // already hold part of the bytes.
    return Produce(
        parts, quiet,
        [&out](std::string_view piece) {
            out.append(piece);
            return 0;
        },
        &appended);
}

short CdataNativeFileWriter::WriteNativeFile(const char* path, const DdataNativeFileParts& parts,
                                             int quiet) {
    CmsgApi* msg = store_.GetMsgApi();
    if (path == nullptr || *path == '\0') {
        if (msg != nullptr) {
            msg->Display(kMsgStyleFailure, 40222, ENOENT);
        }
        return kCreateFailed;
    }
    return WriteThrough(path, parts, quiet, [path](const plat::ByteProducer& produce) {
        return plat::ReplaceFileProduced(path, produce);
    });
}

short CdataNativeFileWriter::WriteThrough(const char* path, const DdataNativeFileParts& parts,
                                          int quiet, const Replace& write) {
    short built = 0;
    const int error = write([&](const plat::PutPiece& put) {
        int putError = 0;
        // The code is kept outside the lambda because the replacement can carry only a system
        // error number. ECANCELED makes it give up when the document could not be built.
        built = Produce(parts, quiet, put, &putError);
        // A document the reader would refuse replaces nothing.
        return built != 0 ? ECANCELED : putError;
    });
    // After a failed build the error is only that ECANCELED, so 0 is passed on and the message
    // does not blame the system.
    return ReportWrite(path, built, built == 0 ? error : 0, quiet);
}

short CdataNativeFileWriter::ReportWrite(const char* path, short built, int error, int quiet) {
    // A broken rule and a system error both come out as kWriteFailed; another build code is
    // returned as it is.
    const short rc = built == kBrokenRule || (built == 0 && error != 0) ? kWriteFailed : built;
    // Every save fails with the same code; the system's reason (a full disk,
    // a missing folder) and what to do go into the message.
    std::string place = plat::SaveFailurePlace(path, built == 0 ? error : 0);
    if (built == kBrokenRule) {
        // The document breaks a rule of the file: what and where, so that
        // the user can mend it; nothing was written.
        place += "\n" + fault_;
    }
    if (CmsgApi* msg = store_.GetMsgApi(); msg != nullptr) {
        if (rc != 0) {
            msg->Display(kMsgStyleStatus, 40007);
            msg->Display(kMsgStyleFileError, 40230, place);
        } else if (quiet == 0) {
            msg->Display(kMsgStyleStatus, 40012);
        }
    }
    return rc;
}

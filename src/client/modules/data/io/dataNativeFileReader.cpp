#include "client/modules/data/io/dataNativeFileReader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "client/modules/data/io/dataNativeFileRules.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNSentList.h"
#include "client/modules/data/store/dataNTypes.h"
#include "client/modules/data/store/dataNWio.h"
#include "components/msgdesk/msgApi.h"
#include "platform/byteBuffer.h"
#include "platform/codePage.h"
#include "platform/fileByteStream.h"
#include "platform/fileSystem.h"

namespace {

constexpr size_t kRecordBytes = 24;

// An element as the file holds it, read from its own bytes: its texts stay
// in those bytes (each ends with its NUL there), its attribute words and
// phrase tables in buffers the next element reuses, so that a large file is
// never copied piece by piece before the store takes it.
struct Element {
    uint16_t optionCode = 0;
    uint16_t status = 0;
    std::string_view memo;
    const char* texts[2] = {"", ""};
    size_t textLengths[2] = {0, 0};
    bool hasText[2] = {false, false};
    std::vector<uint16_t> attrs[2];
    std::string_view engine;
    std::vector<int16_t> phrases[2];
    uint64_t marks = 0;
};

// What the file holds beside its elements; they are handed one at a time to
// the one who reads it.
struct Contents {
    DdataNativeFileParts parts;
    size_t count = 0;
    uint32_t currentCategory = 0;
    std::vector<BOOKMARK_CATEGORY> categories;
    // (element index from 1, marks) in the order of the indices.
    std::vector<std::pair<uint32_t, uint64_t>> marks;
};

using ElementTaker = std::function<bool(const Element&)>;

template <class Reader>
bool Block(Reader& r, std::string* out) {
    uint32_t length = 0;
    std::string_view bytes;
    if (!r.U32(&length) || !r.Bytes(length, &bytes)) {
        return false;
    }
    out->assign(bytes);
    return true;
}

// A fixed field: the text up to its first NUL.
template <class Reader>
bool Field(Reader& r, std::string* out) {
    std::string_view bytes;
    if (!r.Bytes(kNativeNameField, &bytes)) {
        return false;
    }
    out->assign(bytes.substr(0, std::min(bytes.find('\0'), bytes.size())));
    return true;
}

template <class Reader>
bool Words(Reader& r, size_t count, uint16_t* out) {
    for (size_t i = 0; i < count; ++i) {
        if (!r.U16(&out[i])) {
            return false;
        }
    }
    return true;
}

// Text of length bytes that ends with its NUL (the rules say what it may
// hold before).
bool Terminated(std::string_view bytes) {
    return !bytes.empty() && bytes.back() == '\0';
}

// The words of a phrase table, which must start with the count the record
// announced.
bool PhraseTable(plat::ByteReader& r, uint16_t count, std::vector<int16_t>* out) {
    out->clear();
    if (count == 0) {
        return true;
    }
    std::vector<uint16_t> words(static_cast<size_t>(count) * nphrase::kItemWords + 1);
    if (!Words(r, words.size(), words.data()) || words[0] != count) {
        return false;
    }
    out->assign(words.begin(), words.end());
    return true;
}

// The bytes an element's record announces after itself.
uint64_t ElementBytes(uint32_t memoLength, const uint32_t (&lengths)[2], uint32_t engineLength,
                      const uint16_t (&phraseCounts)[2]) {
    uint64_t total = uint64_t{memoLength} + engineLength;
    for (int side = 0; side < 2; ++side) {
        total += uint64_t{lengths[side]} * 3;  // the text, then a word per byte
        if (phraseCounts[side] != 0) {
            total += (uint64_t{phraseCounts[side]} * nphrase::kItemWords + 1) * 2;
        }
    }
    return total;
}

// Reads the record, then the element from the bytes it announces.
template <class Reader>
bool ReadElement(Reader& file, Element* e) {
    uint32_t memoLength = 0;
    uint32_t lengths[2] = {0, 0};
    uint32_t engineLength = 0;
    uint16_t phraseCounts[2] = {0, 0};
    file.U16(&e->optionCode);
    file.U16(&e->status);
    file.U32(&memoLength);
    file.U32(&lengths[0]);
    file.U32(&lengths[1]);
    file.U32(&engineLength);
    file.U16(&phraseCounts[0]);
    if (!file.U16(&phraseCounts[1])) {
        return false;
    }
    const uint64_t total = ElementBytes(memoLength, lengths, engineLength, phraseCounts);
    std::string_view all;
    if (total > file.Remaining() || !file.Bytes(static_cast<size_t>(total), &all)) {
        return false;
    }
    plat::ByteReader r(all);
    std::string_view bytes;
    if (!r.Bytes(memoLength, &bytes)) {
        return false;
    }
    e->memo = bytes;
    for (int side = 0; side < 2; ++side) {
        e->texts[side] = "";
        e->textLengths[side] = 0;
        e->hasText[side] = lengths[side] != 0;
        if (lengths[side] == 0) {
            continue;
        }
        if (!r.Bytes(lengths[side], &bytes) || !Terminated(bytes)) {
            return false;
        }
        e->texts[side] = bytes.data();
        e->textLengths[side] = bytes.size() - 1;
        e->attrs[side].resize(lengths[side]);
        if (!Words(r, lengths[side], e->attrs[side].data())) {
            return false;
        }
    }
    if (!r.Bytes(engineLength, &e->engine)) {
        return false;
    }
    nativefile::ElementView view;
    view.memo = e->memo;
    view.engineLength = e->engine.size();
    for (int side = 0; side < 2; ++side) {
        if (!PhraseTable(r, phraseCounts[side], &e->phrases[side])) {
            return false;
        }
        view.texts[side] = std::string_view(e->texts[side], e->textLengths[side]);
        view.hasText[side] = e->hasText[side];
        view.phrases[side] = e->phrases[side].empty() ? nullptr : e->phrases[side].data();
    }
    return nativefile::ElementFault(view) == nullptr;
}

bool ColourComponent(std::string_view text, uint32_t* value) {
    if (text.empty() || text.size() > 3) {
        return false;
    }
    uint32_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    *value = v;
    return v <= 255;
}

// "name\nR,G,B\n" per category; a name may be empty.
bool Categories(std::string_view text, std::vector<BOOKMARK_CATEGORY>* out) {
    while (!text.empty()) {
        const size_t nameEnd = text.find('\n');
        if (nameEnd == std::string_view::npos) {
            return false;
        }
        const size_t colourEnd = text.find('\n', nameEnd + 1);
        if (colourEnd == std::string_view::npos) {
            return false;
        }
        std::string_view colour = text.substr(nameEnd + 1, colourEnd - nameEnd - 1);
        uint32_t rgb[3];
        for (int k = 0; k < 3; ++k) {
            const size_t comma = k < 2 ? colour.find(',') : colour.size();
            if (comma == std::string_view::npos ||
                !ColourComponent(colour.substr(0, comma), &rgb[k])) {
                return false;
            }
            colour.remove_prefix(std::min(comma + 1, colour.size()));
        }
        out->push_back({std::string(text.substr(0, nameEnd)), rgb[0] | rgb[1] << 8 | rgb[2] << 16});
        text.remove_prefix(colourEnd + 1);
    }
    return true;
}

// Reads the file through, handing each element to take (which may refuse
// it) once its own bytes were found sound; the marks, which the file lists
// after the elements, reach take only on a later reading (from c->marks).
template <class Reader>
bool Parse(Reader& r, Contents* c, const ElementTaker& take) {
    uint16_t version = 0;
    uint16_t kind = 0;
    uint32_t count = 0;
    r.U16(&version);
    r.U16(&kind);
    DdataNativeFileParts& p = c->parts;
    Field(r, &p.extension);
    Field(r, &p.title);
    if (!r.U32(&count) || version != 1) {
        return false;
    }
    p.japaneseToEnglish = (kind & 0x10) != 0;
    p.importKind = kind & ~0x10;
    if (p.HasCatalogue()) {
        if (!Block(r, &p.catalogue) || !Terminated(p.catalogue)) {
            return false;
        }
        p.catalogue.pop_back();
    }
    if (nativefile::PartsFault(p) != nullptr) {
        return false;
    }
    uint32_t colourWords = 0;
    if (!r.U32(&colourWords) || colourWords != DdataNativeFileParts::kColourWords ||
        !Words(r, colourWords, p.colourSlots.data())) {
        return false;
    }
    if (!Block(r, &p.dictIdData) || !Block(r, &p.modeBlock) || !Block(r, &p.dictBlock)) {
        return false;
    }
    if (count > r.Remaining() / kRecordBytes || count > 0x7FFFFFFF) {
        return false;
    }
    c->count = count;
    Element e;
    auto marked = c->marks.begin();
    // The indices of the elements whose flag says they have marks.
    std::vector<uint32_t> flagged;
    for (uint32_t index = 1; index <= count; ++index) {
        if (!ReadElement(r, &e)) {
            return false;
        }
        e.marks = 0;
        if (marked != c->marks.end() && marked->first == index) {
            e.marks = marked->second;
            ++marked;
        }
        if ((e.status & nsent::kHasMarks) != 0) {
            flagged.push_back(index);
        }
        if (!take(e)) {
            return false;
        }
    }
    std::string categoryText;
    uint32_t markedCount = 0;
    if (!Block(r, &p.setupBlock) || !Block(r, &p.tmSearchBlock) || !Block(r, &p.spellBlock) ||
        !Block(r, &p.defwordBlock) || !r.U32(&c->currentCategory) || !Block(r, &categoryText) ||
        !Categories(categoryText, &c->categories) || !r.U32(&markedCount) ||
        markedCount > r.Remaining() / 12 || markedCount != flagged.size()) {
        return false;
    }
    if (nativefile::CategoriesFault(c->categories, c->currentCategory) != nullptr) {
        return false;
    }
    std::vector<std::pair<uint32_t, uint64_t>> marks(markedCount);
    for (uint32_t i = 0; i < markedCount; ++i) {
        uint32_t index = 0;
        uint64_t value = 0;
        r.U32(&index);
        // The marked flag of each record must agree with the list of marks.
        if (!r.U64(&value) || index != flagged[i] || value == 0) {
            return false;
        }
        marks[i] = {index, value};
    }
    c->marks = std::move(marks);
    return r.Remaining() == 0;
}

// What the store makes room for before it takes a file's elements.
struct Totals {
    size_t memo = 0;
    size_t text[2] = {0, 0};
};

// Reads the file twice, through a reader that open sets at its first byte:
// once to check all of it and to measure what the store must hold, and
// only when it is sound once more to hand its elements to the store, so
// that neither the file nor its elements are ever held whole beside it.
template <class Reader, class Open>
short Load(CdataNBase& store, Reader& r, const Open& open, const char* name,
           DdataNativeFileParts& parts, const CdataNativeFileReader::PartsTaker& take) {
    if (!open(r)) {
        if (store.GetMsgApi() != nullptr) {
            store.GetMsgApi()->Display(kMsgStyleFailure, 40001, name != nullptr ? name : "");
        }
        return CdataNativeFileReader::kOpenFailed;
    }
    const auto damaged = [&] {
        store.ShowText(kMsgStyleFailure,
                       std::string(name != nullptr ? name : "") +
                           plat::Sjis("\n\nファイルが壊れているか、形式が違うため開けません。"));
        return CdataNativeFileReader::kDamaged;
    };
    Contents checked;
    Totals totals;
    const bool sound = Parse(r, &checked, [&totals](const Element& e) {
        totals.memo += e.memo.size();
        totals.text[0] += e.textLengths[0];
        totals.text[1] += e.textLengths[1];
        return true;
    });
    if (!sound || (take && !take(checked.parts))) {
        return damaged();
    }
    if (store.ClearAll(1, 0) != 0) {
        return CdataNativeFileReader::kStoreFailed;
    }
    CdataNSentList* list = store.GetList();
    CdataNWio* work = store.GetWorkFile();
    short rc = list != nullptr && work != nullptr ? 0 : CdataNativeFileReader::kStoreFailed;
    if (rc == 0) {
        // The columns take the whole file's room first, so that its data
        // moves once instead of at every growth step.
        constexpr size_t kMost = INT_MAX / 2;
        rc = list->Reserve(static_cast<int>(std::min(checked.count, kMost)),
                           static_cast<int>(std::min(totals.memo, kMost)),
                           static_cast<int>(std::min(totals.text[0], kMost)),
                           static_cast<int>(std::min(totals.text[1], kMost)));
    }
    int index = 0;
    std::string memo;
    Contents loaded;
    loaded.marks = checked.marks;
    const auto insert = [&](const Element& e) {
        int32_t blob = -1;
        if (!e.engine.empty()) {
            blob = work->Write(-1, static_cast<int32_t>(e.engine.size()), e.engine.data());
            if (blob < 0) {
                rc = CdataNativeFileReader::kStoreFailed;
                return false;
            }
        }
        auto phrases = [&](int side) {
            return e.phrases[side].empty() ? nullptr : e.phrases[side].data();
        };
        auto attrs = [&](int side) { return e.hasText[side] ? e.attrs[side].data() : nullptr; };
        memo.assign(e.memo);
        rc = list->Insert(index, nstore::ListMode::kElements, e.status & ~nsent::kHasMarks,
                          e.optionCode, blob, memo.c_str(), e.texts[0], attrs(0), phrases(0),
                          e.texts[1], attrs(1), phrases(1), e.marks);
        ++index;
        return rc == 0;
    };
    // A file changed between the two readings is refused as the first
    // reading would have refused it.
    const bool read = rc == 0 && open(r) && Parse(r, &loaded, insert);
    // A pane that was shown an empty store gave it a blank sentence to type
    // into; the file's elements take its place.
    while (read && rc == 0 && list->GetCount() > index) {
        rc = list->Remove(list->GetCount(), nstore::ListMode::kElements);
    }
    if (!read || rc != 0) {
        store.ClearAll(1, 0);
        return rc != 0 ? rc : damaged();
    }
    // Filled in one go: the columns need no room to grow beyond one step.
    list->Trim();
    store.SetCategories(checked.categories);
    if (!checked.categories.empty()) {
        store.SelectCategory(static_cast<int>(checked.currentCategory));
    }
    store.ResetModified();
    parts = std::move(checked.parts);
    return 0;
}

}  // namespace

short CdataNativeFileReader::ReadNativeFile(const char* path, DdataNativeFileParts& parts,
                                            const PartsTaker& take) {
    // Opened once: both readings take the file that was opened, not
    // whatever a member of a team's folder put in its place in between.
    const std::string_view file = path != nullptr ? path : "";
    plat::FileByteStream stream;
    const bool opened = !file.empty() && stream.Open(file) == 0;
    return Load(
        store_, stream, [opened](plat::FileByteStream& r) { return opened && r.Rewind() == 0; },
        path, parts, take);
}

short CdataNativeFileReader::ReadNativeFile(plat::FileByteStream& stream, const char* name,
                                            DdataNativeFileParts& parts, const PartsTaker& take) {
    return Load(
        store_, stream, [](plat::FileByteStream& r) { return r.Rewind() == 0; }, name, parts, take);
}

short CdataNativeFileReader::ReadBytes(std::string_view bytes, const char* name,
                                       DdataNativeFileParts& parts, const PartsTaker& take) {
    plat::ByteReader reader(bytes);
    return Load(
        store_, reader,
        [bytes](plat::ByteReader& r) {
            r = plat::ByteReader(bytes);
            return true;
        },
        name, parts, take);
}

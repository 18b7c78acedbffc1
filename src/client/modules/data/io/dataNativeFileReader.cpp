#include "client/modules/data/io/dataNativeFileReader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNSentList.h"
#include "client/modules/data/store/dataNTypes.h"
#include "client/modules/data/store/dataNWio.h"
#include "components/msgdesk/msgApi.h"
#include "platform/byteBuffer.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

constexpr size_t kRecordBytes = 24;

// An element as the file holds it: its texts stay in the file's bytes (each
// ends with its NUL there) and its attribute words in the contents' one
// array, so that a large file is not copied piece by piece before the store
// takes it.
struct Element {
    uint16_t optionCode = 0;
    uint16_t status = 0;
    std::string memo;
    const char* texts[2] = {"", ""};
    size_t textLengths[2] = {0, 0};
    bool hasText[2] = {false, false};
    size_t attrStart[2] = {0, 0};
    std::string_view engine;
    std::vector<int16_t> phrases[2];
    uint64_t marks = 0;
};

struct Contents {
    DdataNativeFileParts parts;
    std::vector<Element> elements;
    std::vector<uint16_t> attrs;
    uint32_t currentCategory = 0;
    std::vector<BOOKMARK_CATEGORY> categories;
};

bool Block(plat::ByteReader& r, std::string* out) {
    uint32_t length = 0;
    std::string_view bytes;
    if (!r.U32(&length) || !r.Bytes(length, &bytes)) {
        return false;
    }
    out->assign(bytes);
    return true;
}

// A fixed field: the text up to its first NUL.
bool Field(plat::ByteReader& r, std::string* out) {
    std::string_view bytes;
    if (!r.Bytes(kNativeNameField, &bytes)) {
        return false;
    }
    out->assign(bytes.substr(0, std::min(bytes.find('\0'), bytes.size())));
    return true;
}

bool Words(plat::ByteReader& r, size_t count, uint16_t* out) {
    for (size_t i = 0; i < count; ++i) {
        if (!r.U16(&out[i])) {
            return false;
        }
    }
    return true;
}

// Text of length bytes whose last byte, and only that one, is its NUL.
bool Terminated(std::string_view bytes) {
    return !bytes.empty() && bytes.find('\0') == bytes.size() - 1;
}

bool PhraseTable(plat::ByteReader& r, uint16_t count, size_t textLength,
                 std::vector<int16_t>* out) {
    if (count == 0) {
        return true;
    }
    if (count > nphrase::kMaxItems) {
        return false;
    }
    std::vector<uint16_t> words(static_cast<size_t>(count) * nphrase::kItemWords + 1);
    if (!Words(r, words.size(), words.data()) || words[0] != count) {
        return false;
    }
    out->assign(words.begin(), words.end());
    for (size_t i = 0; i < count; ++i) {
        const int16_t* item = out->data() + 1 + i * nphrase::kItemWords;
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

bool ReadElement(plat::ByteReader& r, Element* e, std::vector<uint16_t>* attrs) {
    uint32_t memoLength = 0;
    uint32_t lengths[2] = {0, 0};
    uint32_t engineLength = 0;
    uint16_t phraseCounts[2] = {0, 0};
    r.U16(&e->optionCode);
    r.U16(&e->status);
    r.U32(&memoLength);
    r.U32(&lengths[0]);
    r.U32(&lengths[1]);
    r.U32(&engineLength);
    r.U16(&phraseCounts[0]);
    if (!r.U16(&phraseCounts[1])) {
        return false;
    }
    std::string_view bytes;
    if (!r.Bytes(memoLength, &bytes) || bytes.find('\0') != std::string_view::npos) {
        return false;
    }
    e->memo.assign(bytes);
    for (int side = 0; side < 2; ++side) {
        if (lengths[side] == 0) {
            continue;
        }
        if (!r.Bytes(lengths[side], &bytes) || !Terminated(bytes) ||
            r.Remaining() / 2 < lengths[side]) {
            return false;
        }
        e->texts[side] = bytes.data();
        e->textLengths[side] = bytes.size() - 1;
        e->hasText[side] = true;
        e->attrStart[side] = attrs->size();
        attrs->resize(attrs->size() + lengths[side]);
        if (!Words(r, lengths[side], attrs->data() + e->attrStart[side])) {
            return false;
        }
    }
    if (engineLength > static_cast<uint32_t>(CdataNBase::kMaxEngineResult) ||
        !r.Bytes(engineLength, &e->engine)) {
        return false;
    }
    for (int side = 0; side < 2; ++side) {
        if (!PhraseTable(r, phraseCounts[side], lengths[side], &e->phrases[side])) {
            return false;
        }
    }
    return true;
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

bool Parse(std::string_view bytes, Contents* c) {
    plat::ByteReader r(bytes);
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
    if (p.importKind != 0 && !p.HasCatalogue()) {
        return false;
    }
    if (p.HasCatalogue()) {
        if (!Block(r, &p.catalogue) || !Terminated(p.catalogue)) {
            return false;
        }
        p.catalogue.pop_back();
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
    c->elements.resize(count);
    // Attribute words take at most half the bytes left: room for all of
    // them at once.
    c->attrs.reserve(r.Remaining() / 2);
    for (Element& e : c->elements) {
        if (!ReadElement(r, &e, &c->attrs)) {
            return false;
        }
    }
    std::string categoryText;
    uint32_t marked = 0;
    if (!Block(r, &p.setupBlock) || !Block(r, &p.tmSearchBlock) || !Block(r, &p.spellBlock) ||
        !Block(r, &p.defwordBlock) || !r.U32(&c->currentCategory) || !Block(r, &categoryText) ||
        !Categories(categoryText, &c->categories) || !r.U32(&marked) ||
        marked > r.Remaining() / 12) {
        return false;
    }
    if (c->categories.empty() ? c->currentCategory != 0
                              : c->currentCategory >= c->categories.size()) {
        return false;
    }
    uint32_t previous = 0;
    for (uint32_t i = 0; i < marked; ++i) {
        uint32_t index = 0;
        uint64_t marks = 0;
        r.U32(&index);
        if (!r.U64(&marks) || index <= previous || index > count || marks == 0) {
            return false;
        }
        c->elements[index - 1].marks = marks;
        previous = index;
    }
    if (r.Remaining() != 0) {
        return false;
    }
    // The marked flag of each record must agree with the list of marks.
    return std::all_of(c->elements.begin(), c->elements.end(), [](const Element& e) {
        return ((e.status & nsent::kHasMarks) != 0) == (e.marks != 0);
    });
}

}  // namespace

short CdataNativeFileReader::ReadNativeFile(const char* path, DdataNativeFileParts& parts,
                                            const PartsTaker& take) {
    std::string bytes;
    if (path == nullptr || *path == '\0' || plat::ReadWholeFile(path, &bytes) != 0) {
        if (store_.GetMsgApi() != nullptr) {
            store_.GetMsgApi()->Display(kMsgStyleFailure, 40001, path != nullptr ? path : "");
        }
        return kOpenFailed;
    }
    return ReadBytes(bytes, path, parts, take);
}

short CdataNativeFileReader::ReadBytes(std::string_view bytes, const char* name,
                                       DdataNativeFileParts& parts, const PartsTaker& take) {
    Contents contents;
    if (!Parse(bytes, &contents) || (take && !take(contents.parts))) {
        store_.ShowText(kMsgStyleFailure,
                        std::string(name != nullptr ? name : "") +
                            plat::Sjis("\n\nファイルが壊れているか、形式が違うため開けません。"));
        return kDamaged;
    }
    if (store_.ClearAll(1, 0) != 0) {
        return kStoreFailed;
    }
    CdataNSentList* list = store_.GetList();
    CdataNWio* work = store_.GetWorkFile();
    short rc = list != nullptr && work != nullptr ? 0 : kStoreFailed;
    if (rc == 0) {
        // The columns take the whole file's room first, so that its data
        // moves once instead of at every growth step.
        size_t memoBytes = 0;
        size_t textBytes[2] = {0, 0};
        for (const Element& e : contents.elements) {
            memoBytes += e.memo.size();
            textBytes[0] += e.textLengths[0];
            textBytes[1] += e.textLengths[1];
        }
        constexpr size_t kMost = INT_MAX / 2;
        rc = list->Reserve(static_cast<int>(std::min(contents.elements.size(), kMost)),
                           static_cast<int>(std::min(memoBytes, kMost)),
                           static_cast<int>(std::min(textBytes[0], kMost)),
                           static_cast<int>(std::min(textBytes[1], kMost)));
    }
    int index = 0;
    for (const Element& e : contents.elements) {
        if (rc != 0) {
            break;
        }
        int32_t blob = -1;
        if (!e.engine.empty()) {
            blob = work->Write(-1, static_cast<int32_t>(e.engine.size()), e.engine.data());
            if (blob < 0) {
                rc = kStoreFailed;
                break;
            }
        }
        auto phrases = [&](int side) {
            return e.phrases[side].empty() ? nullptr : e.phrases[side].data();
        };
        auto attrs = [&](int side) {
            return e.hasText[side] ? contents.attrs.data() + e.attrStart[side] : nullptr;
        };
        rc = list->Insert(index, 0, e.status & ~nsent::kHasMarks, e.optionCode, blob,
                          e.memo.c_str(), e.texts[0], attrs(0), phrases(0), e.texts[1], attrs(1),
                          phrases(1), e.marks);
        ++index;
    }
    // A pane that was shown an empty store gave it a blank sentence to type
    // into; the file's elements take its place.
    while (rc == 0 && list->GetCount() > index) {
        rc = list->Remove(list->GetCount(), 0);
    }
    if (rc != 0) {
        store_.ClearAll(1, 0);
        return kStoreFailed;
    }
    // Filled in one go: the columns need no room to grow beyond one step.
    list->Trim();
    store_.SetCategories(contents.categories);
    if (!contents.categories.empty()) {
        store_.SelectCategory(static_cast<int>(contents.currentCategory));
    }
    store_.ResetModified();
    parts = std::move(contents.parts);
    return 0;
}

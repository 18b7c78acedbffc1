/*
 * Runs MeCab over Shift-JIS text and returns its words with base form, reading, kind and position.
 * Open must succeed before Parse gives anything; it builds the model and tagger that later calls
 * share. Parse converts the text to UTF-8, walks the nodes of the lattice and copies what it needs
 * from each into strings of its own. Positions and lengths are counted in characters, not bytes.
 */
#include "components/mtbridge/gloss/glossMecab.h"

#include <mecab.h>

#include <filesystem>

#include "platform/codePage.h"

namespace gloss {

struct CglossMecab::CModel {
    mecab_model_t* model = nullptr;
    mecab_t* tagger = nullptr;
    // The tagger was made from the model, so it goes first. Either may be null when Open failed
    // halfway.
    ~CModel() {
        if (tagger != nullptr) {
            mecab_destroy(tagger);
        }
        if (model != nullptr) {
            mecab_model_destroy(model);
        }
    }
};

namespace {

// The IPA dictionary in UTF-8, where Debian installs it; MeCab's own
// configuration otherwise.
std::string ModelArguments() {
    const char* dir = "/var/lib/mecab/dic/ipadic-utf8";
    std::error_code ec;
    // The error_code overload does not throw; a path that can't be examined counts as absent.
    return std::filesystem::exists(dir, ec) ? std::string("-d ") + dir : std::string();
}

MorphKind KindOf(std::string_view pos) {
    static const std::pair<std::string_view, MorphKind> kKinds[] = {
        {"名詞", MorphKind::kNoun},           {"動詞", MorphKind::kVerb},
        {"形容詞", MorphKind::kAdjective},    {"副詞", MorphKind::kAdverb},
        {"助詞", MorphKind::kParticle},       {"助動詞", MorphKind::kAuxiliary},
        {"記号", MorphKind::kSymbol},         {"接頭詞", MorphKind::kPrefix},
        {"接続詞", MorphKind::kConjunction},  {"連体詞", MorphKind::kAdnominal},
        {"感動詞", MorphKind::kInterjection},
    };
    for (const auto& [name, kind] : kKinds) {
        if (pos == name) {
            return kind;
        }
    }
    return MorphKind::kOther;
}

// Field n of MeCab's comma-separated feature text.
std::string_view Field(std::string_view feature, int n) {
    for (int i = 0; i < n; ++i) {
        const size_t comma = feature.find(',');
        if (comma == std::string_view::npos) {
            return {};
        }
        feature.remove_prefix(comma + 1);
    }
    return feature.substr(0, feature.find(','));
}

// The hiragana reading of the base form: MeCab reads the surface in
// katakana, so the surface's reading is taken over where the base form
// spells the same (読み -> 読む: よみ -> よむ keeps the kanji part's よ).
std::string BaseReading(std::string_view katakanaUtf8, std::string_view surface,
                        std::string_view base) {
    // Only a word standing in its base form gets a reading. For an inflected one the reading
    // belongs to the surface, so it is left empty, and EnglishFor then keeps its entries in
    // dictionary order.
    if (katakanaUtf8.empty() || katakanaUtf8 == "*" || surface != base) {
        return {};
    }
    // In UTF-16 each kana is one unit and hiragana lies 0x60 below katakana: ヨ (U+30E8) becomes よ
    // (U+3088). Characters outside the range, such as ー, stay as they are.
    std::u16string reading = plat::Utf16FromSjis(plat::SjisFromUtf8(katakanaUtf8));
    for (char16_t& c : reading) {
        if (c >= u'\u30A1' && c <= u'\u30F6') {
            c = static_cast<char16_t>(c - 0x60);
        }
    }
    return plat::SjisFromUtf16(reading);
}

int CountCodePoints(std::string_view utf8) {
    int count = 0;
    for (char c : utf8) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

}  // namespace

CglossMecab::CglossMecab() = default;
// Defined below CModel, where the type is complete and its destructor can be run.
CglossMecab::~CglossMecab() = default;

bool CglossMecab::Open(std::string* error) {
    auto model = std::make_unique<CModel>();
    model->model = mecab_model_new2(ModelArguments().c_str());
    if (model->model != nullptr) {
        model->tagger = mecab_model_new_tagger(model->model);
    }
    // On failure the local model frees what was made and m_model keeps its former value. The error
    // pointer is written untested, so it must not be null.
    if (model->tagger == nullptr) {
        *error = std::string("MeCab: ") + mecab_strerror(nullptr);
        return false;
    }
    m_model = std::move(model);
    return true;
}

std::vector<CglossMorpheme> CglossMecab::Parse(std::string_view sjis) const {
    std::vector<CglossMorpheme> words;
    if (!m_model || sjis.empty()) {
        return words;
    }
    const std::string utf8 = plat::Utf8FromSjis(sjis);
    // A lattice for each call keeps the state of one parse out of the shared model and tagger.
    mecab_lattice_t* lattice = mecab_model_new_lattice(m_model->model);
    if (lattice == nullptr) {
        return words;
    }
    // The nodes' surfaces point into utf8, so it must stay alive and unchanged until the loop is
    // done.
    mecab_lattice_set_sentence2(lattice, utf8.data(), utf8.size());
    if (mecab_parse_lattice(m_model->tagger, lattice) != 0) {
        const char* cursor = utf8.data();
        int chars = 0;
        for (const mecab_node_t* node = mecab_lattice_get_bos_node(lattice); node != nullptr;
             node = node->next) {
            if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) {
                continue;
            }
            // MeCab leaves blanks out of its words, so the gap since the last word is counted
            // here. In "犬 猫" 犬 starts at 0; the blank then raises chars from 1 to 2, where 猫
            // starts.
            chars += CountCodePoints(
                std::string_view(cursor, static_cast<size_t>(node->surface - cursor)));
            // The surface is not null-terminated; it runs on into the rest of the sentence, so the
            // length is needed.
            const std::string_view surface(node->surface, node->length);
            const std::string_view feature(node->feature);
            CglossMorpheme word;
            word.start = chars;
            word.length = CountCodePoints(surface);
            word.surface = plat::SjisFromUtf8(surface);
            const std::string_view base = Field(feature, 6);
            // Words MeCab doesn't know may have no base form or "*"; the surface stands in for it.
            word.baseUtf8 = std::string(base.empty() || base == "*" ? surface : base);
            word.base = plat::SjisFromUtf8(word.baseUtf8);
            word.reading = BaseReading(Field(feature, 7), word.surface, word.base);
            word.kind = KindOf(Field(feature, 0));
            word.detail = std::string(Field(feature, 1));
            word.detail2 = std::string(Field(feature, 2));
            chars += word.length;
            cursor = node->surface + node->length;
            words.push_back(std::move(word));
        }
    }
    // Reached after a failed parse too, which returns an empty list.
    mecab_lattice_destroy(lattice);
    return words;
}

}  // namespace gloss

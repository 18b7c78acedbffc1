#include "components/gramchk/gramchkGrammar.h"

#include <link-grammar/link-includes.h>

namespace {

// The highest cost of a word's use that the second parse accepts, above the
// dictionary's usual limit: the uses it lets in are rare but right.
constexpr float kRareCost = 4.5F;

void DropLinkGrammarNotes(lg_errinfo*, void*) {
    // Its notes about locales and dictionaries go to stderr otherwise; a
    // failure to load shows as a null dictionary and is reported from there.
}

}  // namespace

CgcGrammar::~CgcGrammar() {
    if (options_ != nullptr) {
        parse_options_delete(options_);
    }
    if (dictionary_ != nullptr) {
        dictionary_delete(dictionary_);
    }
}

bool CgcGrammar::Ready() {
    if (dictionary_ != nullptr || failed_) {
        return dictionary_ != nullptr;
    }
    lg_error_set_handler(DropLinkGrammarNotes, nullptr);
    dictionary_ = dictionary_create_lang("en");
    if (dictionary_ == nullptr) {
        failed_ = true;
        return false;
    }
    options_ = parse_options_create();
    parse_options_set_verbosity(options_, 0);
    parse_options_set_max_parse_time(options_, seconds_);
    parse_options_set_linkage_limit(options_, 50);
    return true;
}

DgcGrammarResult CgcGrammar::Check(const std::string& utf8Sentence) {
    DgcGrammarResult result;
    if (!Ready()) {
        return result;
    }
    Sentence sentence = sentence_create(utf8Sentence.c_str(), dictionary_);
    if (sentence == nullptr) {
        return result;
    }
    parse_options_set_min_null_count(options_, 0);
    parse_options_set_max_null_count(options_, 0);
    const float usualCost = parse_options_get_disjunct_cost(options_);
    int linkages = sentence_split(sentence, options_) == 0 ? sentence_parse(sentence, options_) : 0;
    if (linkages == 0 && !parse_options_resources_exhausted(options_)) {
        // Before a finding, the rarer constructions of the dictionary get a
        // chance too ("Then press start."): a sentence they cover is right.
        parse_options_set_disjunct_cost(options_, kRareCost);
        linkages = sentence_parse(sentence, options_);
        parse_options_set_disjunct_cost(options_, usualCost);
    }
    if (parse_options_resources_exhausted(options_)) {
        result.timedOut = true;
    } else if (linkages == 0) {
        parse_options_set_min_null_count(options_, 1);
        parse_options_set_max_null_count(options_, static_cast<int>(sentence_length(sentence)));
        linkages = sentence_parse(sentence, options_);
        result.timedOut = parse_options_resources_exhausted(options_) != 0;
        if (linkages > 0 && !result.timedOut) {
            Linkage linkage = linkage_create(0, sentence, options_);
            const int count =
                linkage != nullptr ? static_cast<int>(linkage_get_num_words(linkage)) : 0;
            for (int i = 0; i < count; ++i) {
                const char* word = linkage_get_word(linkage, i);
                if (word == nullptr || word[0] != '[') {
                    continue;
                }
                DgcGrammarWord unlinked;
                unlinked.start = static_cast<int>(linkage_get_word_byte_start(linkage, i));
                unlinked.length =
                    static_cast<int>(linkage_get_word_byte_end(linkage, i)) - unlinked.start;
                if (unlinked.start < 0 || unlinked.length <= 0 ||
                    unlinked.start + unlinked.length > static_cast<int>(utf8Sentence.size())) {
                    continue;
                }
                unlinked.text = utf8Sentence.substr(unlinked.start, unlinked.length);
                result.unlinked.push_back(std::move(unlinked));
            }
            if (linkage != nullptr) {
                linkage_delete(linkage);
            }
        }
    }
    sentence_delete(sentence);
    return result;
}

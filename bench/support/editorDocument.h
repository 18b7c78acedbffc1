// The generated document of the editor, find and print benchmarks: sentence
// pairs of running English and Japanese from the shared realistic generator,
// the same for every run.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "support/generatedSentence.h"

namespace benchsupport {

// Called after each word of a source with the sentence number (from 1),
// the word's index and the sentence's word count; it may append to the
// source (words a benchmark looks for).
using SourceDecorator = std::function<void(int sentence, int word, int words, std::string& source)>;

inline void FillEditorDocument(CdataNBase& store, int pairs,
                               const SourceDecorator& decorate = nullptr) {
    RealisticText gen(1);
    for (int s = 1; s <= pairs; ++s) {
        const std::string sentence = GeneratedSentence(gen);
        std::vector<std::string_view> words;
        for (size_t start = 0; start < sentence.size();) {
            size_t space = std::min(sentence.find(' ', start), sentence.size());
            words.push_back(std::string_view(sentence).substr(start, space - start));
            start = space + 1;
        }
        std::string src;
        const int n = static_cast<int>(words.size());
        for (int w = 0; w < n; ++w) {
            src += words[static_cast<size_t>(w)];
            src += ' ';
            if (decorate) {
                decorate(s, w, n, src);
            }
        }
        const std::string trn = GeneratedTranslation(gen);
        store.InsertSent(store.GetElementCount(), src.c_str(), trn.c_str(), 0x0201, 0,
                         nstore::ListMode::kElements, nullptr, 0, 0);
    }
}

}  // namespace benchsupport

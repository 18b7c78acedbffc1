// The generated document of the editor and find benchmarks: sentence pairs
// of 6 to 35 English words and one to four Japanese clauses, the same for
// every run.
#pragma once

#include <functional>
#include <random>
#include <string>

#include "client/modules/data/store/dataNBase.h"
#include "platform/codePage.h"

namespace benchsupport {

// Called after each word of a source with the sentence number (from 1),
// the word's index and the sentence's word count; it may append to the
// source (words a benchmark looks for).
using SourceDecorator = std::function<void(int sentence, int word, int words, std::string& source)>;

inline void FillEditorDocument(CdataNBase& store, int pairs,
                               const SourceDecorator& decorate = nullptr) {
    std::mt19937 rng(1);
    const std::string kana = plat::Sjis("翻訳メモリが見つけた文は左右に並べて表示されます。");
    const char* words[] = {"the",   "translation", "memory", "found",  "sentence", "pairs",
                           "shown", "side",        "by",     "column", "wraps",    "edge"};
    for (int s = 1; s <= pairs; ++s) {
        std::string src;
        const int n = 6 + static_cast<int>(rng() % 30);
        for (int w = 0; w < n; ++w) {
            src += words[rng() % 12];
            src += ' ';
            if (decorate) {
                decorate(s, w, n, src);
            }
        }
        std::string trn;
        const int k = 1 + static_cast<int>(rng() % 4);
        for (int r = 0; r < k; ++r) {
            trn += kana;
        }
        store.InsertSent(store.GetElementCount(), src.c_str(), trn.c_str(), 0x0201, 0, 0, nullptr,
                         0, 0);
    }
}

}  // namespace benchsupport

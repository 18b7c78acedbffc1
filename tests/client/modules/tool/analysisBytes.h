// Analysis data as the engine stores it with a sentence, built from a
// description of its tree, for the analysis window's tests.
#pragma once

#include <string>
#include <vector>

#include "components/mtbridge/mtBridgeInfoCode.h"

struct AnalysisNode {
    int firstWord = 0;
    int sourceWords = 1;
    int translated = 0;  // 1: the word after the source words is the translation
    int firstChild = 0;
    int children = 0;
    int valid = 0;  // negative: skipped
    int pos = 0;
};

struct AnalysisTree {
    std::vector<AnalysisNode> nodes;
    std::vector<std::pair<int, int>> words;  // position and length, bytes
    std::vector<int> childSlots;
    std::string source;       // Shift-JIS
    std::string translation;  // Shift-JIS
    int noTree = 0;           // 4095: the Japanese-to-English engine made no tree
};

// The header bytes, the values as variable-length codes, then both texts.
inline std::string EncodeAnalysis(const AnalysisTree& tree) {
    std::vector<int> values(8, 0);
    const int nodeAt = static_cast<int>(values.size());
    for (const AnalysisNode& n : tree.nodes) {
        values.insert(values.end(), {n.firstWord, n.sourceWords, n.translated, n.firstChild,
                                     n.children, n.valid, n.pos});
    }
    const int wordAt = static_cast<int>(values.size());
    for (const auto& [pos, length] : tree.words) {
        values.insert(values.end(), {pos, length});
    }
    const int childAt = static_cast<int>(values.size());
    values.insert(values.end(), tree.childSlots.begin(), tree.childSlots.end());
    // Regions must not be empty to be told apart: a spare value closes the child table.
    values.push_back(0);
    const int textAt = static_cast<int>(values.size()) * 2;
    values[0] = static_cast<int>(tree.nodes.size());
    values[2] = nodeAt * 2;
    values[3] = wordAt * 2;
    values[4] = childAt * 2;
    values[5] = textAt;
    values[6] = textAt + static_cast<int>(tree.source.size()) + 1;
    values[7] = tree.noTree;
    std::string out = "E1";
    mtbridge::PutInfoCode(out, static_cast<int>(values.size()));
    for (int value : values) {
        mtbridge::PutInfoCode(out, value);
    }
    out += tree.source;
    out.push_back('\0');
    out += tree.translation;
    out.push_back('\0');
    return out;
}

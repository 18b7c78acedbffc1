// Builds an auto-selection index file in the reader's format: keys with
// their postings are added in any order, then the whole file is written at
// once (form 'C', header area of 1024 bytes, root node right after it, each
// node followed by its posting cells).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PaIndexWriter {
  public:
    PaIndexWriter();

    // Appends a posting to the key, adding the key first when it is new;
    // false (nothing added) for a key longer than PaKey::kMaxLength.
    bool Add(std::string_view key, std::uint32_t posting);
    size_t KeyCount() const { return m_nodes.size() - 1; }

    // The file's bytes.
    std::string Image() const;
    // Writes basePath + ".idp" by the safe replace; 0 or an errno value.
    int Write(std::string_view basePath) const;

  private:
    struct Node {
        std::int32_t bitIndex = -1;
        size_t child[2] = {0, 0};
        std::string key;
        std::vector<std::uint32_t> postings;
    };

    size_t insert(std::string_view key);

    // Node 0 is the root: the empty key with the posting 0.
    std::vector<Node> m_nodes;
    std::unordered_map<std::string, size_t> m_byKey;
};

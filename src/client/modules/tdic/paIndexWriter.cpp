/*
 * Grows a Patricia trie in memory, with nodes linked by their place in one vector, and lays it out
 * as a single byte image with absolute offsets. Add looks a key up in the hash map and calls
 * insert only for a new one, which adds exactly one node. Image first works out where each node
 * will stand, since links may point forward, and then fills in the bytes. It leaves the trie
 * unchanged, so more keys can be added and the image made again.
 */
#include "client/modules/tdic/paIndexWriter.h"

#include "client/modules/tdic/paIndexFormat.h"
#include "client/modules/tdic/paKey.h"
#include "platform/fileSystem.h"

using namespace pa_format;

namespace {

void PutU32(std::string& out, size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Writing keeps the bit of a position past the key's end at 0: the search
// only needs some key below the node, and the key it finds differs from the
// new one before that position.
int WalkBit(std::string_view key, int position) {
    const int bit = PaKey::BitOf(key, position);
    return bit == PaKey::kBeyond ? 0 : bit;
}

}  // namespace

PaIndexWriter::PaIndexWriter() {
    // Both children of the root start as the root itself, so the first search stops there at once.
    Node root;
    root.postings.push_back(0);
    m_nodes.push_back(root);
    m_byKey.emplace(std::string(), 0);
}

bool PaIndexWriter::Add(std::string_view key, std::uint32_t posting) {
    if (key.size() > static_cast<size_t>(PaKey::kMaxLength)) {
        return false;
    }
    // insert needs a key the trie does not hold: for an equal key FirstDifference gives -1, which
    // is no position to split at. The empty key is found here too, as the root.
    auto known = m_byKey.find(std::string(key));
    const size_t at = known != m_byKey.end() ? known->second : insert(key);
    m_nodes[at].postings.push_back(posting);
    return true;
}

size_t PaIndexWriter::insert(std::string_view key) {
    // The key the search for the new key ends at tells the first bit where
    // the new key leaves the trie.
    size_t prev = 0;
    size_t cur = m_nodes[0].child[0];
    while (m_nodes[cur].bitIndex > m_nodes[prev].bitIndex) {
        prev = cur;
        cur = m_nodes[cur].child[WalkBit(key, m_nodes[cur].bitIndex)];
    }
    const int split = PaKey::FirstDifference(key, m_nodes[cur].key);
    // The second walk stops above the split so that bit indexes keep rising along each path.
    // Adding "b" to a trie holding "a" gives the split 7 (0x61 and 0x62 first differ in the
    // seventh bit); "b" has 1 there, so child 1 of the new node is itself and child 0 leads to
    // "a".
    prev = 0;
    cur = m_nodes[0].child[0];
    while (m_nodes[cur].bitIndex > m_nodes[prev].bitIndex && m_nodes[cur].bitIndex < split) {
        prev = cur;
        cur = m_nodes[cur].child[WalkBit(key, m_nodes[cur].bitIndex)];
    }
    Node node;
    node.bitIndex = split;
    node.key = std::string(key);
    // The split is a position both keys have, so side is 0 or 1 and never kBeyond.
    const int side = PaKey::BitOf(key, split);
    const size_t at = m_nodes.size();
    node.child[side] = at;
    node.child[1 - side] = cur;
    m_nodes.push_back(std::move(node));
    // When prev is the root, its bit index -1 gives the bit 0, so the trie hangs from the root's
    // child 0, where searches begin.
    m_nodes[prev].child[WalkBit(key, m_nodes[prev].bitIndex)] = at;
    m_byKey.emplace(std::string(key), at);
    return at;
}

std::string PaIndexWriter::Image() const {
    std::vector<std::uint32_t> offsets(m_nodes.size());
    size_t size = kHeaderSize;
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        offsets[i] = static_cast<std::uint32_t>(size);
        // The first posting is part of the node, so only the others need cells; no list is empty,
        // as Add puts a posting in right after insert. A key of 6 bytes with two postings takes 20
        // + 2 + 8 + 8 = 38 bytes. The sum must agree with cellsAt below.
        size += kNodeFixedSize + 2 + PaddedKeySize(m_nodes[i].key.size()) +
                kCellSize * (m_nodes[i].postings.size() - 1);
    }
    // The zero fill also supplies the status byte 0, which the reader requires, and the padding of
    // the keys.
    std::string out(size, '\0');
    out.replace(0, kMagic.size(), kMagic);
    PutU32(out, kRootAt, offsets[0]);
    out[kKeyFormAt] = kKeyFormScrambled;
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const Node& node = m_nodes[i];
        size_t at = offsets[i];
        const size_t cellsAt = at + kNodeFixedSize + 2 + PaddedKeySize(node.key.size());
        PutU32(out, at, static_cast<std::uint32_t>(node.bitIndex));
        PutU32(out, at + 4, offsets[node.child[0]]);
        PutU32(out, at + 8, offsets[node.child[1]]);
        PutU32(out, at + 12, node.postings[0]);
        // 0 can mean "no cell" because the header occupies that offset.
        PutU32(out, at + 16, node.postings.size() > 1 ? static_cast<std::uint32_t>(cellsAt) : 0);
        at += kNodeFixedSize;
        out[at] = static_cast<char>(node.key.size() & 0xFF);
        out[at + 1] = static_cast<char>(node.key.size() >> 8);
        // Scrambling keeps the length, so the replacement does not shift the bytes after it.
        out.replace(at + 2, node.key.size(), PaScrambleKey(node.key));
        for (size_t p = 1; p < node.postings.size(); ++p) {
            const size_t cell = cellsAt + kCellSize * (p - 1);
            PutU32(out, cell, node.postings[p]);
            PutU32(out, cell + 4,
                   p + 1 < node.postings.size() ? static_cast<std::uint32_t>(cell + kCellSize) : 0);
        }
    }
    return out;
}

int PaIndexWriter::Write(std::string_view basePath) const {
    return plat::ReplaceFileContents(std::string(basePath) + ".idp", Image());
}

// The document structure of one parse, kept compactly: the element tree as
// a stream of events in file order (an element opens, a leaf, an element
// closes), encoded in a few bytes each in large blocks. A document of many
// megabytes has millions of elements and text runs; a node object and a
// heap allocation for each would cost many times the document's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct CSgmlElement;

struct CSgmlEvent {
    enum Type : uint8_t { kOpen = 1, kLeaf = 2, kClose = 3 };
    Type type = kLeaf;
    // kOpen: the start tag, kClose: the end tag, kLeaf: the data run or the
    // stray end tag; an implied tag has length 0 at the offset where it was
    // implied.
    long offset = 0;
    long length = 0;
    bool implied = false;
    bool endTag = false;                    // kLeaf: a stray end tag
    const char* name = nullptr;             // kOpen: the interned element name
    const CSgmlElement* element = nullptr;  // kOpen: its declaration, null when undeclared
};

class CSgmlStructure {
  public:
    void Clear();
    bool Empty() const { return blocks_.empty(); }
    // Bytes held by the encoded events.
    size_t Bytes() const { return blocks_.size() * kBlockSize; }

    void Open(const char* name, const CSgmlElement* element, long offset, long length,
              bool implied);
    void Leaf(long offset, long length, bool endTag);
    void Close(long offset, long length, bool implied);

    // Reads the events from the first.
    class Reader {
      public:
        explicit Reader(const CSgmlStructure& structure) : structure_(structure) {}
        // False after the last event.
        bool Next(CSgmlEvent& event);

      private:
        uint64_t Number();

        const CSgmlStructure& structure_;
        size_t block_ = 0;  // the block being read
        size_t at_ = 0;     // its next byte
        const uint8_t* data_ = nullptr;
        long offset_ = 0;    // of the last event
        long eventEnd_ = 0;  // where it ended
    };

  private:
    static constexpr size_t kBlockSize = 1 << 20;
    // The longest event: a type byte and three numbers of up to ten bytes.
    static constexpr size_t kMaxEvent = 31;

    // Starts an event of that length (0 when implied) at the offset.
    void Begin(uint8_t head, long offset, long length);
    void Number(uint64_t value);

    struct Named {
        const char* name;
        const CSgmlElement* element;
    };
    std::vector<std::unique_ptr<uint8_t[]>> blocks_;
    std::vector<size_t> used_;  // bytes used in each block
    uint8_t* write_ = nullptr;
    uint8_t* end_ = nullptr;
    long offset_ = 0;    // offset of the last event: offsets are stored as differences
    long eventEnd_ = 0;  // where it ended
    std::vector<Named> names_;
    std::unordered_map<const char*, uint32_t> ids_;
};

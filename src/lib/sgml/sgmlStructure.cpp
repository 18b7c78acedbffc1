/*
 * Stores the element tree as a compact byte stream of open, leaf and close events and reads it
 * back in the same order. Each event is a head byte, an offset difference unless it is adjacent, a
 * length unless it is implied, and for an open the index of its name. Writer and Reader each carry
 * the previous offset and end along, so events can only be decoded from the beginning. Any change
 * to the layout must be made on both sides.
 */
#include "lib/sgml/sgmlStructure.h"

namespace {

// The low two bits hold the event type; the flags must stay clear of them.
constexpr uint8_t kTypeMask = 0x03;
constexpr uint8_t kImplied = 0x04;
constexpr uint8_t kEndTag = 0x08;
// The event begins where the one before it ended, as it nearly always does:
// its offset is not stored.
constexpr uint8_t kAdjacent = 0x10;

// Offsets only grow along the events; the difference is still stored
// zigzag-encoded, so that nothing rests on it.
uint64_t Zigzag(long value) {
    // Small differences of either sign stay small: 3 becomes 6 and -3 becomes 5, one byte each in
    // Number.
    return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}

long Unzigzag(uint64_t value) {
    return static_cast<long>(value >> 1) ^ -static_cast<long>(value & 1);
}

}  // namespace

void CSgmlStructure::Clear() {
    blocks_.clear();
    used_.clear();
    // With both pointers null there is no room left, so the next Begin allocates a block.
    write_ = nullptr;
    end_ = nullptr;
    offset_ = 0;
    eventEnd_ = 0;
    names_.clear();
    ids_.clear();
}

void CSgmlStructure::Begin(uint8_t head, long offset, long length) {
    // Room for the largest event is secured before its first byte, so an event never crosses
    // blocks and Number needs no check. The unused tail is skipped by means of used_.
    if (end_ - write_ < static_cast<std::ptrdiff_t>(kMaxEvent)) {
        blocks_.push_back(std::make_unique_for_overwrite<uint8_t[]>(kBlockSize));
        used_.push_back(0);
        write_ = blocks_.back().get();
        end_ = write_ + kBlockSize;
    }
    const bool adjacent = offset == eventEnd_;
    *write_++ = adjacent ? head | kAdjacent : head;
    if (!adjacent) {
        // The difference counts from the start of the previous event, not its end: after an event
        // at 10 of length 5, one at 20 stores 10.
        Number(Zigzag(offset - offset_));
    }
    offset_ = offset;
    eventEnd_ = offset + length;
}

// Writes seven bits a byte, lowest first, with the high bit set on all but the last: 300 becomes
// 0xAC 0x02.
void CSgmlStructure::Number(uint64_t value) {
    if (value < 0x80) {
        *write_++ = static_cast<uint8_t>(value);
        return;
    }
    while (value >= 0x80) {
        *write_++ = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
    }
    *write_++ = static_cast<uint8_t>(value);
}

void CSgmlStructure::Open(const char* name, const CSgmlElement* element, long offset, long length,
                          bool implied) {
    // Looked up before it is added: emplace would build a node for every
    // element only to drop it when the name is known, as it nearly always is.
    auto it = ids_.find(name);
    if (it == ids_.end()) {
        // The index is the size before the push, so it points at the entry added next. Later opens
        // of that name reuse the element stored here.
        it = ids_.emplace(name, static_cast<uint32_t>(names_.size())).first;
        names_.push_back({name, element});
    }
    Begin(static_cast<uint8_t>(CSgmlEvent::kOpen | (implied ? kImplied : 0)), offset,
          implied ? 0 : length);
    if (!implied) {
        Number(static_cast<uint64_t>(length));
    }
    Number(it->second);
    // Set only once the event is complete, as the Reader takes this as the end of the block.
    used_.back() = static_cast<size_t>(write_ - blocks_.back().get());
}

void CSgmlStructure::Leaf(long offset, long length, bool endTag) {
    Begin(static_cast<uint8_t>(CSgmlEvent::kLeaf | (endTag ? kEndTag : 0)), offset, length);
    Number(static_cast<uint64_t>(length));
    used_.back() = static_cast<size_t>(write_ - blocks_.back().get());
}

// No name is stored; a reader that needs the element must keep its own stack of opens.
void CSgmlStructure::Close(long offset, long length, bool implied) {
    Begin(static_cast<uint8_t>(CSgmlEvent::kClose | (implied ? kImplied : 0)), offset,
          implied ? 0 : length);
    if (!implied) {
        Number(static_cast<uint64_t>(length));
    }
    used_.back() = static_cast<size_t>(write_ - blocks_.back().get());
}

uint64_t CSgmlStructure::Reader::Number() {
    if (data_[at_] < 0x80) {
        return data_[at_++];
    }
    uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        uint8_t byte = data_[at_++];
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
}

bool CSgmlStructure::Reader::Next(CSgmlEvent& event) {
    // Offsets are not reset on entering a new block, because the differences run on across blocks.
    while (block_ < structure_.blocks_.size() && at_ >= structure_.used_[block_]) {
        ++block_;
        at_ = 0;
        data_ = nullptr;
    }
    if (block_ >= structure_.blocks_.size()) {
        return false;
    }
    if (data_ == nullptr) {
        data_ = structure_.blocks_[block_].get();
    }
    const uint8_t head = data_[at_++];
    event.type = static_cast<CSgmlEvent::Type>(head & kTypeMask);
    event.implied = (head & kImplied) != 0;
    event.endTag = (head & kEndTag) != 0;
    // The numbers must be taken in the order they were written: offset, length, name index.
    offset_ = (head & kAdjacent) != 0 ? eventEnd_ : offset_ + Unzigzag(Number());
    event.offset = offset_;
    event.length = event.implied ? 0 : static_cast<long>(Number());
    eventEnd_ = offset_ + event.length;
    event.name = nullptr;
    event.element = nullptr;
    if (event.type == CSgmlEvent::kOpen) {
        const Named& named = structure_.names_[Number()];
        event.name = named.name;
        event.element = named.element;
    }
    return true;
}

// Growable arrays of the segmentation library. Capacity grows by a third of
// the old capacity (or by what an append needs when that is more), so long
// documents grow their token and segment lists in few steps.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

template <class T, class Allocator = std::allocator<T>>
class CVectorBase {
  public:
    virtual ~CVectorBase() = default;

    int GetCount() const { return static_cast<int>(m_items.size()); }
    T& operator[](int i) { return m_items[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return m_items[static_cast<size_t>(i)]; }
    T* GetData() { return m_items.data(); }
    const T* GetData() const { return m_items.data(); }

    // Removes the items first .. last-1 and moves the tail down.
    void Erase(int first, int last) {
        if (first < 0) {
            first = 0;
        }
        if (last > GetCount()) {
            last = GetCount();
        }
        if (first < last) {
            m_items.erase(m_items.begin() + first, m_items.begin() + last);
        }
    }
    void RemoveAll() { m_items.clear(); }
    // Room for count more items without growing on the way.
    void Reserve(size_t count) { m_items.reserve(m_items.size() + count); }

  protected:
    void MakeRoom(size_t needed) {
        size_t capacity = m_items.capacity();
        if (m_items.size() + needed <= capacity) {
            return;
        }
        size_t grown = capacity + capacity / 3;
        if (grown < m_items.size() + needed) {
            grown = capacity + capacity / 3 + needed;
        }
        m_items.reserve(grown);
    }

    std::vector<T, Allocator> m_items;
};

template <class T, class Allocator = std::allocator<T>>
class CSpVector : public CVectorBase<T, Allocator> {
  public:
    // Returns the new count.
    virtual int Append(const T& item) {
        this->MakeRoom(1);
        this->m_items.push_back(item);
        return this->GetCount();
    }
    virtual int Append(T&& item) {
        this->MakeRoom(1);
        this->m_items.push_back(std::move(item));
        return this->GetCount();
    }
    // Appends a default item and returns it.
    T& AppendNew() {
        this->MakeRoom(1);
        return this->m_items.emplace_back();
    }
};

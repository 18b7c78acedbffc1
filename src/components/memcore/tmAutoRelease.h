// Owns one memcore object and releases it on every return path.
#pragma once

namespace vntm {

template <class T>
class TMAutoRelease {
  public:
    TMAutoRelease() = default;
    TMAutoRelease(const TMAutoRelease&) = delete;
    TMAutoRelease& operator=(const TMAutoRelease&) = delete;
    ~TMAutoRelease() { Drop(); }

    // Releases the held object and yields the slot a factory fills next.
    T** reset() {
        Drop();
        return &object_;
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

  private:
    void Drop() {
        if (object_ != nullptr) {
            object_->release();
            object_ = nullptr;
        }
    }

    T* object_ = nullptr;
};

}  // namespace vntm

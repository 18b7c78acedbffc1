// A seam put into one member of the application's command services for as
// long as this object lives: ending it empties the member, so no command
// reaches a seam that is gone. The object that owns the seam holds the
// registration and ends it before the seam (declared after it, or ended
// first where the owner tears its windows down by hand).
#pragma once

#include <functional>
#include <utility>

#include "client/modules/cmd/cmdContext.h"

class CcmdServiceRegistration {
  public:
    CcmdServiceRegistration() = default;
    template <class Seam, class Implementation>
    CcmdServiceRegistration(DcmdServices& services, Seam* DcmdServices::*member,
                            Implementation* seam)
        : services_(&services), clear_([member](DcmdServices& all) { all.*member = nullptr; }) {
        services.*member = seam;
    }
    ~CcmdServiceRegistration() { End(); }
    CcmdServiceRegistration(const CcmdServiceRegistration&) = delete;
    CcmdServiceRegistration& operator=(const CcmdServiceRegistration&) = delete;
    CcmdServiceRegistration(CcmdServiceRegistration&& other) noexcept
        : services_(std::exchange(other.services_, nullptr)), clear_(std::move(other.clear_)) {}
    CcmdServiceRegistration& operator=(CcmdServiceRegistration&& other) noexcept {
        if (this != &other) {
            End();
            services_ = std::exchange(other.services_, nullptr);
            clear_ = std::move(other.clear_);
        }
        return *this;
    }

    // Empties the member now; the registration then ends nothing more.
    void End() {
        if (services_ != nullptr) {
            clear_(*services_);
            services_ = nullptr;
        }
    }

  private:
    DcmdServices* services_ = nullptr;
    std::function<void(DcmdServices&)> clear_;
};

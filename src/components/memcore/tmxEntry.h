// One translation unit: a segment per language with its codes, and the
// unit's date and user.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "components/memcore/tmApi.h"

namespace memcore {

struct TmxSegment {
    std::u16string text;
    std::vector<vntm::TMCode> codes;
};

class TmxEntry final : public vntm::TMEntry {
  public:
    void release() override { delete this; }
    const char16_t* text(int language) const override;
    void set_text(int language, const char16_t* text) override;
    const vntm::TMCode* codes(int language, size_t* count) const override;
    void set_codes(int language, const vntm::TMCode* codes, size_t count) override;
    void set_date(int64_t date) override { date_ = date; }
    void set_user(const char16_t* user) override { user_ = user != nullptr ? user : u""; }

    // Keeps the first segment of a language (a unit may name one language
    // in several regions).
    void AddSegment(int language, TmxSegment segment) {
        segments_.try_emplace(language, std::move(segment));
    }
    const std::map<int, TmxSegment>& Segments() const { return segments_; }
    int64_t Date() const { return date_; }
    const std::u16string& User() const { return user_; }

  private:
    std::map<int, TmxSegment> segments_;
    int64_t date_ = 0;
    std::u16string user_;
};

}  // namespace memcore

// One translation unit: a segment per language, with date and user.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "components/memcore/tmApi.h"

namespace memcore {

class TmxEntry final : public vntm::TMEntry {
  public:
    void release() override { delete this; }
    const char16_t* text(int language) const override;
    void set_text(int language, const char16_t* text) override;
    void set_date(int64_t date) override { date_ = date; }
    void set_user(const char16_t* user) override { user_ = user != nullptr ? user : u""; }

    // Keeps the first text of a language (a unit may name one language in
    // several regions).
    void AddText(int language, std::u16string text) {
        texts_.try_emplace(language, std::move(text));
    }
    const std::map<int, std::u16string>& Texts() const { return texts_; }
    int64_t Date() const { return date_; }
    const std::u16string& User() const { return user_; }

  private:
    std::map<int, std::u16string> texts_;
    int64_t date_ = 0;
    std::u16string user_;
};

}  // namespace memcore

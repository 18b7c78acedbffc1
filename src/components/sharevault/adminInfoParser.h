// Administrator keys of the shared-file service. A key names one user on one
// computer as "account@computer": the account is the user's login name, the
// computer its host name (where Windows has a NetBIOS name). Both parts are
// portable names: ASCII letters, digits, ".", "_", "-" (the account also "$"),
// the account at most 32 characters and the computer at most 63; nothing
// else, not even spaces, belongs to a key.
#pragma once

#include <string>
#include <string_view>

class CadminInfoParser {
  public:
    explicit CadminInfoParser(std::string_view key) : key_(key) {}

    // The key of the user running the program; false when the user or the
    // computer has no name that fits a key.
    static bool GetOwnAdminInfoStr(std::string* key);
    // True when the text has the form of a key.
    static bool IsValidAdminInfo(std::string_view key);

    bool IsValidAdminInfo() const { return IsValidAdminInfo(key_); }
    // The parts of a valid key; false (out unchanged) for one of bad form.
    bool ExtractUserAccount(std::string* account) const;
    bool ExtractNetBiosName(std::string* computer) const;

  private:
    std::string key_;
};

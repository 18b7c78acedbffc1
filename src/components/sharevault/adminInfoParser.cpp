/*
 * Builds the running user's key and splits keys into their parts, running one form check before a
 * key is given out or split.
 */
#include "components/sharevault/adminInfoParser.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>

namespace {

constexpr std::size_t kMaxAccount = 32;
constexpr std::size_t kMaxComputer = 63;

bool IsNameChar(char c, bool account) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-' || (account && c == '$');
}

bool IsName(std::string_view text, std::size_t limit, bool account) {
    if (text.empty() || text.size() > limit) {
        return false;
    }
    for (char c : text) {
        if (!IsNameChar(c, account)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool CadminInfoParser::IsValidAdminInfo(std::string_view key) {
    // The split is at the first "@". With "a@b@c" the computer part is "b@c", which fails because
    // "@" is no name character, so a valid key has exactly one.
    const std::size_t at = key.find('@');
    return at != std::string_view::npos && IsName(key.substr(0, at), kMaxAccount, true) &&
           IsName(key.substr(at + 1), kMaxComputer, false);
}

bool CadminInfoParser::GetOwnAdminInfoStr(std::string* key) {
    std::string account;
    // A user without a password entry leaves the account empty, and the check below then refuses
    // "@computer".
    if (const passwd* user = getpwuid(geteuid()); user != nullptr && user->pw_name != nullptr) {
        account = user->pw_name;
    }
    char host[HOST_NAME_MAX + 1] = {};
    // The last byte is kept out of the call and stays zero, so the array always ends as a string.
    if (gethostname(host, sizeof host - 1) != 0) {
        return false;
    }
    // The computer's own name, without the domain a host name may carry.
    std::string computer(host);
    // "pc1.lan" becomes "pc1"; without a dot find returns npos and substr keeps the whole name.
    computer = computer.substr(0, computer.find('.'));
    std::string candidate = account + "@" + computer;
    if (!IsValidAdminInfo(candidate)) {
        return false;
    }
    *key = std::move(candidate);
    return true;
}

bool CadminInfoParser::ExtractUserAccount(std::string* account) const {
    if (!IsValidAdminInfo()) {
        return false;
    }
    *account = key_.substr(0, key_.find('@'));
    return true;
}

bool CadminInfoParser::ExtractNetBiosName(std::string* computer) const {
    if (!IsValidAdminInfo()) {
        return false;
    }
    *computer = key_.substr(key_.find('@') + 1);
    return true;
}

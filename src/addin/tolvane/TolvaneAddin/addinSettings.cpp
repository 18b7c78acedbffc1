/*
 * Translates between the stored settings and the values the add-in works with. The load functions
 * replace missing values with defaults, and the save functions pass on the store's own result. The
 * caller chooses the store: user settings and the machine's product table come through separate
 * accessors.
 */
#include "addin/tolvane/TolvaneAddin/addinSettings.h"

namespace {

// These names are the keys of values already stored; renaming one makes the add-in fall back to
// its default.
constexpr const char* kReplaceFlagName = "TrnReplaceFlag";
constexpr const char* kClientName = "ClientName";
constexpr const char* kTargetFont = "TargetFont";

}  // namespace

DaddinReplaceSwitches SwitchesFromFlag(int flag) {
    // The whole value is compared, not single bits: 0x03 contains the register bit and still gives
    // both switches off. Both switches on is 0x11, which is 17.
    switch (flag) {
        case kReplaceFlagRegister:
            return {false, true};
        case kReplaceFlagMoveNext:
            return {true, false};
        case kReplaceFlagMoveNext | kReplaceFlagRegister:
            return {true, true};
        default:
            return {};
    }
}

int FlagFromSwitches(const DaddinReplaceSwitches& switches) {
    return (switches.moveNext ? kReplaceFlagMoveNext : 0) |
           (switches.registerPair ? kReplaceFlagRegister : 0);
}

int LoadReplaceFlag(const varnel::RegIniAccessor& user) {
    return user.GetInt(kReplaceFlagName, 0);
}

bool SaveReplaceFlag(varnel::RegIniAccessor& user, const DaddinReplaceSwitches& switches) {
    return user.WriteInt(kReplaceFlagName, FlagFromSwitches(switches));
}

std::string LoadTargetFont(const varnel::RegIniAccessor& user) {
    const std::string name = user.GetString(kTargetFont, "");
    // An empty stored name counts as none, so saving an empty name brings the default font back.
    return name.empty() ? kAddinDefaultTargetFont : name;
}

bool SaveTargetFont(varnel::RegIniAccessor& user, const std::string& name) {
    return user.WriteString(kTargetFont, name);
}

std::string LoadClientName(const varnel::RegIniAccessor& user) {
    return user.GetString(kClientName, "");
}

bool SaveClientName(varnel::RegIniAccessor& user, const std::string& name) {
    return user.WriteString(kClientName, name);
}

std::vector<DaddinEdition> LoadProductTable(const varnel::RegIniAccessor& machine) {
    std::vector<DaddinEdition> editions;
    for (const char* key : kAddinProductKeys) {
        DaddinEdition edition{key, machine.GetString(key, "ProductName", ""),
                              machine.GetString(key, "TolvanePath", "")};
        // Skipped keys leave no gap, so an index into the result is not an index into
        // kAddinProductKeys. An edition without a path is kept.
        if (!edition.productName.empty()) {
            editions.push_back(std::move(edition));
        }
    }
    return editions;
}

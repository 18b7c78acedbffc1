// The add-in's settings in the user's store (key
// "SOFTWARE\Varnel\Tolvane\Addin\Setting": the switches after a replacement, "TrnReplaceFlag",
// the chosen edition, "ClientName", and the font of a Japanese target, "TargetFont") and the
// editions of the program installed on the machine
// ("SOFTWARE\Varnel\Tolvane\<product key>": "ProductName", "TolvanePath").
#pragma once

#include <string>
#include <vector>

#include "lib/settings/regIniAccessor.h"

inline constexpr int kReplaceFlagRegister = 0x01;
inline constexpr int kReplaceFlagMoveNext = 0x10;

// The product keys of the editions, in the order the add-in offers them.
inline constexpr const char* kAddinProductKeys[] = {"STD-TolvaneV18", "BIO-TolvaneV10"};

struct DaddinReplaceSwitches {
    bool moveNext = false;
    bool registerPair = false;
    bool operator==(const DaddinReplaceSwitches&) const = default;
};

struct DaddinEdition {
    std::string productKey;
    std::string productName;
    std::string tolvanePath;
};

// Only 0, 0x01, 0x10 and 0x11 mean anything; any other value is both off.
DaddinReplaceSwitches SwitchesFromFlag(int flag);
int FlagFromSwitches(const DaddinReplaceSwitches& switches);
// The stored value; 0 when absent.
int LoadReplaceFlag(const varnel::RegIniAccessor& user);
bool SaveReplaceFlag(varnel::RegIniAccessor& user, const DaddinReplaceSwitches& switches);

// The font a target with double-byte characters takes: IPA Gothic, which
// comes with the program's fonts, until the user names another.
inline constexpr const char* kAddinDefaultTargetFont = "IPAGothic";
std::string LoadTargetFont(const varnel::RegIniAccessor& user);
bool SaveTargetFont(varnel::RegIniAccessor& user, const std::string& name);

std::string LoadClientName(const varnel::RegIniAccessor& user);
bool SaveClientName(varnel::RegIniAccessor& user, const std::string& name);

// The installed editions: a product key without a product name is none.
std::vector<DaddinEdition> LoadProductTable(const varnel::RegIniAccessor& machine);

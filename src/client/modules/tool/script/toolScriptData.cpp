/*
 * Holds one script's texts and its category, kept both as text and as a number. The constructor
 * derives the number once, and the getters hand out fields by kind, reporting an unknown kind with
 * false.
 */
#include "client/modules/tool/script/toolScriptData.h"

#include "platform/asciiNoCase.h"

CtoolScriptData::CtoolScriptData(std::string name, std::string category, std::string path,
                                 std::string description)
    : name_(std::move(name)),
      categoryText_(std::move(category)),
      description_(std::move(description)),
      category_(CategoryNumber(categoryText_)) {
    run_.scriptPath = std::move(path);
}

// The position in kNames is the number, so the order matters: "output" gives 1 whatever its case,
// and an unlisted text gives -1.
int CtoolScriptData::CategoryNumber(std::string_view text) {
    static constexpr std::string_view kNames[] = {"Input", "Output", "Operation", "System"};
    for (int i = 0; i < 4; ++i) {
        if (plat::AsciiEqualNoCase(text, kNames[i])) {
            return i;
        }
    }
    return -1;
}

bool CtoolScriptData::GetString(int kind, std::string* out) const {
    switch (kind) {
        case kName:
            *out = name_;
            return true;
        case kPath:
            *out = run_.scriptPath;
            return true;
        case kCategoryText:
            *out = categoryText_;
            return true;
        case kDescription:
            *out = description_;
            return true;
        default:
            // *out keeps its earlier value here.
            return false;
    }
}

bool CtoolScriptData::GetValue(int kind, int* out) const {
    if (kind != kCategory) {
        return false;
    }
    *out = category_;
    return true;
}

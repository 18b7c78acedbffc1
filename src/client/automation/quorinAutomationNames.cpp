/*
 * Builds the names clients see on the bus and turns object paths and error names back into their
 * numbers. Both reverse functions share NumberAfter, where 0 means "not one of ours"; the server
 * numbers its objects from 1, so 0 never collides with an object.
 */
#include "client/automation/quorinAutomationNames.h"
#include "platform/asciiNoCase.h"

#include <charconv>

namespace {

constexpr std::string_view kObjectPathPrefix = "/org/varnel/Tolvane/Object/";
constexpr std::string_view kErrorPrefix = "org.varnel.Tolvane.Error.E";

// The number after prefix when the whole rest is decimal digits; 0 else.
unsigned long NumberAfter(std::string_view text, std::string_view prefix) {
    // A bare prefix counts as no number. Signs, trailing characters as in "12a" and values too
    // large for unsigned long also give 0.
    if (text.substr(0, prefix.size()) != prefix || text.size() == prefix.size()) {
        return 0;
    }
    unsigned long value = 0;
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data() + prefix.size(), end, value);
    return error == std::errc() && rest == end ? value : 0;
}

}  // namespace

int AutomationClassIndex(std::string_view progIdOrClassId) {
    for (const DquorinAutomationClass& entry : kAutomationClasses) {
        if (plat::AsciiEqualNoCase(progIdOrClassId, entry.progId) ||
            plat::AsciiEqualNoCase(progIdOrClassId, entry.classId)) {
            return entry.templateIndex;
        }
    }
    return -1;
}

std::string AutomationBusName(std::string_view productKey) {
    std::string name = "org.varnel.";
    for (char c : productKey) {
        const bool allowed = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
        // "STD-TolvaneV18" becomes "org.varnel.STD_TolvaneV18".
        name += allowed && static_cast<unsigned char>(c) < 0x80 ? c : '_';
    }
    // An element of a bus name may be neither empty nor start with a digit. Position 11 is just
    // past "org.varnel.", so the key "18X" gives "org.varnel._18X".
    if (productKey.empty() || std::isdigit(static_cast<unsigned char>(productKey[0])) != 0) {
        name.insert(11, "_");
    }
    return name;
}

std::string AutomationInterfaceName(std::string_view kind) {
    return "org.varnel.Tolvane." + std::string(kind);
}

std::string AutomationObjectPath(unsigned long id) {
    return std::string(kObjectPathPrefix) + std::to_string(id);
}

unsigned long AutomationObjectId(std::string_view path) {
    return NumberAfter(path, kObjectPathPrefix);
}

std::string AutomationErrorName(int code) {
    return std::string(kErrorPrefix) + std::to_string(code);
}

int AutomationErrorCode(std::string_view name) {
    return static_cast<int>(NumberAfter(name, kErrorPrefix));
}

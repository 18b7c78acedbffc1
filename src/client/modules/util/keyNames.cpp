/*
 * Builds the text of a shortcut from its flags and key. Digits and letters are their own names,
 * number-pad digits and function keys are computed, and other codes are looked up in a table of
 * ranges. FormatAccelText then joins modifiers and key with JoinWithPlus, which ignores empty
 * parts.
 */
#include "client/modules/util/keyNames.h"

#include <cstdio>
#include <initializer_list>

#include "client/modules/util/uiText.h"

namespace {

struct KeyRange {
    int first;
    // One name per code from first on.
    std::initializer_list<const char*> names;
};

// A name's position gives its code: "Space" has index 5 in the run from 27, so it is 32. Adding or
// removing a name shifts all that follow in its run.
const KeyRange kNamedKeys[] = {
    {1, {"Left Button", "Right Button", "Break", "Mid Button"}},
    {8, {"Back Space", "Tab"}},
    {12, {"Clear", "Enter"}},
    {16, {"Shift", "Control", "Alt", "Pause", "Caps Lock", "Kana"}},
    {23, {"Junja", "Final", "Kanji"}},
    {27, {"Esc",       "Convert", "No Convert", "Accept",   "Mode Change", "Space",  "Page Up",
          "Page Down", "End",     "Home",       "Left",     "Up",          "Right",  "Down",
          "Select",    "Print",   "Execute",    "Snapshot", "Insert",      "Delete", "Help"}},
    {91, {"Left Windows", "Right Windows", "Application"}},
    {106, {"Num *", "Num +", "Separator", "Num -", "Num .", "Num /"}},
    {144, {"Num Lock", "Scroll Lock"}},
    {160, {"Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Menu", "Right Menu"}},
    {229, {"Process"}},
    {246, {"Attn", "Crsel", "Exsel", "Ereof", "Play", "Zoom", "Noname", "Pa1", "Oem Clear"}},
};

}  // namespace

std::string GetVirtualKeyName(int virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) {
        return CharToText(virtualKey);
    }
    char buffer[16];
    if (virtualKey >= 96 && virtualKey <= 105) {
        std::snprintf(buffer, sizeof buffer, "Num %d", virtualKey - 96);
        return buffer;
    }
    // 112 gives "F1" and 135 gives "F24".
    if (virtualKey >= 112 && virtualKey <= 135) {
        std::snprintf(buffer, sizeof buffer, "F%d", virtualKey - 111);
        return buffer;
    }
    for (const KeyRange& range : kNamedKeys) {
        int index = virtualKey - range.first;
        // A code below the range has a negative index. Code 11 falls between the runs from 8 and
        // 12 and ends up with an empty name.
        if (index >= 0 && index < static_cast<int>(range.names.size())) {
            return range.names.begin()[index];
        }
    }
    return {};
}

std::string FormatAccelText(int flags, int key) {
    std::string text;
    if (flags & kAccelControl) {
        text = JoinWithPlus(text, "Ctrl");
    }
    if (flags & kAccelAlt) {
        text = JoinWithPlus(text, "Alt");
    }
    if (flags & kAccelShift) {
        text = JoinWithPlus(text, "Shift");
    }
    // Flags 0x0D with key 112 give "Ctrl+Shift+F1". A virtual key without a name leaves just the
    // modifiers, with no trailing plus.
    if (key != 1) {
        text = JoinWithPlus(text,
                            (flags & kAccelVirtualKey) ? GetVirtualKeyName(key) : CharToText(key));
    }
    return text;
}

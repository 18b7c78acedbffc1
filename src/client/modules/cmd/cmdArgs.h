// What a command receives besides its id: one record per family that takes
// any, and DcmdArgs, the one form in which a caller that picks the family at
// run time (a factory handle, a window's route table) hands it over. A family
// states its record in its Execute (CcmdFamilyBase in cmdBase.h); the find,
// phrase-attribute, translation-memory and tool commands take none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

class CquorinChildFrameApi;
struct DfileCommandArgs;

// The edit commands: 37000 and 37100 carry the candidate in `third`; 36157
// the side in `first`, the force flag in `second`, the sentence in `third`
// and the offset in `fourth`; 36002 `first` when it follows a double click;
// 36225 whether the terminology comes forward in `first`; the bookmark slots
// and categories their index in `third`.
struct DcmdEditArgs {
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
    int32_t fourth = 0;
};

// The translation commands that open a batch or a settings dialog for a
// direction: 36139, 36170, 36171.
struct DcmdTrsArgs {
    // 0 English to Japanese, 1 Japanese to English; empty: the frame's.
    std::optional<int> direction;
    // 36171: the style manager only selects a style.
    int selectOnly = 0;
};

// The dictionary look-up (36034) and word registration (36035): the word
// and the window the command comes from (the child frame it lives in), each
// may be empty; the look-up also brings its tab to the front and shows its
// pane when asked.
struct DcmdTdicArgs {
    std::int16_t activateTab = 0;
    std::int16_t showPane = 0;
    std::string word;
    CquorinChildFrameApi* window = nullptr;
};

// monostate: the command takes nothing, or the caller leaves the family's
// record as it is made. The file commands take their block by address, as
// their processes answer through it (fileCommandArgs.h).
using DcmdArgs =
    std::variant<std::monostate, DcmdEditArgs, DcmdTrsArgs, DcmdTdicArgs, DfileCommandArgs*>;

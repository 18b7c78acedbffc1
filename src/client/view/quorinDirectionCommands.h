// The commands that exist in one translation direction only: which view
// routes each, what the view does with it, the option code an option
// translation stores with its sentences, and the rule its enabled state
// follows. The direction views route by this table and the command-state
// evaluator answers by it; a command that is not the direction's is neither
// routed nor enabled, and the base view (no direction) has none of them.
#pragma once

#include <optional>
#include <span>
#include <string_view>

// Which views route a command.
enum class EquorinDirectionViews { kBoth, kEJ, kJE };

// What the view does with a routed command.
enum class EquorinDirectionHandling {
    kForward,              // to the active pane's handler of the same id
    kForwardWithEngine,    // forwarded when the engine connection is usable
    kPartOfSpeechHandler,  // the pane's part-of-speech handler, engine usable
};

// The rule of a command's enabled state.
enum class EquorinDirectionState {
    kOptionTranslation,  // pane, not printing, engine usable and sound, TM free, idle
    kPhraseAdd,          // the base view's phrase-adding rule
    kPhraseChange,       // the base view's phrase-changing rule
    kPartOfSpeech,       // focus on the pane, not printing, engine usable, idle
    kThesaurus,          // pane, not printing, idle
    kAlwaysEnabled,      // no rule of its own
};

struct DquorinDirectionCommand {
    int id;
    EquorinDirectionViews views;
    std::string_view menuText;  // UTF-8
    EquorinDirectionHandling handling;
    EquorinDirectionState state;
    int optionCode;  // -1 for a command that is not an option translation
};

// The first id of the part-of-speech popup (the chosen index is id - 37100).
inline constexpr int kPartOfSpeechFirstId = 37100;

// The command's row when the view of the direction (0 EJ, 1 JE) routes it;
// none for any other direction.
std::optional<DquorinDirectionCommand> FindDirectionCommand(int direction, int id);

// The option code an option translation of the direction stores; none for
// another id.
std::optional<int> DirectionOptionCode(int direction, int id);

// Whether the id is a command of one direction (of either view).
bool IsDirectionOnlyCommand(int id);

/*
 * Answers questions about direction-bound commands from one constant table. FindDirectionCommand
 * matches both the id and the direction, DirectionOptionCode builds on it, and
 * IsDirectionOnlyCommand looks at the id alone. There is no mutable state, so the calls may come
 * in any order.
 */
#include "client/view/quorinDirectionCommands.h"

#include <algorithm>
#include <array>

namespace {

using V = EquorinDirectionViews;
using H = EquorinDirectionHandling;
using S = EquorinDirectionState;

// The size must equal the number of rows. A larger one would pad the table with zeroed rows, and
// id 0 would then be found as a kBoth command.
constexpr std::array<DquorinDirectionCommand, 28> kCommands = {{
    {36059, V::kBoth, "通常翻訳", H::kForward, S::kOptionTranslation, 0},
    {36057, V::kEJ, "タイトル翻訳", H::kForward, S::kOptionTranslation, 1},
    {36058, V::kEJ, "箇条書き翻訳", H::kForward, S::kOptionTranslation, 2},
    {36167, V::kEJ, "クレーム翻訳", H::kForward, S::kOptionTranslation, 3},
    {36140, V::kJE, "主語を補う > [S]", H::kForward, S::kOptionTranslation, 1},
    {36141, V::kJE, "主語を補う > I", H::kForward, S::kOptionTranslation, 2},
    {36142, V::kJE, "主語を補う > you", H::kForward, S::kOptionTranslation, 3},
    {36143, V::kJE, "主語を補う > it", H::kForward, S::kOptionTranslation, 4},
    {36144, V::kJE, "主語を補う > he", H::kForward, S::kOptionTranslation, 5},
    {36145, V::kJE, "主語を補う > she", H::kForward, S::kOptionTranslation, 6},
    {36146, V::kJE, "主語を補う > we", H::kForward, S::kOptionTranslation, 7},
    {36147, V::kJE, "主語を補う > they", H::kForward, S::kOptionTranslation, 8},
    {36148, V::kJE, "受け身にする", H::kForward, S::kOptionTranslation, 11},
    {36149, V::kJE, "主語を省略する > Be …/Take …", H::kForward, S::kOptionTranslation, 12},
    {36150, V::kJE, "主語を省略する > Am …/Take …", H::kForward, S::kOptionTranslation, 13},
    {36151, V::kJE, "主語を省略する > Are …/Take …", H::kForward, S::kOptionTranslation, 14},
    {36152, V::kJE, "主語を省略する > Is …/Takes …", H::kForward, S::kOptionTranslation, 15},
    {36041, V::kEJ, "別の解釈", H::kForward, S::kOptionTranslation, -1},
    {36065, V::kEJ, "後置修飾句", H::kForward, S::kPhraseAdd, -1},
    {36067, V::kEJ, "前置詞句", H::kForward, S::kPhraseAdd, -1},
    {36069, V::kEJ, "節", H::kForward, S::kPhraseAdd, -1},
    {36075, V::kEJ, "後置修飾句に変更", H::kForward, S::kPhraseChange, -1},
    {36077, V::kEJ, "前置詞句に変更", H::kForward, S::kPhraseChange, -1},
    {36079, V::kEJ, "節に変更", H::kForward, S::kPhraseChange, -1},
    {36107, V::kEJ, "品詞の変更", H::kForwardWithEngine, S::kPartOfSpeech, -1},
    {36116, V::kEJ, "品詞変更の学習取り消し", H::kForwardWithEngine, S::kAlwaysEnabled, -1},
    {kPartOfSpeechFirstId, V::kEJ, "品詞の適用", H::kPartOfSpeechHandler, S::kAlwaysEnabled, -1},
    {36049, V::kJE, "類語辞書", H::kForward, S::kThesaurus, -1},
}};

// The last comparison pairs "is an EJ row" with "is direction 0": a kJE row in direction 1 gives
// false == false and is routed, while in direction 0 it gives false == true and is not. Other
// directions are refused first, or they would pass as JE.
bool RoutedBy(EquorinDirectionViews views, int direction) {
    if (direction != 0 && direction != 1) {
        return false;
    }
    return views == V::kBoth || (views == V::kEJ) == (direction == 0);
}

}  // namespace

std::optional<DquorinDirectionCommand> FindDirectionCommand(int direction, int id) {
    for (const DquorinDirectionCommand& command : kCommands) {
        if (command.id == id && RoutedBy(command.views, direction)) {
            return command;
        }
    }
    return std::nullopt;
}

std::optional<int> DirectionOptionCode(int direction, int id) {
    const std::optional<DquorinDirectionCommand> command = FindDirectionCommand(direction, id);
    // A row can be found and still have no code: 36041 in direction 0 is an option translation by
    // its state rule, but stores -1 and gives none.
    if (!command || command->optionCode < 0) {
        return std::nullopt;
    }
    return command->optionCode;
}

// Matches the table's ids exactly, so of the part-of-speech range just kPartOfSpeechFirstId itself
// is recognised, not 37101.
bool IsDirectionOnlyCommand(int id) {
    return std::any_of(kCommands.begin(), kCommands.end(),
                       [id](const DquorinDirectionCommand& command) { return command.id == id; });
}

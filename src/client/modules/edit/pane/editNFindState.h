// What an editor pane keeps between searches: its copy of the find flags,
// the search strings of the last search, the text the last selection gave
// the find dialogs, the dictionary text of the last unknown word, the
// modeless replace and unknown-word dialogs it opened, and the target of the
// sentence jump.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A modeless dialog that works on the pane: told when the pane goes, so
// that it never reaches a pane that is gone.
class CeditNPaneDialog {
  public:
    virtual void PaneGone() = 0;

  protected:
    ~CeditNPaneDialog() = default;
};

// The find flags word.
namespace nfind {
inline constexpr int kReplace = 0x01;
inline constexpr int kForward = 0x02;
inline constexpr int kMatchCase = 0x04;
inline constexpr int kWrap = 0x08;
inline constexpr int kRegExp = 0x10;
inline constexpr int kWholeWord = 0x20;
// In an argument: use the pane's stored flags.
inline constexpr int kStored = 0x8000;
}  // namespace nfind

struct NFindState {
    NFindState() = default;
    NFindState(const NFindState&) = delete;
    NFindState& operator=(const NFindState&) = delete;
    ~NFindState() {
        for (CeditNPaneDialog* dialog : {replaceDialog, unknownWordDialog}) {
            if (dialog != nullptr) {
                dialog->PaneGone();
            }
        }
    }

    uint16_t flags = nfind::kForward;
    std::string lastFindText;
    std::vector<std::string> strings;
    std::string unknownDictText;
    // Open while not null; the dialogs clear these when they close.
    CeditNPaneDialog* replaceDialog = nullptr;
    CeditNPaneDialog* unknownWordDialog = nullptr;
    // Negative: the last sentence.
    int jumpTarget = 0;
};

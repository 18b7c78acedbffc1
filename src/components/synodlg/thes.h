// The thesaurus: offers words of like meaning for a word and lets the user
// pick one (or type another) in a dialog. The candidates come from the
// glossing engine's system dictionary under the program's system folder;
// the dialog is the window layer's (synodlg/wx), registered at start-up.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The dialog: the word and its candidates; the word chosen, or nothing on
// Cancel. owner is the window the dialog is modal to.
class CthesChooser {
  public:
    virtual ~CthesChooser() = default;
    virtual std::optional<std::string> Choose(const void* owner, const std::string& word,
                                              const std::vector<std::string>& candidates) = 0;
};

namespace thes_detail {
inline CthesChooser*& ChooserSlot() {
    static CthesChooser* chooser = nullptr;
    return chooser;
}
}  // namespace thes_detail

inline void SetThesChooser(CthesChooser* chooser) {
    thes_detail::ChooserSlot() = chooser;
}

class Cthes {
  public:
    // 1 when the user chose a word (GetWord), 0 on Cancel or when the chosen
    // word is empty, -1 when the dictionary under systemFolder cannot be
    // read or no dialog is registered. An inflected word the dictionary
    // does not hold is offered the words of its base form (良かっ, 良い);
    // the dialog still shows the word it replaces.
    int createSynoDlg(const void* owner, const std::string& systemFolder, const std::string& word,
                      const std::string& baseForm = {});
    const std::string& GetWord() const { return word_; }

  private:
    std::string word_;
};

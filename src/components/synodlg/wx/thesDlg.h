// The thesaurus dialog: the word in an edit box, the words of like meaning
// in a list; choosing one puts it in the box (the focus coming to the list
// chooses none), a double click or Replace takes the box's word.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "components/synodlg/thes.h"
#include "platform/wx/dialogWx.h"

class wxListBox;
class wxTextCtrl;

class CthesDlg : public platwx::Dialog {
  public:
    CthesDlg(wxWindow* parent, const std::string& word, const std::vector<std::string>& candidates);
    std::string GetWord() const;

  private:
    wxTextCtrl* word_;
    wxListBox* list_;
    bool userPicks_ = false;
};

// Shows the dialog modal to the window of the owner (windowOf answers the
// window of an owner, null for the main window).
class CthesWxChooser : public CthesChooser {
  public:
    explicit CthesWxChooser(std::function<wxWindow*(const void*)> windowOf)
        : windowOf_(std::move(windowOf)) {}
    std::optional<std::string> Choose(const void* owner, const std::string& word,
                                      const std::vector<std::string>& candidates) override;

  private:
    std::function<wxWindow*(const void*)> windowOf_;
};

// An editor pane over its own store (the edit tests' fixture) with helpers
// for searching: a selection by sentence, side and offsets, the selection and
// caret as text, and the message texts and ids shown.
#pragma once

#include <string>
#include <vector>

#include "client/modules/edit/editFixture.h"
#include "client/modules/find/findReplaceDlgCore.h"
#include "platform/codePage.h"

class FindTest : public EditTest {
  public:
    void Select(int sentence, int from, int to, int side) {
        pane->SetSelection(nstore::Position{sentence, from, 0, nstore::SideOf(side)},
                           nstore::Position{sentence, to, 0, nstore::SideOf(side)}, 2);
    }
    void Caret(int sentence, int offset, int side) {
        pane->ClearSelection(0);
        pane->SetCaretPos({.sentence = sentence, .offset = offset, .side = nstore::SideOf(side)});
    }
    // "sentence:start-end/side" of a text selection, "-" without one.
    std::string Selection() {
        const auto [kind, from, to] = pane->GetSelection();
        if (kind == 0) {
            return "-";
        }
        return std::to_string(from.sentence) + ":" + std::to_string(from.offset) + "-" +
               std::to_string(to.offset) + "/" + std::to_string(nstore::SideIndex(from.side));
    }
    std::string CaretText() {
        const nstore::Position c = pane->Caret();
        return std::to_string(c.sentence) + ":" + std::to_string(c.offset) + "/" +
               std::to_string(nstore::SideIndex(c.side));
    }
    // Catalogue ids, or the text of a message given as text.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const CmsgMessage& m : messages.Messages()) {
            out.push_back(m.id != 0 ? std::to_string(m.id) : m.text);
        }
        messages.Clear();
        return out;
    }
    static std::string J(const char* utf8) { return plat::Sjis(utf8); }
};

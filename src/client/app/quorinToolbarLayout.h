// The buttons of the main window's three toolbars as the user arranges them
// in the toolbar customisation sheet, and the groups the sheet offers them
// in. Each bar starts as it first shows; the arrangement is kept in the
// user settings, one text per bar, and read back at the next start.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

// One group of the sheet: its name (UTF-8) and its buttons in order.
struct DquorinToolbarGroup {
    const char* name;
    std::vector<int> buttons;
};

// The groups: 標準, 翻訳, 翻訳メモリ, その他 (more of them in the "IPX"
// edition) and メニュー, the menu buttons.
std::vector<DquorinToolbarGroup> QuorinToolbarGroups(bool ipxEdition);

class CquorinToolbarLayout {
  public:
    // The bars kQuorinToolBarStandard, kQuorinToolBarTranslate and
    // kQuorinToolBarMemory, in that order.
    static const std::array<int, 3> kBars;

    CquorinToolbarLayout();

    // A bar's buttons in order, 0 a separator; none for another id.
    const std::vector<int>& Buttons(int bar) const;
    // The kept text of a bar: its ids separated by commas.
    std::string Format(int bar) const;
    // The kept texts by bar; a bar without one stays as it first shows. Ids
    // no toolbar holds are dropped, as is a box that stands on a bar
    // already (a box is one window and shows once), and a separator at an
    // end of the bar or beside another.
    void Load(const std::map<int, std::string>& kept);

    // Puts a button (0: a separator) before position index (at the end when
    // index is past it); false for an id no toolbar holds, a button the bar
    // holds already (a click names the button by its id) or a box that
    // stands on any bar (a box is one window).
    bool Insert(int bar, size_t index, int id);
    bool CanInsert(int bar, int id) const;
    // Takes the button at index off the bar, and with it a separator that
    // would then stand at an end of the bar or beside another; false when
    // there is none.
    bool Remove(int bar, size_t index);
    // Moves the button at index one place back (-1) or on (+1); false at an
    // end.
    bool Move(int bar, size_t index, int step);
    // The bar as it first shows; a box of it that stands on another bar
    // leaves that one.
    void Reset(int bar);
    bool IsDefault(int bar) const;
    // The bar a button stands on, 0 when it stands on none.
    int BarOf(int id) const;

  private:
    std::vector<int>* Of(int bar);

    std::array<std::vector<int>, 3> buttons_;
};

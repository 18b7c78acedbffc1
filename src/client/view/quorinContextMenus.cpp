/*
 * Builds the editor pane's context menus as trees of items and fits them to the state the pane
 * reports. QuorinContextMenuItems picks a full menu by its number, built by TextMenu or OptionMenu
 * with the direction as a flag. QuorinContextMenu passes that tree through Decided, which copies
 * it without the removed commands and with the disabled ones marked. Nothing is kept between
 * calls, so the caller owns the result and may change it.
 */
#include "client/view/quorinContextMenus.h"

#include <algorithm>
#include <utility>

#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEdit.h"
#include "platform/codePage.h"

namespace {

DeditMenuItem Item(int id, const char* utf8) {
    DeditMenuItem item;
    item.id = id;
    item.label = plat::Sjis(utf8);
    return item;
}

// A separator is just a default item, so it relies on the id defaulting to 0, which Decided
// neither removes nor disables.
DeditMenuItem Separator() {
    return DeditMenuItem{};
}

std::vector<DeditMenuItem> TextMenu(bool ej) {
    std::vector<DeditMenuItem> items = {
        Item(kCmdEditUndo, "元に戻す(&U)"),  Separator(),
        Item(kCmdEditCut, "切り取り(&T)"),   Item(kCmdEditCopy, "コピー(&C)"),
        Item(kCmdEditPaste, "貼り付け(&P)"), Separator(),
        Item(kCmdEditEquiv, "訳語対応(&E)"), Item(kCmdEditEquivChange, "訳語変更(&H)"),
    };
    if (ej) {
        items.push_back(Item(kCmdEditPartsChange, "品詞変更(&S)"));
    } else {
        items.push_back(Item(kCmdEditThesaurus, "類語辞典(&Y)"));
    }
    DeditMenuItem set = Item(0, "句の設定(&K)");
    DeditMenuItem change = Item(0, "句の変更(&G)");
    // Offsets 4 and 6 are left out because their kinds belong to the EJ menu alone and are
    // appended below. An offset must stay tied to its kind, whatever the order shown.
    const std::pair<int, const char*> kinds[] = {
        {0, "自動判別"}, {1, "翻訳しない"}, {2, "名詞句"},
        {3, "形容詞句"}, {5, "副詞句"},     {7, "動詞句"},
    };
    for (const auto& [offset, name] : kinds) {
        set.children.push_back(Item(kCmdPhraseSetFirst + offset, name));
    }
    // The first two offsets are swapped against the set menu: 0 is 翻訳しない here but 自動判別 there, so
    // the table above cannot serve both submenus.
    change.children.push_back(Item(kCmdPhraseChangeFirst, "翻訳しない"));
    change.children.push_back(Item(kCmdPhraseChangeFirst + 1, "自動判別"));
    change.children.push_back(Item(kCmdPhraseChangeFirst + 2, "名詞句"));
    change.children.push_back(Item(kCmdPhraseChangeFirst + 3, "形容詞句"));
    change.children.push_back(Item(kCmdPhraseChangeFirst + 5, "副詞句"));
    change.children.push_back(Item(kCmdPhraseChangeFirst + 7, "動詞句"));
    if (ej) {
        set.children.push_back(Item(kCmdPhraseSetFirst + 4, "後置形容詞句"));
        set.children.push_back(Item(kCmdPhraseSetFirst + 6, "前置詞句"));
        set.children.push_back(Item(kCmdPhraseSetLast, "節"));
        change.children.push_back(Item(kCmdPhraseChangeFirst + 4, "後置形容詞句"));
        change.children.push_back(Item(kCmdPhraseChangeFirst + 6, "前置詞句"));
        change.children.push_back(Item(kCmdPhraseChangeLast, "節"));
    }
    items.push_back(Separator());
    items.push_back(set);
    items.push_back(change);
    items.push_back(Item(kCmdPhraseRelease, "句の解除(&R)"));
    items.push_back(Separator());
    items.push_back(Item(kCmdDictLookup, "辞書引き(&D)"));
    items.push_back(Item(kCmdDictRegister, "単語登録(&W)"));
    items.push_back(Separator());
    items.push_back(Item(kCmdQueryEquivalent, "定義語の登録(&Q)..."));
    items.push_back(Item(kCmdDefinedWords, "定義語(&F)..."));
    return items;
}

std::vector<DeditMenuItem> OptionMenu(bool ej) {
    if (ej) {
        return {Item(kCmdTranslateOptionLast, "通常翻訳"),
                Item(kCmdTranslateOptionFirst, "タイトル翻訳"),
                Item(kCmdTranslateOptionFirst + 1, "箇条書き翻訳"),
                Item(kCmdTranslateRange, "クレーム翻訳")};
    }
    DeditMenuItem subject = Item(0, "主語を補う");
    const char* persons[] = {"[S]", "I", "you", "it", "he", "she", "we", "they"};
    // The mode ids run on across the whole menu: offsets 0 to 7 are the subjects, 8 the passive
    // and 9 to 12 the omitted-subject forms. Reordering an array would therefore change which
    // command a label sends.
    for (int i = 0; i < 8; ++i) {
        subject.children.push_back(Item(kCmdTranslateModeFirst + i, persons[i]));
    }
    DeditMenuItem omit = Item(0, "主語を省略する");
    const char* forms[] = {"Be …/Take …", "Am …/Take …", "Are …/Take …", "Is …/Takes …"};
    for (int i = 0; i < 4; ++i) {
        omit.children.push_back(Item(kCmdTranslateModeFirst + 9 + i, forms[i]));
    }
    return {Item(kCmdTranslateOptionLast, "通常翻訳"), subject,
            Item(kCmdTranslateModeFirst + 8, "受け身にする"), omit};
}

}  // namespace

std::vector<DeditMenuItem> QuorinContextMenuItems(int menu) {
    switch (menu) {
        case CquorinEdit::kMenuTextEJ:
            return TextMenu(true);
        case CquorinEdit::kMenuTextJE:
            return TextMenu(false);
        case CquorinEdit::kMenuOptionEJ:
            return OptionMenu(true);
        case CquorinEdit::kMenuOptionJE:
            return OptionMenu(false);
        default:
            return {};
    }
}

namespace {

std::vector<DeditMenuItem> Decided(const std::vector<DeditMenuItem>& items,
                                   const DquorinContextMenu& state) {
    auto listed = [](const std::vector<int>& ids, int id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    std::vector<DeditMenuItem> out;
    for (const DeditMenuItem& item : items) {
        // A submenu row has id 0 and is not looked up, so it stays in the menu even when all its
        // children are removed.
        if (item.id != 0 && listed(state.removed, item.id)) {
            continue;
        }
        DeditMenuItem decided = item;
        decided.children = Decided(item.children, state);
        decided.enabled = item.id == 0 || !listed(state.disabled, item.id);
        out.push_back(std::move(decided));
    }
    return out;
}

}  // namespace

std::vector<DeditMenuItem> QuorinContextMenu(const DquorinContextMenu& state) {
    return Decided(QuorinContextMenuItems(state.menu), state);
}

#include "client/view/quorinContextMenus.h"

#include "client/quorinCommandIds.h"
#include "client/view/quorinEdit.h"
#include "platform/codePage.h"

namespace {

DquorinMenuItem Item(int id, const char* utf8) {
    return DquorinMenuItem{id, plat::Sjis(utf8), {}};
}

DquorinMenuItem Separator() {
    return DquorinMenuItem{};
}

std::vector<DquorinMenuItem> TextMenu(bool ej) {
    std::vector<DquorinMenuItem> items = {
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
    DquorinMenuItem set = Item(0, "句の設定(&K)");
    DquorinMenuItem change = Item(0, "句の変更(&G)");
    const std::pair<int, const char*> kinds[] = {
        {0, "自動判別"}, {1, "翻訳しない"}, {2, "名詞句"},
        {3, "形容詞句"}, {5, "副詞句"},     {7, "動詞句"},
    };
    for (const auto& [offset, name] : kinds) {
        set.children.push_back(Item(kCmdPhraseSetFirst + offset, name));
    }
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
    return items;
}

std::vector<DquorinMenuItem> OptionMenu(bool ej) {
    if (ej) {
        return {Item(kCmdTranslateOptionLast, "通常翻訳"),
                Item(kCmdTranslateOptionFirst, "タイトル翻訳"),
                Item(kCmdTranslateOptionFirst + 1, "箇条書き翻訳"),
                Item(kCmdTranslateRange, "クレーム翻訳")};
    }
    DquorinMenuItem subject = Item(0, "主語を補う");
    const char* persons[] = {"[S]", "I", "you", "it", "he", "she", "we", "they"};
    for (int i = 0; i < 8; ++i) {
        subject.children.push_back(Item(kCmdTranslateModeFirst + i, persons[i]));
    }
    DquorinMenuItem omit = Item(0, "主語を省略する");
    const char* forms[] = {"Be …/Take …", "Am …/Take …", "Are …/Take …", "Is …/Takes …"};
    for (int i = 0; i < 4; ++i) {
        omit.children.push_back(Item(kCmdTranslateModeFirst + 9 + i, forms[i]));
    }
    return {Item(kCmdTranslateOptionLast, "通常翻訳"), subject,
            Item(kCmdTranslateModeFirst + 8, "受け身にする"), omit};
}

}  // namespace

std::vector<DquorinMenuItem> QuorinContextMenuItems(int menu) {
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

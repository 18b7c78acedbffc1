/*
 * Keeps the toolbar buttons in constant tables and answers two questions from them: what a bar
 * starts with, and which button belongs to a command id. The bar query returns a view of one
 * table. The id lookup goes through the three bars, then the additional buttons, then a table of
 * menu buttons built at the first lookup that gets that far. Results point into static storage, so
 * callers free nothing.
 */
#include "client/app/quorinToolBarButtons.h"

#include <array>

#include "client/app/quorinAddinCommands.h"
#include "client/seams/quorinCommandIds.h"

namespace {

constexpr DquorinToolButton kSeparator{};

// The size is written out and must follow the entries: one too many does not compile, while one
// too few leaves a value-initialised entry at the end, which the bar's span would include.
constexpr std::array<DquorinToolButton, 12> kStandard = {{
    {kCmdModeEJ, "EJ", "英語→日本語", nullptr, false},
    {kCmdModeJE, "JE", "日本語→英語", nullptr, false},
    kSeparator,
    {kCmdFileOpen, "開く", "開く", "document-open", false},
    kSeparator,
    {kCmdEditCut, "切り取り", "切り取り", "edit-cut", false},
    {kCmdEditCopy, "コピー", "コピー", "edit-copy", false},
    {kCmdEditPaste, "貼り付け", "貼り付け", "edit-paste", false},
    kSeparator,
    {kCmdFind, "検索", "検索", "edit-find", false},
    {kCmdPrintPreview, "印刷プレビュー", "印刷プレビュー", "document-print-preview", false},
    {kCmdPrint, "印刷", "印刷", "document-print", false},
}};

// The fifth value is true for the combo entry alone. Only the stop entry gives a sixth; the others
// take that member's default.
constexpr std::array<DquorinToolButton, 6> kTranslate = {{
    {kCmdTranslateRun, "翻訳", "翻訳", "media-playback-start", false},
    {kCmdTranslateStop, "中止", "翻訳の中止", "process-stop", false, true},
    {kCmdPhraseSetFirst, "句の指定", "句の指定", "format-text-bold", false},
    {kCmdPhraseRelease, "句の解除", "句の解除", "edit-clear", false},
    kSeparator,
    {kCmdStyleCombo, "翻訳スタイル", "翻訳スタイル", nullptr, true},
}};

// The four add-in entries take id, label and icon from kQuorinAddinCommands by index, with the
// label serving as both texts. A further command there appears here only once an entry is added
// and the size raised.
constexpr std::array<DquorinToolButton, 12> kMemory = {{
    {kCmdTmKeywordCombo, "翻訳メモリのキーワード", "翻訳メモリのキーワード", nullptr, true},
    {kCmdTmSearch, "キーワード検索", "キーワード検索", "edit-find", false},
    {kCmdTmSimilarSearch, "類似文検索", "類似文検索", "edit-find-replace", false},
    {kCmdTmStop, "検索の中止", "検索の中止", "process-stop", false, true},
    {kCmdTmRegisterPair, "登録", "翻訳メモリに登録", "list-add", false},
    kSeparator,
    {kQuorinAddinCommands[0].id, kQuorinAddinCommands[0].label, kQuorinAddinCommands[0].label,
     kQuorinAddinCommands[0].icon, false},
    {kQuorinAddinCommands[1].id, kQuorinAddinCommands[1].label, kQuorinAddinCommands[1].label,
     kQuorinAddinCommands[1].icon, false},
    {kQuorinAddinCommands[2].id, kQuorinAddinCommands[2].label, kQuorinAddinCommands[2].label,
     kQuorinAddinCommands[2].icon, false},
    {kQuorinAddinCommands[3].id, kQuorinAddinCommands[3].label, kQuorinAddinCommands[3].label,
     kQuorinAddinCommands[3].icon, false},
    kSeparator,
    {kCmdTmPreference, "設定", "翻訳メモリの設定", "preferences-system", false},
}};

// The buttons the sheet offers besides those the bars start with.
constexpr std::array<DquorinToolButton, 21> kOffered = {{
    {kCmdHelpContents, "ヘルプ", "ヘルプの目次", "help-contents", false},
    {kCmdEnvironmentSettings, "環境設定", "環境設定", "preferences-desktop", false},
    {kCmdTranslationSettings, "翻訳の設定", "翻訳の設定", nullptr, false},
    {kCmdEditTermDisplay, "用語", "用語の表示", nullptr, false},
    {kCmdDictRegister, "辞書登録", "辞書登録", nullptr, false},
    {kCmdDictBrowser, "辞書ブラウザ", "ユーザー辞書ブラウザ", "accessories-dictionary", false},
    {kCmdTmDeletePair, "削除", "対訳の削除", "list-remove", false},
    {kCmdTmTag, "タグ付け", "タグ付け", nullptr, false},
    {kCmdTmDetag, "タグ解除", "タグ解除", nullptr, false},
    {kCmdTranslateOptionFirst, "タイトル", "タイトル翻訳", nullptr, false},
    {kCmdTranslateOptionFirst + 1, "箇条書き", "箇条書き翻訳", nullptr, false},
    {kCmdTranslateOptionLast, "通常", "通常翻訳", nullptr, false},
    {kCmdTranslateModeFirst, "[S]", "主語を補う: [S]", nullptr, false},
    {kCmdTranslateModeFirst + 8, "受身", "受身にする", nullptr, false},
    {kCmdTranslateModeFirst + 9, "Be…", "主語を省略する: Be …/Take …", nullptr, false},
    {kCmdPhraseSetFirst + 1, "翻訳しない", "句の設定: 翻訳しない", nullptr, false},
    {kCmdTranslateRange, "クレーム翻訳", "クレーム翻訳", nullptr, false},
    {kCmdBatchTranslate, "ファイル翻訳", "ファイル翻訳", nullptr, false},
    {kCmdEditOtherUnderstand, "別の解釈", "別の解釈", nullptr, false},
    {kCmdDictLookup, "辞書参照", "辞書参照", "system-search", false},
    {kCmdToolAnalyze, "構文解析", "構文解析", nullptr, false},
}};

// The menus' names as the document windows' bar shows them.
constexpr std::array<const char*, kQuorinMenuButtonCount> kMenuNames = {
    "ファイル", "編集",   "表示", "翻訳",       "訳語",  "翻訳メモリ",
    "辞書",     "ツール", "Web",  "ウィンドウ", "ヘルプ"};

// Returns the address of the element itself, so the table behind the span must outlive the result.
const DquorinToolButton* Find(std::span<const DquorinToolButton> buttons, int id) {
    for (const DquorinToolButton& button : buttons) {
        // Id 0 is refused, so a lookup for 0 gives nullptr even when an entry carries it.
        if (button.id == id && id != 0) {
            return &button;
        }
    }
    return nullptr;
}

}  // namespace

const DquorinToolButton* QuorinToolButtonOf(int id) {
    // The first match wins: if an id stood both in a bar and in kOffered, the bar's entry would be
    // returned.
    for (std::span<const DquorinToolButton> buttons :
         {std::span<const DquorinToolButton>(kStandard),
          std::span<const DquorinToolButton>(kTranslate),
          std::span<const DquorinToolButton>(kMemory),
          std::span<const DquorinToolButton>(kOffered)}) {
        if (const DquorinToolButton* button = Find(buttons, id)) {
            return button;
        }
    }
    // Static because the returned pointer refers into it; it is filled once, and later calls reuse
    // it. Ids follow the order of kMenuNames: i = 1 gives kQuorinMenuButtonFirst + 1 with 編集, so
    // reordering the names changes which id each one gets.
    static const std::array<DquorinToolButton, kQuorinMenuButtonCount> menus = [] {
        std::array<DquorinToolButton, kQuorinMenuButtonCount> made{};
        for (int i = 0; i < kQuorinMenuButtonCount; ++i) {
            const char* name = kMenuNames[static_cast<size_t>(i)];
            made[static_cast<size_t>(i)] = {kQuorinMenuButtonFirst + i, name, name, nullptr, false};
        }
        return made;
    }();
    return Find(menus, id);
}

// The span includes the separators: the standard bar gives 12 entries, 3 of them separators. An
// unknown bar gives an empty span, so a loop over it does nothing.
std::span<const DquorinToolButton> QuorinToolBarButtons(int bar) {
    switch (bar) {
        case kQuorinToolBarStandard:
            return kStandard;
        case kQuorinToolBarTranslate:
            return kTranslate;
        case kQuorinToolBarMemory:
            return kMemory;
        default:
            return {};
    }
}

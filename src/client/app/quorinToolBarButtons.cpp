#include "client/app/quorinToolBarButtons.h"

#include <array>

#include "client/app/quorinAddinCommands.h"
#include "client/quorinCommandIds.h"

namespace {

constexpr DquorinToolButton kSeparator{};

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

constexpr std::array<DquorinToolButton, 6> kTranslate = {{
    {kCmdTranslateRun, "翻訳", "翻訳", "media-playback-start", false},
    {kCmdTranslateStop, "中止", "翻訳の中止", "process-stop", false},
    {kCmdPhraseSetFirst, "句の指定", "句の指定", "format-text-bold", false},
    {kCmdPhraseRelease, "句の解除", "句の解除", "edit-clear", false},
    kSeparator,
    {kCmdStyleCombo, "翻訳スタイル", "翻訳スタイル", nullptr, true},
}};

constexpr std::array<DquorinToolButton, 12> kMemory = {{
    {kCmdTmKeywordCombo, "翻訳メモリのキーワード", "翻訳メモリのキーワード", nullptr, true},
    {kCmdTmSearch, "キーワード検索", "キーワード検索", "edit-find", false},
    {kCmdTmSimilarSearch, "類似文検索", "類似文検索", "edit-find-replace", false},
    {kCmdTmStop, "検索の中止", "検索の中止", "process-stop", false},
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

}  // namespace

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

/*
 * Builds the menu bar of a window from one table that covers the four kinds of window. Menu
 * functions return trees of Entry values, each marked with the windows it belongs to; Bar joins
 * them, and Select copies out what fits the window and the sharing state. On the way Select passes
 * the UTF-8 labels through plat::Sjis and tidies the separators. QuorinMenuBar starts this path
 * with a menu number, which WindowOf turns into one scope bit. The tree is built anew for each
 * call, so nothing is carried over from one bar to the next.
 */
#include "client/app/quorinMenuBar.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinOptionServices.h"
#include "platform/codePage.h"

namespace {

// The windows whose bar holds an item.
enum Scope : unsigned {
    // The windows are single bits, so that a scope can name several of them. WindowOf returns one
    // of these four, or 0.
    kMain = 1,  // the main window without a document (610)
    kEJ = 2,    // an English-to-Japanese document (611)
    kJE = 4,    // a Japanese-to-English document (612)
    kWeb = 8,   // a web window (613)
    // An entry scoped kDoc has the value 6, and 6 & kJE is 4, so it shows in either kind of
    // document window.
    kDoc = kEJ | kJE,
    kAll = kMain | kDoc | kWeb,
    // A condition and not a window: it is added to window bits, as in kAll | kSharing. Alone it
    // would match no window, since WindowOf does not return it. kAll leaves it out, or every
    // common entry would vanish without sharing.
    kSharing = 16,  // only while sharing is available
};

// One node of the table. The labels are string literals, so copying an Entry copies only the
// pointer and nobody has to free the text.
struct Entry {
    int id;             // 0: separator or submenu
    const char* label;  // UTF-8; null for a separator
    // Tested at each level on its own: children are looked at only when their parent passed, so a
    // child scoped wider than its parent gains nothing by it.
    unsigned scope;
    EeditMenuItemKind kind;
    std::vector<Entry> children;
};

using K = EeditMenuItemKind;

Entry Cmd(int id, const char* label, unsigned scope) {
    return {id, label, scope, K::kNormal, {}};
}
Entry Check(int id, const char* label, unsigned scope) {
    return {id, label, scope, K::kCheck, {}};
}
Entry Radio(int id, const char* label, unsigned scope) {
    return {id, label, scope, K::kRadio, {}};
}
// The null label is what Select knows a separator by. Its scope should match the group it sets
// off, so that both disappear together.
Entry Sep(unsigned scope) {
    return {0, nullptr, scope, K::kNormal, {}};
}
// The id is 0 as for a separator; only the label tells the two apart, so a submenu needs a label
// that is not empty.
Entry Sub(const char* label, unsigned scope, std::vector<Entry> children) {
    return {0, label, scope, K::kNormal, std::move(children)};
}
// A submenu that the window fills.
Entry Filled(int placeholder, const char* label, unsigned scope) {
    // The id is not 0, unlike that of a submenu built by Sub, and marks the place to fill. Select
    // passes it on with an empty list of children.
    return {placeholder, label, scope, K::kNormal, {}};
}

// Groups may drop out whole, and Select closes the gap. In the main window nothing is left between
// Open and the printer setup but three kAll separators, of which one remains.
std::vector<Entry> FileMenu() {
    return {
        Cmd(kCmdNewWindowEJ, "新規 英日ウィンドウ(&E)", kAll),
        Cmd(kCmdNewWindowJE, "新規 日英ウィンドウ(&J)", kAll),
        Cmd(kCmdFileOpen, "開く(&O)...", kAll),
        Cmd(kCmdFileClose, "閉じる(&C)", kDoc | kWeb),
        Sep(kAll),
        Cmd(kCmdFileSave, "上書き保存(&S)", kDoc),
        Cmd(kCmdFileSaveAs, "名前を付けて保存(&A)...", kDoc),
        Sep(kDoc),
        Cmd(kCmdFileInsert, "ファイルの挿入(&I)...", kDoc),
        Cmd(kCmdFileProperty, "プロパティ(&T)...", kDoc | kWeb),
        Sep(kAll),
        Cmd(kCmdShowInBrowser, "Webウィンドウでプレビュー(&B)", kDoc),
        Sep(kAll),
        Cmd(kCmdFilePageSetup, "ページ設定(&G)...", kDoc),
        Cmd(kCmdPrintSetup, "プリンタの設定(&R)...", kAll),
        Cmd(kCmdPrintPreview, "印刷プレビュー(&V)", kDoc | kWeb),
        Cmd(kCmdPrint, "印刷(&P)...", kDoc),
        Cmd(kCmdPrintDirect, "すぐに印刷(&D)", kDoc),
        Sep(kAll),
        Filled(kQuorinMenuRecentFiles, "最近使ったファイル(&F)", kAll),
        Sep(kAll),
        Sub("共有(&H)", kAll | kSharing,
            {
                Cmd(kCmdSharedReloadAll, "共有ファイルをすべて再読み込み(&R)", kAll),
                Cmd(kCmdSharedFiles, "共有ファイルの確認(&V)...", kAll),
                Cmd(kCmdAdministratorKey, "管理者キーの確認(&K)...", kAll),
            }),
        Sep(kAll | kSharing),
        Cmd(kCmdAppExit, "終了(&X)", kAll),
    };
}

std::vector<Entry> BookmarkMenu() {
    std::vector<Entry> items = {
        Cmd(kCmdBookmarkSet, "ブックマークの設定(&S)", kDoc),
        Cmd(kCmdBookmarkClear, "ブックマークの解除(&R)", kDoc),
        Cmd(kCmdBookmarkNext, "次のブックマーク(&N)", kDoc),
        Cmd(kCmdBookmarkPrev, "前のブックマーク(&P)", kDoc),
        Sep(kDoc),
    };
    // Indexed by slot in the loop below, so there must be a label for each id from the first slot
    // to the last; a longer id range would read past the end of the array.
    static const char* const kSlots[] = {
        "ブックマーク 1(&1)", "ブックマーク 2(&2)", "ブックマーク 3(&3)", "ブックマーク 4(&4)",
        "ブックマーク 5(&5)", "ブックマーク 6(&6)", "ブックマーク 7(&7)", "ブックマーク 8(&8)",
    };
    // The last slot's id is part of the range, hence <=. With eight slots i runs from 0 to 7, and
    // i = 0 is the slot labelled 1.
    for (int i = 0; i <= kCmdBookmarkSlotLast - kCmdBookmarkSlotFirst; ++i) {
        items.push_back(Check(kCmdBookmarkSlotFirst + i, kSlots[i], kDoc));
    }
    items.push_back(Sep(kDoc));
    items.push_back(Filled(kQuorinMenuBookmarkCategories, "分類(&C)", kDoc));
    items.push_back(Cmd(kCmdBookmarkCategory, "分類の編集(&E)...", kDoc));
    return items;
}

// The separator before the line-paste group is also kWeb because in a web window the find commands
// follow it directly: the paste group and the separator after it are kDoc and drop out.
std::vector<Entry> EditMenu() {
    return {
        Cmd(kCmdEditUndo, "元に戻す(&U)", kAll),
        Cmd(kCmdEditRedo, "やり直し(&Y)", kDoc),
        Sep(kAll),
        Cmd(kCmdEditCut, "切り取り(&T)", kAll),
        Cmd(kCmdEditCopy, "コピー(&C)", kAll),
        Cmd(kCmdEditPaste, "貼り付け(&P)", kAll),
        Cmd(kCmdEditSelectAll, "すべて選択(&A)", kAll),
        Sep(kDoc | kWeb),
        Cmd(kCmdEditPasteLines, "1行1文で貼り付け(&L)", kDoc),
        Cmd(kCmdEditPastePreprocessed, "前処理して貼り付け(&R)", kDoc),
        Cmd(kCmdEditOriginal, "読み込み時の文に戻す(&O)", kDoc),
        Sep(kDoc),
        Cmd(kCmdFind, "検索(&F)...", kDoc | kWeb),
        Cmd(kCmdFindNext, "次を検索(&N)", kDoc | kWeb),
        Cmd(kCmdFindPrev, "前を検索(&V)", kDoc | kWeb),
        Cmd(kCmdReplace, "置換(&E)...", kDoc),
        Cmd(kCmdUnknownWord, "未知語の検索(&W)", kDoc),
        Cmd(kCmdJumpSentence, "ジャンプ(&J)...", kDoc),
        Cmd(kCmdGotoMarkedSentence, "ジャンプ先の文へ戻る(&G)", kDoc),
        Sep(kDoc),
        Cmd(kCmdSideBreak, "ここで文を分ける(&K)", kDoc),
        Cmd(kCmdSideJoinAbove, "前の文とつなげる(&M)", kDoc),
        Cmd(kCmdSideJoinBelow, "次の文とつなげる(&X)", kDoc),
        Sep(kDoc),
        Sub("ブックマーク(&B)", kDoc, BookmarkMenu()),
    };
}

// The web's commands; those of the page shown stand only in a web window.
std::vector<Entry> WebMenu() {
    // The three middle text sizes are counted up from kCmdWebTextSizeLargest, so the ids + 1 to +
    // 3 must stay theirs. Outside a web window only the first four entries remain.
    return {
        Cmd(kCmdNewWebWindow, "新規 Webウィンドウ(&W)", kAll),
        Cmd(kCmdWebOpenUrl, "URLを開く(&U)...", kAll),
        Filled(kQuorinMenuWebHistory, "履歴(&H)", kAll),
        Cmd(kCmdWebSearch, "Web検索(&S)", kAll),
        Sep(kWeb),
        Cmd(kCmdWebBack, "戻る(&B)", kWeb),
        Cmd(kCmdWebForward, "進む(&O)", kWeb),
        Cmd(kCmdWebStop, "中止(&T)", kWeb),
        Cmd(kCmdWebRefresh, "最新の情報に更新(&R)", kWeb),
        Cmd(kCmdWebHome, "ホーム(&M)", kWeb),
        Sep(kWeb),
        Sub("文字のサイズ(&X)", kWeb,
            {
                Check(kCmdWebTextSizeLargest, "最大(&G)", kWeb),
                Check(kCmdWebTextSizeLargest + 1, "大(&L)", kWeb),
                Check(kCmdWebTextSizeLargest + 2, "中(&M)", kWeb),
                Check(kCmdWebTextSizeLargest + 3, "小(&S)", kWeb),
                Check(kCmdWebTextSizeSmallest, "最小(&A)", kWeb),
            }),
        Sep(kWeb),
        Cmd(kCmdWebTranslateSelection, "選択範囲を翻訳(&L)", kWeb),
        Cmd(kCmdWebLookup, "辞書引き(&D)", kWeb),
        Cmd(kCmdWebRegister, "辞書登録(&E)", kWeb),
        Sep(kWeb),
        Cmd(kCmdWebOpenLinkNew, "リンクを新しいウィンドウで開く(&N)", kWeb),
        Cmd(kCmdWebCopyLink, "ショートカットのコピー(&C)", kWeb),
    };
}

// The last separator is kDoc like the split command after it, so the main and web windows end at
// the panes.
std::vector<Entry> ViewMenu() {
    return {
        Check(kCmdViewTranslateBar, "翻訳ツールバー(&T)", kAll),
        Check(kCmdViewTmBar, "翻訳メモリツールバー(&M)", kAll),
        Cmd(kCmdCustomizeToolbars, "ツールバーのカスタマイズ(&C)...", kAll),
        Sep(kAll),
        Check(kCmdViewEquivPane, "訳語ペイン(&Y)", kAll),
        Check(kCmdViewTmPane, "翻訳メモリペイン(&P)", kAll),
        Check(kCmdViewBookmarkPane, "ブックマークペイン(&B)", kAll),
        Sep(kDoc),
        Cmd(kCmdSplitWindow, "分割(&S)", kDoc),
    };
}

// Plain translation comes first in the menu though it has the last id of the range; the
// Japanese-to-English menu uses the same id for it.
std::vector<Entry> OptionMenuEJ() {
    return {
        Cmd(kCmdTranslateOptionLast, "通常翻訳(&N)", kEJ),
        Cmd(kCmdTranslateOptionFirst, "タイトル翻訳(&T)", kEJ),
        Cmd(kCmdTranslateOptionFirst + 1, "箇条書き翻訳(&L)", kEJ),
    };
}

// The ids are offsets from kCmdTranslateModeFirst: 0 to 7 supply a subject, 8 is the passive, and
// 9 to 12 leave the subject out. The position of a label in its array decides its command, so
// reordering the labels changes what they do.
std::vector<Entry> OptionMenuJE() {
    std::vector<Entry> subject;
    static const char* const kPersons[] = {"[S](&S)", "I(&1)",   "you(&2)", "it(&3)",
                                           "he(&4)",  "she(&5)", "we(&6)",  "they(&7)"};
    for (int i = 0; i < 8; ++i) {
        subject.push_back(Cmd(kCmdTranslateModeFirst + i, kPersons[i], kJE));
    }
    std::vector<Entry> omit;
    static const char* const kForms[] = {"Be …/Take …(&1)", "Am …/Take …(&2)", "Are …/Take …(&3)",
                                         "Is …/Takes …(&4)"};
    for (int i = 0; i < 4; ++i) {
        // Starts at 9, past the eight subjects and the passive: i = 3, the form with Is and Takes,
        // gets offset 12.
        omit.push_back(Cmd(kCmdTranslateModeFirst + 9 + i, kForms[i], kJE));
    }
    return {
        Cmd(kCmdTranslateOptionLast, "通常翻訳(&N)", kJE),
        Sub("主語を補う(&M)", kJE, std::move(subject)),
        Cmd(kCmdTranslateModeFirst + 8, "受身にする(&Z)", kJE),
        Sub("主語を省略する(&O)", kJE, std::move(omit)),
    };
}

// The two option submenus share a label, but their scopes do not overlap, so a document window
// shows one of them and the other windows none. The separator before batch translation is kAll
// because that command also follows the two direction radios directly in the main and web windows.
std::vector<Entry> TranslateMenu() {
    return {
        Radio(kCmdModeEJ, "英語→日本語(&E)", kAll),
        Radio(kCmdModeJE, "日本語→英語(&J)", kAll),
        Sep(kDoc),
        Cmd(kCmdTranslateRun, "翻訳(&T)", kDoc),
        Cmd(kCmdTranslate, "この文を翻訳(&S)", kDoc),
        Cmd(kCmdTranslateAll, "すべて翻訳(&A)", kDoc),
        Cmd(kCmdTranslateStop, "翻訳の中止(&Q)", kDoc),
        Sub("オプション翻訳(&O)", kEJ, OptionMenuEJ()),
        Sub("オプション翻訳(&O)", kJE, OptionMenuJE()),
        Sep(kDoc),
        Sub("ロック(&L)", kDoc,
            {
                Cmd(kCmdLockTranslation, "翻訳ロック(&T)", kDoc),
                Cmd(kCmdLockUser, "ユーザーロック(&U)", kDoc),
                Cmd(kCmdUnlock, "ロック無し(&N)", kDoc),
            }),
        Sep(kDoc),
        Cmd(kCmdTranslationSettings, "翻訳の設定(&P)...", kDoc),
        Cmd(kCmdStyleDialog, "翻訳スタイル(&Y)...", kDoc),
        Cmd(kCmdDefinedWords, "定義語(&D)...", kDoc),
        Cmd(kCmdQueryEquivalent, "訳語の問い合わせ(&W)...", kDoc),
        Sep(kDoc),
        Cmd(kCmdStartAnnotation, "訳振り(&R)", kDoc),
        Cmd(kCmdStartVerify, "逆翻訳(&V)", kDoc),
        Sep(kAll),
        Cmd(kCmdBatchTranslate, "ファイル翻訳(&F)...", kAll),
    };
}

// The phrase ids are fixed here, before Select drops anything. A Japanese-to-English window lacks
// offsets 4 and 6 and the last id, yet the verb phrase keeps offset 7 there.
std::vector<Entry> EquivMenu() {
    return {
        Cmd(kCmdEditEquiv, "訳語対応(&E)", kDoc),
        Cmd(kCmdEditEquivChange, "訳語変更(&H)", kDoc),
        Cmd(kCmdEditPartsChange, "品詞変更(&S)", kEJ),
        Cmd(kCmdEditOtherUnderstand, "別の解釈(&I)", kEJ),
        Cmd(kCmdEditThesaurus, "類語辞典(&Y)", kJE),
        Cmd(kCmdEditUnlearn, "品詞変更の学習取り消し(&L)", kEJ),
        Cmd(kCmdEditWordListClear, "訳語リストのクリア(&C)", kDoc),
        Sep(kDoc),
        Cmd(kCmdEditTermDisplay, "用語の表示(&T)", kDoc),
        Sep(kDoc),
        Sub("句の設定(&K)", kDoc,
            {
                Cmd(kCmdPhraseSetFirst, "自動判別(&A)", kDoc),
                Cmd(kCmdPhraseSetFirst + 1, "翻訳しない(&N)", kDoc),
                Cmd(kCmdPhraseSetFirst + 2, "名詞句(&M)", kDoc),
                Cmd(kCmdPhraseSetFirst + 3, "形容詞句(&K)", kDoc),
                Cmd(kCmdPhraseSetFirst + 4, "後置形容詞句(&O)", kEJ),
                Cmd(kCmdPhraseSetFirst + 5, "副詞句(&F)", kDoc),
                Cmd(kCmdPhraseSetFirst + 6, "前置詞句(&Z)", kEJ),
                Cmd(kCmdPhraseSetFirst + 7, "動詞句(&D)", kDoc),
                Cmd(kCmdPhraseSetLast, "節(&S)", kEJ),
            }),
        Cmd(kCmdPhraseRelease, "句の解除(&R)", kDoc),
        Cmd(kCmdPhraseCollect, "句の一括設定(&P)...", kDoc),
    };
}

// Searching, pair editing, tagging and import work without a document, so the separators between
// those groups are kAll; the one after the output submenu is kDoc and goes with it.
std::vector<Entry> MemoryMenu() {
    return {
        Cmd(kCmdTmSearch, "キーワード検索(&K)", kAll),
        Cmd(kCmdTmSimilarSearch, "類似文検索(&S)", kAll),
        Cmd(kCmdTmExactSearch, "完全一致文検索(&E)", kAll),
        Cmd(kCmdTmStop, "検索の中止(&Q)", kAll),
        Sep(kAll),
        Cmd(kCmdTmSelectToPane, "翻訳メモリペインを表示(&G)", kDoc),
        Cmd(kCmdTmConfirmPair, "翻訳メモリペインの対訳で確定(&C)", kDoc),
        Cmd(kCmdTmRegisterCurrent, "この文を登録(&R)", kDoc),
        Cmd(kCmdTmRegisterPair, "対訳の登録(&A)", kAll),
        Cmd(kCmdTmDeletePair, "対訳の削除(&D)", kAll),
        Cmd(kCmdTmBulkRegister, "一括登録(&B)...", kDoc),
        Sep(kAll),
        Cmd(kCmdTmTag, "タグ付け(&T)", kAll),
        Cmd(kCmdTmDetag, "タグ解除(&U)", kAll),
        Sep(kAll),
        // T, its usual letter, is タグ付け's in this menu.
        Sub("翻訳出力設定(&O)", kDoc,
            {
                Check(kCmdTmOutputExact, "翻訳メモリ 完全一致(&E)", kDoc),
                Check(kCmdTmOutputPattern, "翻訳メモリ 文型一致(&P)", kDoc),
                Check(kCmdTmOutputSimilar, "翻訳メモリ 類似文一致(&S)", kDoc),
                Check(kCmdTmOutputMachine, "機械翻訳(&M)", kDoc),
            }),
        Sep(kDoc),
        Cmd(kCmdTmImport, "インポート(&I)...", kAll),
        Cmd(kCmdTmExport, "エクスポート(&X)...", kAll),
        Cmd(kCmdTmPreference, "翻訳メモリの設定(&P)...", kAll),
    };
}

// Bar lists this menu under kDoc as well. To offer one of these commands in another window, both
// scopes must be widened.
std::vector<Entry> DictionaryMenu() {
    return {
        Cmd(kCmdDictLookup, "辞書参照(&L)", kDoc),
        Cmd(kCmdDictRegister, "辞書登録(&R)...", kDoc),
        Cmd(kCmdDictAutoSelect, "専門語辞書自動選択(&A)...", kDoc),
        Sep(kDoc),
        Cmd(kCmdDictBulkRegister, "辞書一括登録(&B)...", kDoc),
        Cmd(kCmdDictConvert, "英⇔日変換(&C)...", kDoc),
        Cmd(kCmdDictSourceOutput, "辞書ソース出力(&O)...", kDoc),
        Cmd(kCmdDictBrowser, "ユーザー辞書ブラウザ(&U)...", kDoc),
    };
}

// The separator is kDoc, so without a document the two script commands and the two settings form
// one unbroken group of four.
std::vector<Entry> ToolsMenu() {
    return {
        Cmd(kCmdToolEnglishCheck, "英文チェック(&E)", kDoc),
        Cmd(kCmdToolAnalyze, "構文解析(&Y)", kDoc),
        Cmd(kCmdToolUnknownWordList, "未知語リスト(&U)", kDoc),
        Cmd(kCmdToolOccurrenceList, "出現語リスト(&W)", kDoc),
        Cmd(kCmdTermExtract, "用語抽出(&T)...", kDoc),
        Cmd(kCmdToolScript, "スクリプト(&C)...", kAll),
        Cmd(kCmdToolScriptEnd, "スクリプトの中止(&S)", kAll),
        Sep(kDoc),
        Cmd(kCmdEnvironmentSettings, "環境設定(&O)...", kAll),
        Cmd(kCmdCustomizeKeys, "アクセラレータキー(&A)...", kAll),
    };
}

// The same in all windows. The general new-window command stands here, while the File menu has the
// two that name a direction.
std::vector<Entry> WindowMenu() {
    return {
        Cmd(kCmdFileNew, "新しいウィンドウ(&W)", kAll),
        Sep(kAll),
        Cmd(kCmdWindowNext, "次のウィンドウ(&N)", kAll),
        Cmd(kCmdWindowPrevious, "前のウィンドウ(&P)", kAll),
        Cmd(kCmdWindowCloseAll, "すべて閉じる(&A)", kAll),
    };
}

std::vector<Entry> HelpMenu() {
    return {
        Cmd(kCmdHelpContents, "目次(&C)", kAll),
        Cmd(kCmdHelpIndex, "キーワード(&I)", kAll),
        Cmd(kCmdHelpSearch, "検索(&S)", kAll),
        Sep(kAll),
        Cmd(kCmdCheckUpdates, "アップデートの確認(&U)", kAll),
        Cmd(kCmdSupportPage, "製品サポートページ(&W)", kAll),
        Sep(kAll),
        Cmd(kCmdAppAbout, "バージョン情報(&A)", kAll),
    };
}

// Eleven menus for a document; the main and web windows get nine, without the two scoped kDoc. The
// letters after & differ across all eleven, and a new menu needs one not yet taken.
std::vector<Entry> Bar() {
    return {
        Sub("ファイル(&F)", kAll, FileMenu()),     Sub("編集(&E)", kAll, EditMenu()),
        Sub("表示(&V)", kAll, ViewMenu()),

        Sub("翻訳(&T)", kAll, TranslateMenu()),    Sub("訳語(&Y)", kDoc, EquivMenu()),
        Sub("翻訳メモリ(&M)", kAll, MemoryMenu()), Sub("辞書(&D)", kDoc, DictionaryMenu()),
        Sub("ツール(&O)", kAll, ToolsMenu()),      Sub("Web(&B)", kAll, WebMenu()),
        Sub("ウィンドウ(&W)", kAll, WindowMenu()), Sub("ヘルプ(&H)", kAll, HelpMenu()),
    };
}

// The entries of one window, without doubled, leading or trailing
// separators.
std::vector<DeditMenuItem> Select(const std::vector<Entry>& entries, unsigned window,
                                  bool sharing) {
    std::vector<DeditMenuItem> items;
    for (const Entry& entry : entries) {
        // For a web window (8), an entry scoped kDoc (6) gives 6 & 8 = 0 and is skipped. One that
        // carries kSharing must pass the window test and also find sharing available.
        if ((entry.scope & window) == 0 || ((entry.scope & kSharing) != 0 && !sharing)) {
            continue;
        }
        if (entry.label == nullptr) {
            // A separator is kept only after a real item, which rules out leading and doubled
            // ones. Both id and label are compared, because a submenu has id 0 too. This relies on
            // a default DeditMenuItem having id 0 and an empty label.
            if (!items.empty() && !(items.back().id == 0 && items.back().label.empty())) {
                items.push_back(DeditMenuItem{});
            }
            continue;
        }
        DeditMenuItem item;
        item.id = entry.id;
        item.label = plat::Sjis(entry.label);
        item.kind = entry.kind;
        // Each level tidies its own separators. A submenu left without children is still kept,
        // which the entries made by Filled depend on.
        item.children = Select(entry.children, window, sharing);
        items.push_back(std::move(item));
    }
    // Removing one is enough, since the loop never puts two separators next to each other.
    if (!items.empty() && items.back().id == 0 && items.back().label.empty()) {
        items.pop_back();
    }
    return items;
}

// A number outside these four gives 0, which no scope matches.
unsigned WindowOf(int menu) {
    switch (menu) {
        case kAccelMenuMain:
            return kMain;
        case kAccelMenuEJ:
            return kEJ;
        case kAccelMenuJE:
            return kJE;
        case kQuorinMenuWeb:
            return kWeb;
        default:
            return 0;
    }
}

}  // namespace

std::vector<DeditMenuItem> QuorinMenuBar(int menu, bool sharingAvailable) {
    const unsigned window = WindowOf(menu);
    // Select would return an empty list for window 0 anyway, as every scope test fails; the check
    // spares building the table.
    return window == 0 ? std::vector<DeditMenuItem>{} : Select(Bar(), window, sharingAvailable);
}

// Select does not ask this, so both commands still appear in a document's translation menu; it is
// for the caller to act on the answer.
bool IsQuorinCommandUnavailable(int commandId) {
    static constexpr int kUnavailable[] = {
        kCmdStartAnnotation,
        kCmdStartVerify,
    };
    return std::find(std::begin(kUnavailable), std::end(kUnavailable), commandId) !=
           std::end(kUnavailable);
}

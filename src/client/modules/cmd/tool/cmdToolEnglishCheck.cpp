// The English check (36095) and the select (36102) and replace (36103)
// commands the checker sends to the view while it runs.
#include <algorithm>
#include <string>
#include <vector>

#include "client/modules/cmd/tool/cmdTool.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/gramcheck/gcBinding.h"
#include "client/modules/gramcheck/gcWindows.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinEditApi.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

// The view side of a running check: the checker's commands reach this
// command object directly, so a refused replacement is known at once.
class CcmdToolCheckTarget : public IgcCheckTarget {
  public:
    explicit CcmdToolCheckTarget(CcmdTool& tool) : tool_(tool) {}
    bool OnCheckCommand(int commandId) override { return tool_.Execute(commandId) == kCmdDone; }

  private:
    CcmdTool& tool_;
};

bool HasDoubleByte(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return plat::IsSjisLeadByte(static_cast<unsigned char>(c)); });
}

}  // namespace

nstore::Side CcmdTool::EnglishSide(CeditNEditBase& edit, int* caretSentence) const {
    const nstore::Position caret = edit.Caret();
    if (caretSentence != nullptr) {
        *caretSentence = caret.sentence;
    }
    const int kind = GetTranKind();
    return kind == 0 ? nstore::Side::kSource : kind == 1 ? nstore::Side::kTarget : caret.side;
}

int CcmdTool::execToolEnglishCheck() {
    CeditNEditBase* editor = pane();
    CdataNBase* store = editor != nullptr ? editor->GetStore() : nullptr;
    CmsgApi& messages = Msg();
    CdataDocParam* param = GetFrameDocParam(GetFrame());
    if (store == nullptr || param == nullptr || !IsGcStarted()) {
        return kCmdFailed;
    }
    PinFrame();
    DgcCheckValues& values = GcCheckValues();
    values.stop = false;
    const nstore::ListMode mode = editor->GetSentMode();
    const int last =
        mode == nstore::ListMode::kSentences ? store->GetSentCount() : store->GetElementCount();
    int first = 0;
    const nstore::Side side = EnglishSide(*editor, &first);
    const int spellCheck = param->Spell().SpellCheck;
    CcmdToolCheckTarget target(*this);
    bool askedAboutKanji = false;
    values.afterClause = false;
    for (int sentence = std::max(first, 1); sentence <= last && !values.stop; ++sentence) {
        values.sentence = sentence;
        // Sized in bytes: the visible text never holds more than the side's text.
        const int capacity = std::max(store->GetTextLength(sentence, side, mode), 0) + 1;
        std::vector<char> buffer(static_cast<size_t>(capacity), '\0');
        const int length = store->GetVisibleText(sentence, side, buffer.data(), capacity, mode);
        if (length <= 0) {
            continue;
        }
        const std::string text(buffer.data(), static_cast<size_t>(length));
        // The document's sentences end at a colon or semicolon too; the
        // words after one go on the same sentence for the check.
        const size_t lastMark = text.find_last_not_of(" \t\r\n");
        const bool endsClause =
            lastMark != std::string::npos && (text[lastMark] == ':' || text[lastMark] == ';');
        if (HasDoubleByte(text)) {
            values.afterClause = false;
            if (askedAboutKanji) {
                continue;
            }
            askedAboutKanji = true;
            editor->SetSelection(nstore::Position{sentence, 0, 0, side},
                                 nstore::Position{sentence, length, 0, side}, 2);
            messages.Display(kMsgStyleConfirm,
                             plat::Sjis("漢字などの文字が含まれている文は無視されます。\n"
                                        "チェックを継続しますか？"));
            if (messages.GetResultCode() == kMsgAnswerNo) {
                values.stop = true;
            }
            continue;
        }
        DuckCheckGc(target, nullptr, kCmdToolCheckSelect, kCmdToolCheckReplace, text.c_str(),
                    length, 0, length, spellCheck);
        values.afterClause = endsClause;
    }
    editor->ClearSelection(1);
    if (values.stop) {
        messages.Display(kMsgStyleCaution,
                         plat::Sjis("チェックはユーザーによって中断されました。"));
    } else {
        messages.Display(kMsgStyleWarning, plat::Sjis("チェックは正常に終了しました。"));
    }
    return kCmdDone;
}

int CcmdTool::execToolCheckSelect() {
    CeditNEditBase* editor = pane();
    if (editor == nullptr) {
        return kCmdFailed;
    }
    const DgcCheckValues& values = GcCheckValues();
    if (values.spanStart == values.spanEnd) {
        editor->ClearSelection(1);
        return kCmdDone;
    }
    const nstore::Side side = EnglishSide(*editor);
    editor->SetSelection(nstore::Position{values.sentence, values.spanStart, 0, side},
                         nstore::Position{values.sentence, values.spanEnd, 0, side}, 2);
    return kCmdDone;
}

int CcmdTool::execToolCheckReplace() {
    CeditNEditBase* editor = pane();
    CdataNBase* store = editor != nullptr ? editor->GetStore() : nullptr;
    CmsgApi& messages = Msg();
    if (store == nullptr) {
        return kCmdFailed;
    }
    const DgcCheckValues& values = GcCheckValues();
    const nstore::Side side = EnglishSide(*editor);
    const nstore::ListMode mode = editor->GetSentMode();
    if (store->GetPhraseClass(values.sentence, side, mode) != 0) {
        messages.Display(kMsgStyleConfirm,
                         plat::Sjis("この文には範囲指定 (フレーズ) があります。置換すると"
                                    "範囲指定が変わることがあります。\n置換しますか？"));
        if (messages.GetResultCode() == kMsgAnswerNo) {
            return kCmdFailed;
        }
    }
    const short result =
        store->ReplaceChars({.sentence = values.sentence, .offset = values.spanStart, .side = side},
                            values.spanEnd - values.spanStart, values.replacement.c_str(),
                            static_cast<int>(values.replacement.size()), mode, 1);
    if (result != 0) {
        messages.Display(kMsgStyleCaution,
                         plat::Sjis("チェック結果でこの文を置換できませんでした。"));
        return kCmdFailed;
    }
    return kCmdDone;
}

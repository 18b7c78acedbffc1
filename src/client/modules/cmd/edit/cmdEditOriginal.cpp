// The sentence as read (36051): the sentence memo shown cleaned, and on OK
// the memo itself put back as the source, after asking when phrases or an
// engine result would be lost.
#include <cctype>

#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/cmd/edit/cmdEditReadText.h"
#include "client/modules/cmd/edit/cmdEditWindowApi.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "components/msgdesk/msgApi.h"
#include "platform/sjisChar.h"

// Drops leading white space and reduces each later run to its first character, so "  a \t b "
// becomes "a b " with one space left at the end. Other bytes from 0x80 up, such as a lead byte cut
// off at the end, are left out.
std::string CleanReadText(std::string_view memo) {
    std::string out;
    bool afterText = false;
    for (size_t i = 0; i < memo.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(memo[i]);
        // The pair is taken whole because the second byte of a Shift_JIS character can lie in the
        // ASCII range.
        if (plat::IsSjisLeadByte(c) && i + 1 < memo.size()) {
            out.append(memo.substr(i, 2));
            ++i;
            afterText = true;
        } else if (c < 0x80 && std::isspace(c) != 0) {
            if (afterText) {
                out.push_back(static_cast<char>(c));
            }
            afterText = false;
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            afterText = true;
        }
    }
    return out;
}

int CcmdEdit::execEditOriginal() {
    CeditNEditBase* pane = GetPane();
    CcmdEditWindowApi* window = Services().editWindow;
    if (pane == nullptr || window == nullptr) {
        return kCmdFailed;
    }
    pane->ClearSelection(1);
    CdataNBase* store = pane->GetStore();
    const nstore::ListMode mode = pane->GetSentMode();
    const int s = pane->GetCaretSentence();
    const char* memo = store->GetMemo(s, mode);
    // Without a memo there is nothing to show, and the command ends as done; the selection has
    // already been cleared by then.
    if (memo == nullptr || *memo == '\0') {
        return kCmdDone;
    }
    const std::string original(memo);
    if (!window->ShowOriginalDialog(GetView(), CleanReadText(original))) {
        return kCmdDone;
    }
    CmsgApi& msg = Msg();
    // Only an explicit No stops the command.
    const auto refused = [&](unsigned question) {
        msg.Display(kMsgStyleConfirm, question);
        return msg.GetResultCode() == kMsgAnswerNo;
    };
    // Each question is asked only if there is something to lose, so the user may see none, one or
    // both. Nothing has been written yet, and a No leaves the sentence as it was.
    if (store->GetPhraseClass(s, nstore::Side::kSource, mode) > 0 && refused(40282)) {
        return kCmdDone;
    }
    // Offset 0 is a valid place for a result; only a negative one means there is none.
    if (store->GetBlobOffset(s, mode) >= 0 && refused(40284)) {
        return kCmdDone;
    }
    if (store->SetText(s, nstore::Side::kSource, original.c_str(), mode, 1, 1) != 0) {
        return kCmdFailed;
    }
    pane->RedrawRows(1, 1, -1, nreason::kAll);
    pane->ClearHighlightSent(1);
    msg.Display(kMsgStyleStatus, 40283);
    return kCmdDone;
}

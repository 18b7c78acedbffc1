#include "client/doc/quorinLeftoverQuestion.h"

#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"

namespace {

// A leftover is work the program ended on without saving: it crashed, or
// was ended from outside and kept the changes.
constexpr std::string_view kRecoverQuestion =
    "前回 Tolvane が終了したとき保存されていなかった次の文書の変更が、"
    "バックアップファイルに残っています。\r\n文書: %s\r\nバックアップ: %s\r\n復元しますか？\r\n"
    "（「いいえ」のときは、このファイルを次の名前で残し、次回からは尋ねません。\r\n%s\r\n"
    "「キャンセル」のときは、次回の起動時にもう一度尋ねます。）";
constexpr std::string_view kSetAsideFailed =
    "バックアップファイルの名前を変えられませんでした。次回も復元するか尋ねます。\r\n%s";

}  // namespace

EquorinLeftoverAnswer AskAboutLeftover(CmsgApi& msg, std::string_view document,
                                       const CquorinBackupFile::Leftover& leftover,
                                       std::string_view extension) {
    // Each step acts on the folder the leftover was found in, held since.
    const std::string setAside = CquorinBackupFile::SetAsideName(leftover, extension);
    msg.Display(kMsgStyleAskOrCancel, plat::Sjis(kRecoverQuestion), document, leftover.path,
                setAside);
    const int answer = msg.GetResultCode();
    if (answer == kMsgAnswerYes) {
        return EquorinLeftoverAnswer::kRecover;
    }
    // Cancelled (Escape too), every backup stays as it is.
    if (answer == kMsgAnswerCancel) {
        return EquorinLeftoverAnswer::kCancelled;
    }
    // Declined by the user, the work is kept out of the way; a No given
    // with nobody watching leaves the backup to be offered again.
    if (!msg.IsConfirmAutomatic() && CquorinBackupFile::SetAside(leftover, setAside) != 0) {
        msg.Display(kMsgStyleFailure, plat::Sjis(kSetAsideFailed), leftover.path);
    }
    return EquorinLeftoverAnswer::kDeclined;
}

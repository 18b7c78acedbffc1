/*
 * Words an engine result code for the user, choosing the sentence by whether the code lies in the
 * server range.
 */
#include "components/msgdesk/msgEngineCode.h"

#include <array>

#include "components/msgdesk/msgFormatter.h"
#include "platform/codePage.h"

std::string CmsgEngineCode::Text(long code) {
    const std::array<CmsgArg, 1> args{CmsgArg(code)};
    return CmsgFormatter::Format(
        plat::Sjis(IsServerError(code)
                       ? "翻訳エンジンのサーバーでエラーが発生しました。(エラーコード %d)"
                       : "翻訳エンジンが処理できませんでした。(エラーコード %d)"),
        args);
}

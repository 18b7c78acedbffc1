/*
 * Turns a converter code into a message for the user. KnownReason maps the code to a fixed UTF-8
 * sentence or null, and both public functions rely on that null: one to choose the general
 * sentence, the other to decide whether the converter's own text is worth adding.
 */
#include "client/modules/data/io/dataConversionReason.h"

#include "client/modules/data/io/dataReadFailureText.h"
#include "components/docbridge/docbridge.h"
#include "platform/codePage.h"

namespace {

// The program's words for a code it knows (UTF-8), null for any other.
const char* KnownReason(int code) {
    switch (code) {
        case DOCB_ERROR_ARGUMENT:
            return "文書ファイルを読み込めません。";
        case DOCB_ERROR_FORMAT:
            return "この種類の文書はテキストに変換できません。";
        case DOCB_ERROR_CONVERT:
            return "文書が壊れているため、テキストに変換できません。";
        case DOCB_ERROR_TIMEOUT:
            return "文書の変換が制限時間を超えたため、中止しました。";
        case DOCB_ERROR_PROCESS:
            return "文書の変換プログラムを実行できません。";
        case DOCB_ERROR_WRITE:
            return "変換したテキストを作業フォルダに書き込めません。";
        case DOCB_ERROR_STOPPED:
            return "プログラムを終了するため、文書の変換を中止しました。";
        case DOCB_ERROR_CANCELLED:
            return "文書の変換を中止しました。";
        case DOCB_ERROR_TOO_LARGE:
            return "文書が大きすぎるため、テキストに変換できません。";
        case DOCB_ERROR_NESTED:
            return "文書の構造が深すぎるため、テキストに変換できません。";
        default:
            return nullptr;
    }
}

}  // namespace

std::string DocumentConversionReason(int code) {
    const char* known = KnownReason(code);
    return plat::Sjis(known != nullptr ? known : "文書をテキストに変換できません。");
}

std::string DocumentConversionRefusal(int code, std::string_view converterText, int sourceError) {
    std::string text = DocumentConversionReason(code);
    // The reason the file could not be opened takes precedence: with a nonzero sourceError the
    // converter's text is left out even for an unknown code. At most one extra line therefore
    // follows the first sentence.
    if (sourceError != 0) {
        text += '\n';
        text += ReadFailureText(sourceError);
    } else if (KnownReason(code) == nullptr && !converterText.empty()) {
        text += '\n';
        text += converterText;
    }
    return text;
}

#include "client/modules/data/io/dataConversionReason.h"

#include "components/docbridge/docbridge.h"
#include "platform/codePage.h"

std::string DocumentConversionReason(int code) {
    switch (code) {
        case DOCB_ERROR_ARGUMENT:
            return plat::Sjis("文書ファイルを読み込めません。");
        case DOCB_ERROR_FORMAT:
            return plat::Sjis("この種類の文書はテキストに変換できません。");
        case DOCB_ERROR_CONVERT:
            return plat::Sjis("文書が壊れているため、テキストに変換できません。");
        case DOCB_ERROR_TIMEOUT:
            return plat::Sjis("文書の変換が制限時間を超えたため、中止しました。");
        case DOCB_ERROR_PROCESS:
            return plat::Sjis("文書の変換プログラムを実行できません。");
        case DOCB_ERROR_WRITE:
            return plat::Sjis("変換したテキストを作業フォルダに書き込めません。");
        case DOCB_ERROR_STOPPED:
            return plat::Sjis("プログラムを終了するため、文書の変換を中止しました。");
        case DOCB_ERROR_CANCELLED:
            return plat::Sjis("文書の変換を中止しました。");
        case DOCB_ERROR_TOO_LARGE:
            return plat::Sjis("文書が大きすぎるため、テキストに変換できません。");
        case DOCB_ERROR_NESTED:
            return plat::Sjis("文書の構造が深すぎるため、テキストに変換できません。");
        default:
            return plat::Sjis("文書をテキストに変換できません。");
    }
}

/*
 * Supplies the message texts in Shift-JIS and joins them with names and line numbers. Each text is
 * converted on the first call of its function and handed out by reference afterwards.
 */
#include "lib/sgml/sgmlMessages.h"

#include "platform/codePage.h"

namespace sgmlmsg {

// A static inside each function delays the conversion to first use, so it does not depend on the
// order in which globals are initialized.
#define SGML_TEXT(fn, literal)                               \
    const std::string& fn() {                                \
        static const std::string text = plat::Sjis(literal); \
        return text;                                         \
    }

// A text ending in "(" is only the start of a message: Named or the caller adds the name and the
// closing parenthesis.
SGML_TEXT(DocumentName, "文書ファイル")
SGML_TEXT(JisEncoded, "入力ファイルはJISコードでエンコードされています。")
SGML_TEXT(EntityDepth, "実体参照解析スタックオーバーフロー")
SGML_TEXT(EntityBudget, "実体の展開が上限を超えました")
SGML_TEXT(FileOpenWarning, "ファイルオープンエラー(")
SGML_TEXT(ContextOverflow, "字句解析条件用スタックオーバーフロー")
SGML_TEXT(ContextUnderflow, "字句解析条件用スタックアンダーフロー")
SGML_TEXT(MarkedSectionDepth, "マーク区間の入れ子が深すぎます")
SGML_TEXT(DoctypeTooLong, "文書型名が長すぎます")
SGML_TEXT(UndefinedTag, "DTDで未定義のタグ(")
SGML_TEXT(StartTagStructure, "開始タグの構造(")
SGML_TEXT(EndTagStructure, "終了タグの構造(")
SGML_TEXT(DataOutside, "開始/終了タグで囲まれていないデータです (")
SGML_TEXT(TextNotAllowed, "ここでは文字データは使えません (")
SGML_TEXT(ByteSuffix, " バイト目)")
SGML_TEXT(NestingTooDeep, "要素の入れ子が深すぎます(")
SGML_TEXT(SyntaxErrorsFound, "構文解析時にエラーが発生しました!")
SGML_TEXT(StructureMismatch, "文書構造に不整合があります。")
SGML_TEXT(WarningCaption, "警告")
SGML_TEXT(UnclosedComment, "コメントが閉じられていません")
SGML_TEXT(UnclosedSection, "マーク区間が閉じられていません")
SGML_TEXT(MissingContent, "必要な内容がありません(")
SGML_TEXT(UnclosedElement, "終了タグがありません(")
SGML_TEXT(NoDocumentElement, "文書要素がありません!")
SGML_TEXT(LineSuffix, "行目): ")

#undef SGML_TEXT

std::string Named(const std::string& prefix, const std::string& name) {
    return prefix + name + ")!\r\n";
}

std::string AtLine(std::string_view file, long line) {
    return std::string(file) + "(" + std::to_string(line) + LineSuffix();
}

}  // namespace sgmlmsg

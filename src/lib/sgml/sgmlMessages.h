// Program texts of the parser's messages (Shift-JIS), converted once.
#pragma once

#include <string>
#include <string_view>

namespace sgmlmsg {

const std::string& DocumentName();        // 文書ファイル
const std::string& JisEncoded();          // 入力ファイルはJISコードで…
const std::string& EntityDepth();         // 実体参照解析スタックオーバーフロー
const std::string& EntityBudget();        // 実体の展開が上限を超えました
const std::string& FileOpenWarning();     // ファイルオープンエラー(
const std::string& ContextOverflow();     // 字句解析条件用スタックオーバーフロー
const std::string& ContextUnderflow();    // 字句解析条件用スタックアンダーフロー
const std::string& MarkedSectionDepth();  // マーク区間の入れ子が深すぎます
const std::string& DoctypeTooLong();      // 文書型名が長すぎます
const std::string& UndefinedTag();        // DTDで未定義のタグ(
const std::string& StartTagStructure();   // 開始タグの構造(
const std::string& EndTagStructure();     // 終了タグの構造(
const std::string& DataOutside();  // 開始/終了タグで囲まれていないデータです (
const std::string& TextNotAllowed();     // ここでは文字データは使えません (
const std::string& ByteSuffix();         //  バイト目)
const std::string& NestingTooDeep();     // 要素の入れ子が深すぎます(
const std::string& SyntaxErrorsFound();  // 構文解析時にエラーが発生しました!
const std::string& StructureMismatch();  // 文書構造に不整合があります。
const std::string& WarningCaption();     // 警告
const std::string& UnclosedComment();    // コメントが閉じられていません
const std::string& UnclosedSection();    // マーク区間が閉じられていません
const std::string& MissingContent();     // 必要な内容がありません(
const std::string& UnclosedElement();    // 終了タグがありません(
const std::string& NoDocumentElement();  // 文書要素がありません!

// "<prefix><name>)!\r\n": the common shape of the named structure messages.
std::string Named(const std::string& prefix, const std::string& name);
// "<file>(<line>行目): ": where a message points.
std::string AtLine(std::string_view file, long line);

}  // namespace sgmlmsg

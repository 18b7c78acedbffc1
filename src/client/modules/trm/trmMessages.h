// Message texts of the translation-memory binding.
#pragma once

inline constexpr int kTrmAnswerYes = 6;

inline constexpr const char* kTrmUntitled = "無題";
inline constexpr const char* kTrmMsgPreparing =
    "翻訳メモリを使用するために準備中です。しばらくお待ちください...";
inline constexpr const char* kTrmMsgReady = "翻訳メモリの使用が可能になりました。";
// The first %s takes the memory's name and the second its location; the arguments must keep that
// order.
inline constexpr const char* kTrmMsgSharedMissing =
    "以下の共有翻訳メモリが見つからないため処理が中断されました。\n\n【名称】 %s\n【場所】 "
    "%s\n\n共有情報を破棄しますか？";
inline constexpr const char* kTrmMsgOpenLockFailed =
    "共有翻訳メモリの書き込みをブロックする際にエラーが発生しました。";
// The text for the answer kLibraryFailed, chosen by TrmSearchFailureMessage. It is UTF-8 and
// becomes Shift-JIS just before it is displayed.
inline constexpr const char* kTrmMsgSearchFailed =
    "翻訳メモリを検索できませんでした。メモリファイルを読む途中で翻訳メモリの処理が失敗しました"
    "（メモリ不足か、ファイルの破損）。\n\n他のアプリケーションを終了してから、もう一度検索して"
    "ください。続けて失敗する場合は、翻訳メモリファイルをバックアップから戻すか、翻訳メモリを"
    "エクスポートして新しい翻訳メモリにインポートしてください。";

// Detection of a text file's encoding with a temporary Shift-JIS copy, and
// conversion of a file between Shift-JIS and another code page.
#include <algorithm>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/io/dataMLang.h"
#include "client/modules/data/io/dataTextSource.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/charChanges.h"
#include "platform/codePage.h"
#include "platform/codePageConverter.h"

namespace {

constexpr int kChunkSize = 8192;
constexpr unsigned kProgressMessage = 40020;

// The caution for a conversion into the program's text that did not keep
// every character: the characters written as "?" and those written as
// another character, each with the lines it stands on.
std::string CautionText(size_t lost, const plat::CharChanges& changes) {
    std::string text;
    if (lost > 0) {
        text += plat::Sjis(
            "エンコード処理中に一部変換できない文字がありました。(？マークが該当箇所です)\n");
    }
    if (changes.Changed() > 0) {
        text += plat::Sjis(
            "エンコード処理中に一部の文字を別の文字に置き換えました。"
            "保存しても元の文字には戻りません。\n");
    }
    for (const plat::CharChanges::Kind& kind : changes.Kinds()) {
        text += plat::CharChanges::Describe(kind.original) + plat::Sjis(" → ");
        if (kind.code > 0xFF) {
            text += static_cast<char>(kind.code >> 8);
        }
        text += static_cast<char>(kind.code & 0xFF);
        text += " (" + std::to_string(kind.count) + plat::Sjis(" 個: ");
        for (size_t i = 0; i < kind.lines.size(); ++i) {
            text += (i == 0 ? "" : ", ") + std::to_string(kind.lines[i]);
        }
        if (kind.lines.size() == plat::CharChanges::kMaxLines || kind.unplaced > 0) {
            text += plat::Sjis(" ほか");
        }
        text += plat::Sjis(" 行目)\n");
    }
    if (changes.Unlisted() > 0) {
        text += plat::Sjis("ほか ") + std::to_string(changes.Unlisted()) + plat::Sjis(" 文字\n");
    }
    return text;
}

}  // namespace

int CdataAppParam::convertToSjisCopy(std::string_view path, int codePage, const std::string& copy,
                                     size_t& lost, plat::CharChanges& changes) {
    CdataMLang lang;
    if (lang.Init(path, kChunkSize) == 0) {
        return 0;
    }
    int result = 0;
    const char* output = copy.c_str();
    do {
        result = lang.ConvertToSjis(output, codePage);
        output = nullptr;
    } while (result == 1 && !lang.IsEndOfInput());
    lang.CloseFiles();
    lost = lang.GetLostCount();
    changes = lang.GetChanges();
    return lang.GetErrorCode() == CdataMLang::kErrorNone ? 1 : 0;
}

std::string CdataAppParam::DetectEncoding(std::string_view path, int& codePage) {
    return detectEncoding(path, codePage, true);
}

std::string CdataAppParam::detectEncoding(std::string_view path, int& codePage, bool report) {
    std::string folder;
    std::string title;
    std::string extension;
    SplitFileTitle(path, folder, title, extension);
    codePage = 0;
    CdataMLang lang;
    if (lang.Init(path, kTextSampleSize) == 0) {
        if (lang.GetErrorCode() == CdataMLang::kErrorCreate) {
            msgApi().Display(kMsgStyleFailure, plat::Sjis("エンコード判定処理に失敗しました。"));
        } else {
            // An unreadable file is reported by the caller that opens it.
            CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
            CtraceApi::TraceFile("encoding detection cannot read %s (error %d)", path,
                                 lang.GetErrorDetail());
        }
        return "";
    }
    codePage = lang.GetCodePage();
    const int source = TextSourceCodePage(path, codePage);
    if (source == 0) {
        return "";
    }
    std::string copy = MakeUniqueFileName(workFolder(), title, extension);
    size_t lost = 0;
    plat::CharChanges changes;
    if (convertToSjisCopy(path, source, copy, lost, changes) == 0) {
        RemoveFile(copy);
        return "";
    }
    if ((lost > 0 || !changes.Empty()) && report) {
        m_strLastError = CautionText(lost, changes);
        msgApi().Display(kMsgStyleCaution, m_strLastError);
    }
    return copy;
}

void CdataAppParam::SetEightBitForChosenPage(int direction, int codePage) {
    if (direction == 0) {
        m_file.eightBitConv = codePage == plat::kCodePageAscii ? 1 : 0;
    }
}

int CdataAppParam::ConvertEncoding(std::string_view source, std::string_view target, int codePage,
                                   bool toSjis) {
    CdataMLang lang;
    if (lang.Init(source, kChunkSize) == 0) {
        if (lang.GetErrorCode() == CdataMLang::kErrorCreate) {
            m_strLastError =
                plat::Sjis("エンコード処理エラー(変換モジュールの初期化に失敗しました)\n");
        } else {
            m_strLastError =
                plat::Sjis("エンコード処理エラー(関連するファイルに例外が発生しました errcode=") +
                std::to_string(lang.GetErrorDetail()) + ")\n";
        }
        return -1;
    }
    const int detected = lang.GetCodePage();
    // Without a choice the file is read as what it is; a chosen page
    // converts unless the file is plainly ISO-2022-JP.
    const int used = codePage == 0 ? TextSourceCodePage(source, detected)
                                   : (detected == plat::kCodePageJis ? detected : codePage);
    if (used == 0 || (codePage != 0 && !TextCodePageNeedsConversion(used))) {
        return 0;
    }
    std::string targetPath(target);
    const char* output = targetPath.c_str();
    int result = 0;
    do {
        msgApi().Display(kMsgStyleStatus, kProgressMessage,
                         static_cast<unsigned>(lang.GetBytesConsumed()),
                         static_cast<unsigned>(lang.GetFileLength()));
        result = toSjis ? lang.ConvertToSjis(output, used) : lang.ConvertFromSjis(output, used);
        output = nullptr;
    } while (result == 1 && !lang.IsEndOfInput());
    lang.CloseFiles();
    switch (lang.GetErrorCode()) {
        case CdataMLang::kErrorNone:
            break;
        case CdataMLang::kErrorCreate:
        case CdataMLang::kErrorNoObject:
            m_strLastError =
                plat::Sjis("エンコード処理エラー(変換モジュールの生成に失敗しました)\n");
            return -1;
        case CdataMLang::kErrorFile:
            m_strLastError =
                plat::Sjis("エンコード処理エラー(関連するファイルに例外が発生しました errcode=") +
                std::to_string(lang.GetErrorDetail()) + ")\n";
            return -1;
        case CdataMLang::kErrorCodePage:
            m_strLastError = plat::Sjis("エンコード処理エラー(変換できませんでした)\n");
            return -1;
        default:
            return -1;
    }
    if (lang.GetConvertNote() == CdataMLang::kNoteLost || !lang.GetChanges().Empty()) {
        m_strLastError = CautionText(lang.GetLostCount(), lang.GetChanges());
        return -2;
    }
    return lang.GetConvertNote() != 0 ? -2 : 1;
}

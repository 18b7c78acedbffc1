// Detection of a text file's encoding with a temporary Shift-JIS copy, and
// conversion of a file between Shift-JIS and another code page.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <stop_token>
#include <string>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataConversionStop.h"
#include "client/modules/data/io/dataChangesCaution.h"
#include "client/modules/data/io/dataConversionReason.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/io/dataMLang.h"
#include "client/modules/data/io/dataTextSource.h"
#include "components/docbridge/docbridge.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/charChanges.h"
#include "platform/codePage.h"
#include "platform/codePageConverter.h"
#include "platform/groupedDigits.h"
#include "platform/heldFolder.h"
#include "platform/pathUtil.h"
#include "platform/progressChannel.h"
#include "platform/progressRun.h"

namespace {

constexpr int kChunkSize = 8192;
constexpr unsigned kProgressMessage = 40020;

// A text into the program's own is a received document: it may bring what
// a converted one may. Every conversion leaves room for the program's saves.
plat::HeldFolder::CopyBounds ConversionBounds(bool toSjis) {
    return {toSjis ? uint64_t{DOCB_MAX_TEXT} : UINT64_MAX, plat::kKeepFreeBytes};
}

// The catalogue's progress text (two %s) with the bytes done and in all, as
// the program shows a count of bytes: a file may hold more than 32 bits
// count.
std::string ProgressNote(std::string text, uint64_t done, uint64_t total) {
    for (const uint64_t count : {done, total}) {
        if (const size_t at = text.find("%s"); at != std::string::npos) {
            text.replace(at, 2, plat::GroupedDigits(count));
        }
    }
    return text;
}

// Runs the conversion begun by Init whole, chunk by chunk, on a worker
// behind the progress window, which shows the catalogue's progress text
// (two %s) filled, and whose 中止 (or the program's end) ends it between
// chunks; the files are closed. 0 when it ran to its end or to a
// failure (lang says which), else the stop's code (IsConversionStopped),
// the target then left as it was.
int ConvertInParts(CdataMLang& lang, const std::string& target, int codePage, bool toSjis,
                   const std::string& progress) {
    lang.SetBounds(ConversionBounds(toSjis));
    const volatile std::sig_atomic_t* ending = DocumentConversionStop();
    plat::ProgressChannel channel;
    int stopped = 0;
    plat::RunWithProgress(
        plat::Sjis("文書の変換中"), ProgressNote(progress, 0, lang.GetFileLength()),
        [&](std::stop_token stop) {
            const char* output = target.c_str();
            int result = 0;
            do {
                if (stop.stop_requested() || (ending != nullptr && *ending != 0)) {
                    stopped = stop.stop_requested() ? kDocbridgeCancelled : kDocbridgeStopped;
                    return;
                }
                channel.Note(ProgressNote(progress, lang.GetBytesConsumed(), lang.GetFileLength()));
                result = toSjis ? lang.ConvertToSjis(output, codePage)
                                : lang.ConvertFromSjis(output, codePage);
                output = nullptr;
            } while (result == 1 && !lang.IsEndOfInput());
        },
        &channel);
    // Short of its end the output is not complete, and is removed.
    lang.CloseFiles();
    return stopped;
}

// Why a conversion was refused, in the program's words, with what to do (the
// caller's box names the file); empty for a failure the caller words itself.
std::string RefusalText(const CdataMLang& lang, std::string_view target) {
    constexpr uint64_t kMegabyte = uint64_t{1} << 20;
    if (lang.GetErrorCode() == CdataMLang::kErrorTooLarge) {
        return plat::Sjis("ファイルが大きすぎるため、文字コードを変換できません。変換できるのは ") +
               std::to_string(DOCB_MAX_TEXT / kMegabyte) +
               plat::Sjis(" MB までです。ファイルを分けてから開いてください。\n");
    }
    if (lang.GetErrorCode() == CdataMLang::kErrorFile && lang.GetRoomNeeded() > 0) {
        std::string folder;
        std::string name;
        SplitPathDirName(target, folder, name);
        return plat::Sjis(
                   "ディスクの空き容量が足りないため、文字コードを変換できません。変換には ") +
               std::to_string((lang.GetRoomNeeded() + kMegabyte - 1) / kMegabyte) +
               plat::Sjis(
                   " MB の空きが必要です。不要なファイルを削除して空きを作ってから、"
                   "やり直してください。\n") +
               folder + "\n";
    }
    return "";
}

}  // namespace

int CdataAppParam::convertToSjisCopy(std::string_view path, int codePage, const std::string& copy,
                                     size_t& lost, plat::CharChanges& changes) {
    CdataMLang lang;
    if (lang.Init(path, kChunkSize) == 0) {
        return 0;
    }
    if (ConvertInParts(lang, copy, codePage, true, msgApi().LoadStringA(kProgressMessage)) != 0) {
        return 0;
    }
    lost = lang.GetLostCount();
    changes = lang.GetChanges();
    if (lang.GetErrorCode() != CdataMLang::kErrorNone) {
        // The open that follows says why, in its own box.
        CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
        CtraceApi::TraceFile("encoding detection cannot convert %s (error %d, %d)", path,
                             lang.GetErrorCode(), lang.GetErrorDetail());
        return 0;
    }
    return 1;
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
        m_strLastError = ChangesCaution(lost, changes);
        m_strConversionCaution = m_strLastError;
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
    msgApi().Display(kMsgStyleStatus, kProgressMessage, plat::GroupedDigits(0),
                     plat::GroupedDigits(lang.GetFileLength()));
    if (const int stopped = ConvertInParts(lang, std::string(target), used, toSjis,
                                           msgApi().LoadStringA(kProgressMessage));
        stopped != 0) {
        m_strLastError = DocumentConversionReason(stopped);
        return stopped;
    }
    if (std::string refusal = RefusalText(lang, target); !refusal.empty()) {
        m_strLastError = std::move(refusal);
        return -1;
    }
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
        m_strLastError = ChangesCaution(lang.GetLostCount(), lang.GetChanges());
        if (toSjis) {
            m_strConversionCaution = m_strLastError;
        }
        return -2;
    }
    return lang.GetConvertNote() != 0 ? -2 : 1;
}

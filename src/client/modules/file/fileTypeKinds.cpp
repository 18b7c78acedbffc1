/*
 * Translates positions in the file dialogs' type lists into kind numbers, and kind numbers into
 * names. KindRow selects the row for a command, direction and edition; FileKindOfFileType reads
 * one entry of it and AllFilesFileType counts on from its length. Position is the only link to the
 * lists shown, so a change in their order must be made in the rows too.
 */
#include "client/modules/file/fileTypeKinds.h"

#include <array>
#include <vector>

#include "client/seams/quorinCommandIds.h"
#include "platform/codePage.h"

namespace {

// Element n - 1 of a row is the kind of filter index n. The rows are static, so the returned
// reference stays valid. Direction matters only to the Cortexa open list, and a command without a
// list gets an empty row.
const std::vector<int>& KindRow(int commandId, int direction, bool cortexa) {
    static const std::vector<int> kOpen = {2, 2, 1, 13, 3, 10, 11, 12, 15};
    static const std::vector<int> kOpenCortexa = {2, 2, 1, 13, 3, 11, 15};
    // Without a direction the Cortexa list offers no TMX entry.
    static const std::vector<int> kOpenCortexaBoth = {2, 2, 1, 13, 3, 11};
    static const std::vector<int> kInsert = {2, 1, 13, 5, 2, 15};
    static const std::vector<int> kSaveAs = {6, 1, 13, 5, 4, 3, 15};
    static const std::vector<int> kNone;
    switch (commandId) {
        case kCmdFileOpen:
            if (!cortexa) {
                return kOpen;
            }
            // With a direction the list has seven entries and index 7 is TMX (15); without one it
            // ends at index 6.
            return direction == 0 || direction == 1 ? kOpenCortexa : kOpenCortexaBoth;
        case kCmdFileInsert:
            return kInsert;
        case kCmdFileSaveAs:
            return kSaveAs;
        default:
            return kNone;
    }
}

}  // namespace

int FileKindOfFileType(int commandId, int filterIndex, int direction, bool cortexa) {
    const std::vector<int>& row = KindRow(commandId, direction, cortexa);
    // An empty row has size 0, so for a command without a list every index ends here.
    if (filterIndex < 1 || filterIndex > static_cast<int>(row.size())) {
        return -1;
    }
    return row[static_cast<size_t>(filterIndex - 1)];
}

int AllFilesFileType(int commandId, int direction, bool cortexa) {
    // The insert row has six typed entries and "all files" is the next one.
    if (commandId == kCmdFileInsert) {
        return 7;
    }
    // After the typed entries come the native entries: one for a direction,
    // three (both, EJ, JE) without one.
    const int typed = static_cast<int>(KindRow(kCmdFileOpen, direction, cortexa).size());
    // The nine entries of kOpen give 9 + 1 + 1 = 11 with a direction and 9 + 1 + 3 = 13 without.
    // For Cortexa it is 7 + 1 + 1 = 9 and 6 + 1 + 3 = 10.
    return typed + 1 + (direction == 0 || direction == 1 ? 1 : 3);
}

std::string FileKindDisplayName(int kind) {
    static constexpr std::array<const char*, 14> kNames = {"対訳テキストファイル",
                                                           "テキストファイル",
                                                           "ＨＴＭＬファイル",
                                                           "原文テキストファイル",
                                                           "訳文テキストファイル",
                                                           "翻訳ファイル",
                                                           "特許翻訳ファイル",
                                                           "ＳＧＭＬファイル",
                                                           "医療翻訳ファイル",
                                                           "ワード文書ファイル",
                                                           "ＰＤＦファイル",
                                                           "リッチテキストファイル",
                                                           "訳文テキストファイル（ＣＳＶ）",
                                                           "ワークファイル"};
    // Tested before the range: 15 lies beyond the 14 names and would otherwise be shown as
    // unknown.
    if (kind == 15) {
        return "";
    }
    if (kind < 1 || kind > static_cast<int>(kNames.size())) {
        return plat::Sjis("不明");
    }
    return plat::Sjis(kNames[static_cast<size_t>(kind - 1)]);
}

/*
 * Derives the state of the dictionary page's buttons from the selected entry, its row and the
 * facts DictRowFacts collects. Only DictRowFacts asks the disk and the shared-file service; the
 * two evaluating functions work on their arguments alone and change nothing. Without a selected
 * entry they answer the defaults, with the buttons off.
 */
#include "client/modules/opt/dict/optDictPageButtons.h"

#include "client/modules/data/docParam/dataDocParamDictInfo.h"
#include "client/modules/data/tables/dataStaticTables.h"
#include "client/modules/opt/dict/optDictPageLists.h"
#include "client/modules/opt/dict/optDictSharingState.h"
#include "client/modules/opt/optDictParam.h"
#include "platform/fileSystem.h"

namespace {

bool IsUserDictKind(std::int32_t kind) {
    return kind == kDictKindUserWrite || kind == kDictKindUser;
}

// A shared dictionary that may not be written, or whose network file is
// gone, cannot be renamed or become the write dictionary.
bool SharingRefusesWriting(const DoptDictRowFacts& facts) {
    return facts.sharingImage == kOptDictShareWriteRefused ||
           facts.sharingImage == kOptDictShareNetFileGone;
}

}  // namespace

DoptDictRowFacts DictRowFacts(const CoptDictParam& entry, int direction, CsharedFileMgr* sharing) {
    DoptDictRowFacts facts;
    // The entry's path has no extension, so the one of the direction's user dictionaries is added
    // to reach the file.
    facts.readOnlyFile =
        plat::IsReadOnlyFile(entry.m_strPath + UserDicExtensionTable(direction == 1 ? 1 : 0));
    if (sharing != nullptr) {
        facts.sharingImage = DictSharingImage(*sharing, direction, entry.m_strPath);
    }
    return facts;
}

DoptDictUsedButtons EvaluateUsedButtons(const CoptDictParam* entry, int row, int rowCount,
                                        const DoptDictRowFacts& facts) {
    DoptDictUsedButtons b;
    if (entry == nullptr) {
        return b;
    }
    bool writeToRead = false;
    bool readToWrite = false;
    // Matches RemoveFromUsed, which refuses the basic dictionary.
    b.remove = entry->m_nKind != kDictKindBasic;
    if (IsUserDictKind(entry->m_nKind)) {
        b.rename = true;
        writeToRead = entry->m_nKind == kDictKindUserWrite;
        readToWrite = entry->m_nKind == kDictKindUser;
        b.operation = true;
        b.terminologyEnabled = true;
        b.terminologyAssigns = entry->m_nYougo == 0;
    }
    // The kind has granted the buttons above; from here on the facts only take some away, so these
    // tests must come after it.
    if (facts.readOnlyFile) {
        b.rename = false;
        writeToRead = false;
        readToWrite = false;
    }
    // writeToRead is left alone: a write dictionary whose share refuses writing can still be
    // turned into a read dictionary.
    if (SharingRefusesWriting(facts)) {
        b.rename = false;
        readToWrite = false;
    }
    // Of three rows, row 0 can only go down and row 2 only up; a single row can do neither.
    b.up = row > 0;
    b.down = row + 1 < rowCount;
    b.colour = true;
    b.color = entry->m_color;
    // Taken after the restrictions, so a read dictionary with a read-only file shows the read text
    // on a disabled button.
    b.makesWrite = readToWrite;
    b.writeReadEnabled = readToWrite || writeToRead;
    return b;
}

DoptDictAvailableButtons EvaluateAvailableButtons(const CoptDictParam* entry, int usedCount,
                                                  const DoptDictRowFacts& facts) {
    DoptDictAvailableButtons b;
    if (entry == nullptr) {
        return b;
    }
    const bool userDict = IsUserDictKind(entry->m_nKind);
    // The same limit as in AddToUsed: on with 10 dictionaries in use, off with 11.
    b.add = usedCount < kOptDictMaxUsed;
    b.rename = userDict && !facts.readOnlyFile && !SharingRefusesWriting(facts);
    b.colour = true;
    b.color = entry->m_color;
    b.operation = userDict;
    return b;
}

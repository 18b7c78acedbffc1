// Which buttons of the dictionary page are on for the selected dictionary
// of each list, and what the two switching buttons read.
#pragma once

#include "platform/winTypes.h"

class CoptDictParam;
class CsharedFileMgr;

// What the disk and the shared-file service say of one dictionary.
struct DoptDictRowFacts {
    bool readOnlyFile = false;  // its user-dictionary file exists and is read-only
    int sharingImage = -1;      // kOptDictShare..., kOptDictShareNone without sharing
};

// The facts of an entry of a page of the direction; sharing is null when
// sharing is not available.
DoptDictRowFacts DictRowFacts(const CoptDictParam& entry, int direction, CsharedFileMgr* sharing);

struct DoptDictUsedButtons {
    bool remove = false;  // "<- 解除(&R)"
    bool rename = false;
    bool up = false;
    bool down = false;
    bool colour = false;  // colour label, colour button and properties
    COLORREF color = 0;
    // Button 6247: reads "書込辞書(&W)" when it makes a write dictionary,
    // else "読込辞書(&I)".
    bool makesWrite = false;
    bool writeReadEnabled = false;
    bool operation = false;
    bool terminologyEnabled = false;
    // The terminology button reads "用語集指定(&T)" when it assigns, else
    // "用語集解除(&T)".
    bool terminologyAssigns = true;
};

// entry is the selected used dictionary at row of rowCount rows, or null.
DoptDictUsedButtons EvaluateUsedButtons(const CoptDictParam* entry, int row, int rowCount,
                                        const DoptDictRowFacts& facts);

// "新規(&N)..." and "ファイル(&F)..." are always on.
struct DoptDictAvailableButtons {
    bool add = false;
    bool rename = false;
    bool colour = false;  // colour label, colour button and properties
    COLORREF color = 0;
    bool operation = false;
};

// entry is the selected available dictionary, or null.
DoptDictAvailableButtons EvaluateAvailableButtons(const CoptDictParam* entry, int usedCount,
                                                  const DoptDictRowFacts& facts);

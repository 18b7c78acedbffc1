// Which command family an id belongs to: the one table that tells a window
// handler which factory a command id goes to, and a command object which ids
// are its own. No id belongs to two families. The table is constant, so the
// tables that route ids to factories take the family from here and check at
// compile time that every id they route has one.
#pragma once

#include <string_view>

#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinCommandRanges.h"

// The values serve as indexes: CmdFamilyClassName subscripts its name list with them, so a family
// added or moved here needs the same change there. kEdit, for example, is 2 and picks the third
// name, "CcmdEdit". kNone stays first, as its value 0 picks the empty name.
enum class EcmdFamily { kNone, kFile, kEdit, kFind, kTrs, kAttr, kTrm, kTdic, kTool };

namespace cmdfamily {

// Each row gives the first and last id of a run, both included, and its family; a single id is
// written as both ends, as kCmdNewWebWindow is. A row claims all the numbers between its ends, so
// a new id numbered inside one joins that family with no edit here, while one outside needs a row
// of its own. With the phrase ids 36061-36069 and 36071-36080, 36070 falls in neither row. As no
// two rows of different families may overlap, the rows can be grouped by family rather than sorted
// by id.
inline constexpr DquorinCommandRange<EcmdFamily> kRanges[] = {
    {kCmdFileNew, kCmdFileOpen, EcmdFamily::kFile},
    {kCmdFileSaveAs, kCmdFilePageSetup, EcmdFamily::kFile},
    {kCmdFileInsert, kCmdFileProperty, EcmdFamily::kFile},
    {kCmdNewWindowEJ, kCmdNewWindowJE, EcmdFamily::kFile},
    {kCmdOpenProcess, kCmdInsertProcess, EcmdFamily::kFile},
    {kCmdNewWebWindow, kCmdNewWebWindow, EcmdFamily::kFile},
    {kCmdBrowserPreview, kCmdBrowserPreview, EcmdFamily::kFile},

    {kCmdEditUndo, kCmdEditRedo, EcmdFamily::kEdit},
    {kCmdEditCopy, kCmdEditCut, EcmdFamily::kEdit},
    {kCmdEditPaste, kCmdEditPaste, EcmdFamily::kEdit},
    {kCmdEditSelectAll, kCmdEditSelectAll, EcmdFamily::kEdit},
    {kCmdEditPasteLines, kCmdEditPasteLines, EcmdFamily::kEdit},
    {kCmdEditPastePreprocessed, kCmdEditPastePreprocessed, EcmdFamily::kEdit},
    {kCmdEditWordListClear, kCmdEditWordListClear, EcmdFamily::kEdit},
    {kCmdEditThesaurus, kCmdEditThesaurus, EcmdFamily::kEdit},
    {kCmdEditOriginal, kCmdEditOriginal, EcmdFamily::kEdit},
    {kCmdEditOtherUnderstand, kCmdEditOtherUnderstand, EcmdFamily::kEdit},
    {kCmdEditEquiv, kCmdEditEquivChange, EcmdFamily::kEdit},
    {kCmdEditEquivPos, kCmdEditEquivPos, EcmdFamily::kEdit},
    {kCmdEditPartsChange, kCmdEditPartsChange, EcmdFamily::kEdit},
    {kCmdEditEquivSelect, kCmdEditEquivSelect, EcmdFamily::kEdit},
    {kCmdEditEquivSelect2, kCmdEditEquivSelect2, EcmdFamily::kEdit},
    {kCmdEditUnlearn, kCmdEditUnlearn, EcmdFamily::kEdit},
    {kCmdEditUnlearnPopup, kCmdEditUnlearnPopup, EcmdFamily::kEdit},
    {kCmdEditTermDisplay, kCmdEditTermReplace, EcmdFamily::kEdit},
    {kCmdEditTermHighlight, kCmdEditTermHighlight, EcmdFamily::kEdit},
    {kCmdBookmarkSet, kCmdBookmarkPrev, EcmdFamily::kEdit},
    {kCmdBookmarkSlotFirst, kCmdBookmarkSlotLast, EcmdFamily::kEdit},
    {kCmdBookmarkCategory, kCmdBookmarkCategory, EcmdFamily::kEdit},
    {kCmdBookmarkSwitchFirst, kCmdBookmarkSwitchLast, EcmdFamily::kEdit},

    {kCmdFind, kCmdReplace, EcmdFamily::kFind},
    {kCmdUnknownWord, kCmdUnknownWord, EcmdFamily::kFind},
    {kCmdJumpSentence, kCmdJumpSentence, EcmdFamily::kFind},
    {kCmdGotoMarkedSentence, kCmdGotoMarkedSentence, EcmdFamily::kFind},
    {kCmdWebSearch, kCmdWebSearch, EcmdFamily::kFind},

    {kCmdTranslate, kCmdTranslateStop, EcmdFamily::kTrs},
    {kCmdTranslateRun, kCmdTranslateOptionLast, EcmdFamily::kTrs},
    {kCmdTrsInitState, kCmdUnlock, EcmdFamily::kTrs},
    {kCmdBatchTranslate, kCmdBatchTranslate, EcmdFamily::kTrs},
    {kCmdTranslateModeFirst, kCmdFileRunEndLast, EcmdFamily::kTrs},
    {kCmdTranslateRange, kCmdTranslateRange, EcmdFamily::kTrs},
    {kCmdTranslationSettings, kCmdStyleDialog, EcmdFamily::kTrs},
    {kCmdDefinedWords, kCmdQueryEquivalent, EcmdFamily::kTrs},
    {kCmdStartAnnotation, kCmdAnnotationDone, EcmdFamily::kTrs},
    {kCmdStartVerify, kCmdVerifyDone, EcmdFamily::kTrs},

    {kCmdPhraseSetFirst, kCmdPhraseSetLast, EcmdFamily::kAttr},
    {kCmdPhraseChangeFirst, kCmdPhraseRelease, EcmdFamily::kAttr},
    {kCmdPhraseCollect, kCmdPhraseCollect, EcmdFamily::kAttr},

    {kCmdTmSelectToPane, kCmdTmSelectToPane, EcmdFamily::kTrm},
    {kCmdTmConfirmPair, kCmdTmConfirmPair, EcmdFamily::kTrm},
    {kCmdTmRegisterCurrent, kCmdTmRegisterCurrent, EcmdFamily::kTrm},
    {kCmdTmBulkRegister, kCmdTmBulkRegister, EcmdFamily::kTrm},

    {kCmdDictLookup, kCmdDictRegister, EcmdFamily::kTdic},
    {kCmdDictBulkRegister, kCmdDictSourceOutput, EcmdFamily::kTdic},
    {kCmdDictAutoSelect, kCmdDictAutoSelect, EcmdFamily::kTdic},
    {kCmdDictBrowser, kCmdDictBrowser, EcmdFamily::kTdic},

    {kCmdToolScript, kCmdToolScript, EcmdFamily::kTool},
    {kCmdToolEnglishCheck, kCmdToolOccurrenceList, EcmdFamily::kTool},
    {kCmdToolCheckSelect, kCmdToolCheckReplace, EcmdFamily::kTool},
};

}  // namespace cmdfamily

// kNone for an id of no family.
constexpr EcmdFamily CmdFamilyOf(int commandId) {
    // The last argument is the answer when no row holds the id. kNone equals no real family, so
    // CcmdBase::NotHandled, which compares this result with the command's own family, leaves such
    // an id untraced. Being constexpr, the look-up can also run inside a static_assert over a
    // route table.
    return QuorinCommandRangeOf(cmdfamily::kRanges, commandId, EcmdFamily::kNone);
}

// The family's command class name, "" for kNone.
std::string_view CmdFamilyClassName(EcmdFamily family);

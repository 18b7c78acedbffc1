// Command ids of the command families: the menu, toolbar and internal
// commands that reach a command object through a factory. A range is given
// by its first and last id.
#pragma once

// File commands.
inline constexpr int kCmdFileNew = 57600;
inline constexpr int kCmdFileOpen = 57601;
inline constexpr int kCmdFileClose = 57602;
inline constexpr int kCmdFileSave = 57603;
inline constexpr int kCmdFileSaveAs = 57604;
inline constexpr int kCmdFilePageSetup = 57605;
inline constexpr int kCmdFileInsert = 36000;
inline constexpr int kCmdFileProperty = 36001;
inline constexpr int kCmdNewWindowEJ = 36100;
inline constexpr int kCmdNewWindowJE = 36101;
inline constexpr int kCmdOpenProcess = 36163;
inline constexpr int kCmdSaveProcess = 36164;
inline constexpr int kCmdInsertProcess = 36165;
inline constexpr int kCmdNewWebWindow = 36203;
inline constexpr int kCmdBrowserPreview = 38030;

// Edit commands.
inline constexpr int kCmdEditUndo = 57643;
inline constexpr int kCmdEditRedo = 57644;
inline constexpr int kCmdEditCut = 57635;
inline constexpr int kCmdEditCopy = 57634;
inline constexpr int kCmdEditPaste = 57637;
inline constexpr int kCmdEditSelectAll = 57642;
inline constexpr int kCmdEditPasteLines = 36050;
inline constexpr int kCmdEditPastePreprocessed = 36166;
inline constexpr int kCmdEditWordListClear = 36108;
inline constexpr int kCmdEditThesaurus = 36049;
inline constexpr int kCmdEditOriginal = 36051;
inline constexpr int kCmdEditOtherUnderstand = 36041;
inline constexpr int kCmdEditEquiv = 36002;
inline constexpr int kCmdEditEquivPos = 36157;
inline constexpr int kCmdEditEquivChange = 36003;
inline constexpr int kCmdEditPartsChange = 36107;
inline constexpr int kCmdEditEquivSelect = 37000;
inline constexpr int kCmdEditEquivSelect2 = 37100;
inline constexpr int kCmdEditUnlearn = 36116;
inline constexpr int kCmdEditUnlearnPopup = 36125;
inline constexpr int kCmdEditTermDisplay = 36225;
inline constexpr int kCmdEditTermReplace = 36226;
inline constexpr int kCmdEditTermHighlight = 36228;
inline constexpr int kCmdBookmarkSet = 36181;
inline constexpr int kCmdBookmarkClear = 36182;
inline constexpr int kCmdBookmarkNext = 36183;
inline constexpr int kCmdBookmarkPrev = 36184;
inline constexpr int kCmdBookmarkSlotFirst = 36229;
inline constexpr int kCmdBookmarkSlotLast = 36236;
inline constexpr int kCmdBookmarkCategory = 36241;
inline constexpr int kCmdBookmarkSwitchFirst = 36250;
inline constexpr int kCmdBookmarkSwitchLast = 36280;
// One side realigned against the other: a break at the caret, a join with
// the sentence above or below.
inline constexpr int kCmdSideBreak = 36114;
inline constexpr int kCmdSideJoinAbove = 36197;
inline constexpr int kCmdSideJoinBelow = 36198;

// Find commands.
inline constexpr int kCmdFind = 36004;
inline constexpr int kCmdFindNext = 36005;
inline constexpr int kCmdFindPrev = 36006;
inline constexpr int kCmdReplace = 36007;
inline constexpr int kCmdUnknownWord = 36052;
inline constexpr int kCmdJumpSentence = 36129;
inline constexpr int kCmdGotoMarkedSentence = 36155;
inline constexpr int kCmdWebSearch = 36211;

// Translation-run commands.
inline constexpr int kCmdTranslate = 36021;
inline constexpr int kCmdTranslateStop = 36022;
inline constexpr int kCmdTranslateRun = 36055;
inline constexpr int kCmdTranslateAll = 36056;
inline constexpr int kCmdTranslateOptionFirst = 36057;
inline constexpr int kCmdTranslateOptionLast = 36059;
inline constexpr int kCmdTrsInitState = 36109;
inline constexpr int kCmdTrsClearState = 36110;
inline constexpr int kCmdLockTranslation = 36111;
inline constexpr int kCmdLockUser = 36112;
inline constexpr int kCmdUnlock = 36113;
inline constexpr int kCmdBatchTranslate = 36139;
inline constexpr int kCmdTranslateModeFirst = 36140;
inline constexpr int kCmdTranslateModeLast = 36152;
inline constexpr int kCmdFileRunEndFirst = 36153;
inline constexpr int kCmdFileRunEndLast = 36154;
inline constexpr int kCmdTranslateRange = 36167;
inline constexpr int kCmdTranslationSettings = 36170;
inline constexpr int kCmdStyleDialog = 36171;
inline constexpr int kCmdDefinedWords = 36179;
inline constexpr int kCmdQueryEquivalent = 36180;
inline constexpr int kCmdStartAnnotation = 36189;
inline constexpr int kCmdAnnotationDone = 36190;
inline constexpr int kCmdStartVerify = 37253;
inline constexpr int kCmdVerifyDone = 37254;

// The word-processor add-in's commands: select the next or previous sentence
// in the document, send the selected one, replace it with its translation.
inline constexpr int kCmdAddinNext = 37260;
inline constexpr int kCmdAddinPrev = 37261;
inline constexpr int kCmdAddinSend = 37262;
inline constexpr int kCmdAddinReplace = 37263;

// Phrase-attribute commands.
inline constexpr int kCmdPhraseSetFirst = 36061;
inline constexpr int kCmdPhraseSetLast = 36069;
inline constexpr int kCmdPhraseChangeFirst = 36071;
inline constexpr int kCmdPhraseChangeLast = 36079;
inline constexpr int kCmdPhraseRelease = 36080;
inline constexpr int kCmdPhraseCollect = 36199;

// Translation-memory commands.
inline constexpr int kCmdTmSelectToPane = 36033;
inline constexpr int kCmdTmConfirmPair = 36090;
inline constexpr int kCmdTmRegisterCurrent = 36130;
inline constexpr int kCmdTmBulkRegister = 36172;

// Dictionary commands.
inline constexpr int kCmdDictLookup = 36034;
inline constexpr int kCmdDictRegister = 36035;
inline constexpr int kCmdDictBulkRegister = 36091;
inline constexpr int kCmdDictConvert = 36092;
inline constexpr int kCmdDictSourceOutput = 36093;
inline constexpr int kCmdDictAutoSelect = 36159;
inline constexpr int kCmdDictBrowser = 36168;

// Tool commands.
inline constexpr int kCmdToolScript = 36037;
inline constexpr int kCmdToolEnglishCheck = 36095;
inline constexpr int kCmdToolAnalyze = 36096;
inline constexpr int kCmdToolUnknownWordList = 36097;
inline constexpr int kCmdToolOccurrenceList = 36098;
inline constexpr int kCmdToolCheckSelect = 36102;
inline constexpr int kCmdToolCheckReplace = 36103;

// Application and main-frame commands.
inline constexpr int kCmdAppExit = 57665;
inline constexpr int kCmdAppAbout = 57664;
inline constexpr int kCmdPrintSetup = 57606;
inline constexpr int kCmdMruFirst = 57616;
inline constexpr int kCmdMruLast = 57631;
inline constexpr int kCmdHelpContents = 57666;
inline constexpr int kCmdHelpSearch = 57667;
inline constexpr int kCmdHelpIndex = 36040;
inline constexpr int kCmdCheckUpdates = 38043;
inline constexpr int kCmdSupportPage = 38018;
inline constexpr int kCmdModeEJ = 36104;
inline constexpr int kCmdModeJE = 36105;
inline constexpr int kCmdEnvironmentSettings = 36039;
// The keyboard customisation dialog and the toolbar customisation sheet.
inline constexpr int kCmdCustomizeKeys = 36137;
inline constexpr int kCmdCustomizeToolbars = 36038;
inline constexpr int kCmdSharedReloadAll = 36201;
inline constexpr int kCmdSharedFiles = 36202;
inline constexpr int kCmdAdministratorKey = 36223;
inline constexpr int kCmdViewEquivPane = 36045;
inline constexpr int kCmdViewTmPane = 36046;
inline constexpr int kCmdViewBookmarkPane = 36185;
inline constexpr int kCmdViewTranslateBar = 36054;
inline constexpr int kCmdViewTmBar = 36136;
inline constexpr int kCmdTmExactSearch = 36016;
inline constexpr int kCmdTmSimilarSearch = 36018;
inline constexpr int kCmdTmSearch = 36020;
inline constexpr int kCmdTmRegisterPair = 36086;
inline constexpr int kCmdTmDeletePair = 36087;
inline constexpr int kCmdTmTag = 36047;
inline constexpr int kCmdTmDetag = 36048;
inline constexpr int kCmdTmStop = 36115;
inline constexpr int kCmdTmPreference = 36117;
inline constexpr int kCmdTmImport = 36088;
inline constexpr int kCmdTmExport = 36089;
inline constexpr int kCmdTmKeywordCombo = 38048;
// The translation-output switches: whether a run takes the memory's exact,
// similar and pattern matches, and whether the engine translates the rest.
inline constexpr int kCmdTmOutputExact = 38044;
inline constexpr int kCmdTmOutputSimilar = 38045;
inline constexpr int kCmdTmOutputPattern = 38046;
inline constexpr int kCmdTmOutputMachine = 38047;
inline constexpr int kCmdStyleCombo = 36169;
inline constexpr int kCmdWebKeywordCombo = 36222;
// The tray menu's show-or-hide item (the program's own).
inline constexpr int kCmdTrayShowHide = 38099;
// Closes every document window (the window menu).
inline constexpr int kCmdWindowCloseAll = 38027;
// The window menu's next and previous document window.
inline constexpr int kCmdWindowNext = 58000;
inline constexpr int kCmdWindowPrevious = 58001;
// The tray menu's stop of a running script.
inline constexpr int kCmdToolScriptEnd = 36162;

// Commands the document view handles itself or only answers the state of.
inline constexpr int kCmdPrint = 57607;
inline constexpr int kCmdPrintDirect = 57608;
inline constexpr int kCmdPrintPreview = 57609;
inline constexpr int kCmdSplitWindow = 57653;
inline constexpr int kCmdShowInBrowser = 38029;
inline constexpr int kCmdSearchEngines = 36221;
inline constexpr int kCmdTermExtract = 36227;
inline constexpr int kCmdTmFindNext = 36160;
inline constexpr int kCmdWebFirst = 36205;
inline constexpr int kCmdWebLast = 36210;
inline constexpr int kCmdWebExtraFirst = 38019;
inline constexpr int kCmdWebExtraLast = 38021;
inline constexpr int kCmdProgressBar = 59393;

// The web view's own commands.
inline constexpr int kCmdWebHome = 36204;
inline constexpr int kCmdWebRefresh = 36205;
inline constexpr int kCmdWebStop = 36206;
inline constexpr int kCmdWebBack = 36207;
inline constexpr int kCmdWebForward = 36208;
inline constexpr int kCmdWebVisitedPages = 36210;
inline constexpr int kCmdWebCopyLink = 36212;
inline constexpr int kCmdWebOpenLinkNew = 36213;
// Text sizes, largest (36214) to smallest (36218).
inline constexpr int kCmdWebTextSizeLargest = 36214;
inline constexpr int kCmdWebTextSizeSmallest = 36218;
inline constexpr int kCmdWebOpenUrl = 36219;
// Visited page n (newest first) is 37200 + n.
inline constexpr int kCmdWebPageFirst = 37200;
inline constexpr int kCmdWebPageLast = 37208;
inline constexpr int kCmdWebTranslateSelection = 38019;
inline constexpr int kCmdWebLookup = 38020;
inline constexpr int kCmdWebRegister = 38021;

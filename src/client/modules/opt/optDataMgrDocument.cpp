// The translation-settings records of the options data manager: the modes,
// the word-level translation rules and the dictionary page, between the
// active document's parameters and the option records, and their defaults
// copies.
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "client/modules/data/tables/dataStaticTables.h"
#include "client/modules/opt/optDataMgr.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/sjisChar.h"

namespace {

// Turns a null pointer into an empty view, so that null and "" both mean "no file" and lead to the
// install defaults.
std::string_view FileArg(const char* file) {
    return file != nullptr ? std::string_view(file) : std::string_view();
}

// When no memory search is on, machine translation must be.
std::int32_t MachineTranslation(const DdataDocParamTmSearch& tm) {
    // With Exact, Pattern and Near all 0, a stored Quorin of 0 becomes 1. With Exact 1, a Quorin
    // of 0 stays 0.
    return (tm.Exact == 0 && tm.Pattern == 0 && tm.Near == 0) ? 1 : tm.Quorin;
}

// Serves the records of both directions, which name these switches alike. The rule of
// MachineTranslation is applied on reading too, so a page is not given a state with everything
// off.
template <class Record>
void SwitchesFromDocument(const DdataDocParamTmSearch& tm, Record& record) {
    record.m_nExact = tm.Exact;
    record.m_nPattern = tm.Pattern;
    record.m_nNear = tm.Near;
    record.m_nQuorin = MachineTranslation(tm);
    record.m_nOptTranUseTM = tm.OptTranUseTM;
}

template <class Record>
void SwitchesToDocument(const Record& record, DdataDocParamTmSearch& tm) {
    tm.Exact = record.m_nExact;
    tm.Pattern = record.m_nPattern;
    tm.Near = record.m_nNear;
    tm.Quorin = record.m_nQuorin;
    tm.OptTranUseTM = record.m_nOptTranUseTM;
    // MachineTranslation reads the searches and Quorin from tm, so the correction can come only
    // after all of them have been stored.
    tm.Quorin = MachineTranslation(tm);
}

// Fills the current copy as well as the defaults copy; the caller chooses the source and the
// target record.
void ModeFromDocument(const CdataModeEJInfo& mode, const DdataDocParamTmSearch& tm,
                      CoptModeData& record) {
    record.m_nUp = mode.Up;
    record.m_nLong = mode.Long;
    record.m_nMeirei = mode.Meirei;
    record.m_nDesumasu = mode.Desumasu;
    record.m_nNakaguro = mode.Nakaguro;
    record.m_nProperNoun = mode.ProperNoun;
    record.m_nCompound = mode.Compound;
    record.m_nApostropheS = mode.ApostropheS;
    SwitchesFromDocument(tm, record);
}

// The page shows the stored subject value split into a handling and an
// omission form; the other values travel as they are.
void ModeJEFromDocument(const CdataModeJEInfo& mode, const DdataDocParamTmSearch& tm,
                        CoptModeJEData& record) {
    // Stored values 1 and 2 carry their omission form in ShugoRyaku: Syugo 2 with ShugoRyaku 3
    // gives subject 1, omission 3. A form outside 0 to 3 is shown as 0.
    if (mode.Syugo == 1 || mode.Syugo == 2) {
        record.m_nSubject = mode.Syugo - 1;
        record.m_nOmission = (mode.ShugoRyaku >= 0 && mode.ShugoRyaku <= 3) ? mode.ShugoRyaku : 0;
    } else if (mode.Syugo >= 3 && mode.Syugo <= 6) {
        // Values 3 to 6 hold the form themselves, and ShugoRyaku is ignored: Syugo 5 gives subject
        // 2, omission 2. SaveModeJEData packs them again the same way.
        record.m_nSubject = 2;
        record.m_nOmission = mode.Syugo - 3;
    } else {
        record.m_nSubject = 0;
        record.m_nOmission = 0;
    }
    record.m_nSubjectIndex = mode.SyugoIndex;
    record.m_strSubject = mode.SyugoStr;
    record.m_nObject = mode.Mokuteki;
    record.m_nObjectIndex = mode.MokutekiIndex;
    record.m_strObject = mode.MokutekiStr;
    // The document counts from 1 and the page from 0, so 3 becomes 2; a value outside 1 to 3 falls
    // back to 0.
    record.m_nSiteiru = (mode.Siteiru >= 1 && mode.Siteiru <= 3) ? mode.Siteiru - 1 : 0;
    record.m_nNotShort = mode.NotShort != 0 ? 1 : 0;
    record.m_nUnknownRoman = mode.UnknownRoman;
    record.m_nArticle = mode.Article;
    SwitchesFromDocument(tm, record);
}

// The line is the caller's, so that the trace points at the case found and not at this helper.
void Trace(int line, std::string_view text) {
    CtraceApi::TraceInfo(__FILE__, line, 8);
    CtraceApi::TraceFile(text);
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
    // Without this check the subtraction below would wrap around for a text shorter than the
    // ending.
    if (text.size() < end.size()) {
        return false;
    }
    return plat::SjisEqualNoCase(text.substr(text.size() - end.size()), end);
}

// Fills the page's entries from a catalogue and a document list: the
// catalogue's entries first, unused; the document's dictionaries mark theirs
// as in use, in the document's order. Only one writable user dictionary may
// be in use, and none may be available: the others become read-only.
void FillDictPage(const CmtBridgeDataDictList& catalogue, const CmtBridgeDataDictList& list,
                  bool takeListKinds, CoptDictData& page) {
    // The active and available lists hold positions in m_entries, so all of them are rebuilt
    // together from an empty page.
    page.Clear();
    for (int i = 0; i < catalogue.GetCount(); ++i) {
        const CmtBridgeDataDict& d = *catalogue.GetAt(i);
        CoptDictParam* added =
            page.Add(d.GetKind(), d.GetDictName(), d.GetPathName(), 0, d.GetColor(), d.GetID(), 0);
        added->m_nLoadID = d.GetID();
    }
    bool writableSeen = false;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CmtBridgeDataDict& d = *list.GetAt(i);
        int at = page.FindPath(d.GetPathName());
        // A listed dictionary that the catalogue lacks is traced, and only a basic one is still
        // shown. SaveActiveDicts keeps basic dictionaries out of the catalogue, so they come in
        // this way. Any other kind is dropped from the page, and the next SaveActiveDicts then
        // drops it from the document too.
        if (at < 0) {
            CtraceApi::TraceInfo(__FILE__, __LINE__, 8);
            CtraceApi::TraceFile("Unknown active dict. kind:%d  id:%d  name:%s\n", d.GetKind(),
                                 d.GetID(), d.GetDictName());
            if (d.GetKind() != kDictKindBasic) {
                continue;
            }
            CoptDictParam* added = page.Add(d.GetKind(), d.GetDictName(), d.GetPathName(), 1,
                                            d.GetColor(), d.GetID(), 0);
            added->m_nLoadID = d.GetID();
            // The entry was added last, so its position is the size less one.
            page.m_active.push_back(static_cast<std::int32_t>(page.m_entries.size() - 1));
            continue;
        }
        CoptDictParam& entry = *page.m_entries[static_cast<size_t>(at)];
        // When the document is loaded, its list decides colour, kind and m_nYougo. For the
        // defaults the catalogue's values stay, because BuildActiveDictList has already lowered
        // the kinds of read-only files there and the list would undo that.
        if (takeListKinds) {
            entry.m_color = d.GetColor();
            entry.m_nKind = d.GetKind();
            entry.m_nYougo = d.IsYougo() ? 1 : 0;
        }
        entry.m_nUsed = 1;
        // This tests the kind after the list's value has been taken over. The first writable
        // dictionary in the document's order keeps its kind: with A and B both writable, A stays
        // kDictKindUserWrite and B becomes kDictKindUser.
        if (entry.m_nKind == kDictKindUserWrite) {
            if (writableSeen) {
                entry.m_nKind = kDictKindUser;
                Trace(__LINE__,
                      plat::Sjis(
                          "アクティブ辞書リスト内に複数の書込ユーザー辞書が登録されています。\n"));
            }
            writableSeen = true;
        }
        page.m_active.push_back(at);
    }
    // Whatever the document's list did not mark as used is offered as available, in the order of
    // the entries.
    for (size_t i = 0; i < page.m_entries.size(); ++i) {
        CoptDictParam* entry = page.m_entries[i].get();
        if (entry == nullptr || entry->m_nUsed != 0) {
            continue;
        }
        page.m_available.push_back(static_cast<std::int32_t>(i));
        if (entry->m_nKind == kDictKindUserWrite) {
            entry->m_nKind = kDictKindUser;
            Trace(__LINE__,
                  plat::Sjis("利用可能辞書リスト内に書込ユーザー辞書が登録されています。\n"));
        }
    }
}

// Reads the word-level rules through the document's own loaders and gives
// the document its lists back.
class TranSpecKeeper {
  public:
    // Copies every group on construction; the destructor puts them back on each way out, an
    // exception included. The document must outlive the keeper, which holds only a reference to
    // it.
    explicit TranSpecKeeper(CdataDocParamEJ& doc) : m_doc(doc) {
        for (int g = 0; g < CdataDocParamEJ::kTranSpecGroups; ++g) {
            m_kept[static_cast<size_t>(g)] = doc.TranSpec(g);
        }
    }
    ~TranSpecKeeper() {
        for (int g = 0; g < CdataDocParamEJ::kTranSpecGroups; ++g) {
            m_doc.TranSpec(g) = m_kept[static_cast<size_t>(g)];
        }
    }
    // A copy would write the lists back a second time when it is destroyed.
    TranSpecKeeper(const TranSpecKeeper&) = delete;
    TranSpecKeeper& operator=(const TranSpecKeeper&) = delete;

  private:
    CdataDocParamEJ& m_doc;
    std::array<std::vector<std::string>, CdataDocParamEJ::kTranSpecGroups> m_kept;
};

}  // namespace

// The document keeps the learning dictionary's path without an extension and the record keeps it
// with one: LoadActiveDicts adds this ending and SaveActiveDicts removes it.
std::string CoptDataMgr::learnDicExtension() const {
    return IsJE() ? ".jld" : ".ldc";
}

// ---- Modes ----

void CoptDataMgr::LoadModeData() {
    // For the other direction, or without a document, the record keeps what it held.
    if (!IsEJ() || m_pDocParamEJ == nullptr) {
        return;
    }
    ModeFromDocument(m_pDocParamEJ->Mode(), m_pDocParamEJ->TmSearch(), m_mode);
}

void CoptDataMgr::SaveModeData() {
    if (!IsEJ() || m_pDocParamEJ == nullptr) {
        return;
    }
    CdataModeEJInfo& mode = m_pDocParamEJ->Mode();
    mode.Up = m_mode.m_nUp;
    mode.Long = m_mode.m_nLong;
    mode.Meirei = m_mode.m_nMeirei;
    mode.Desumasu = m_mode.m_nDesumasu;
    mode.Nakaguro = m_mode.m_nNakaguro;
    mode.ProperNoun = m_mode.m_nProperNoun;
    mode.Compound = m_mode.m_nCompound;
    mode.ApostropheS = m_mode.m_nApostropheS;
    // The record itself is not corrected: with all switches off in m_mode, the document gets
    // machine translation on while m_mode keeps its 0.
    SwitchesToDocument(m_mode, m_pDocParamEJ->TmSearch());
}

void CoptDataMgr::LoadModeJEData() {
    if (!IsJE() || m_pDocParamJE == nullptr) {
        return;
    }
    ModeJEFromDocument(m_pDocParamJE->Mode(), m_pDocParamJE->TmSearch(), m_modeJE);
}

// The reverse of ModeJEFromDocument: subject and omission are packed into Syugo again, and values
// outside the page's ranges are stored as the first choice.
void CoptDataMgr::SaveModeJEData() {
    if (!IsJE() || m_pDocParamJE == nullptr) {
        return;
    }
    CdataModeJEInfo& mode = m_pDocParamJE->Mode();
    const bool formKnown = m_modeJE.m_nOmission >= 0 && m_modeJE.m_nOmission <= 3;
    switch (m_modeJE.m_nSubject) {
        case 0:
        case 1:
            mode.Syugo = m_modeJE.m_nSubject + 1;
            break;
        case 2:
            // Subject 2 with omission 2 is stored as 5, which loads as 2 and 2 again. An unknown
            // form is stored as 3, that is, omission 0.
            mode.Syugo = formKnown ? m_modeJE.m_nOmission + 3 : 3;
            break;
        default:
            mode.Syugo = 1;
            break;
    }
    // The form is stored for every subject, though on loading it counts only when Syugo is 1 or 2.
    mode.ShugoRyaku = formKnown ? m_modeJE.m_nOmission : 0;
    mode.SyugoIndex = m_modeJE.m_nSubjectIndex;
    mode.SyugoStr = m_modeJE.m_strSubject;
    mode.Mokuteki = m_modeJE.m_nObject;
    mode.MokutekiIndex = m_modeJE.m_nObjectIndex;
    mode.MokutekiStr = m_modeJE.m_strObject;
    // Back to counting from 1: 2 is stored as 3, and a value outside 0 to 2 as 1.
    mode.Siteiru =
        (m_modeJE.m_nSiteiru >= 0 && m_modeJE.m_nSiteiru <= 2) ? m_modeJE.m_nSiteiru + 1 : 1;
    mode.NotShort = m_modeJE.m_nNotShort != 0 ? 1 : 0;
    mode.UnknownRoman = m_modeJE.m_nUnknownRoman;
    mode.Article = m_modeJE.m_nArticle;
    SwitchesToDocument(m_modeJE, m_pDocParamJE->TmSearch());
}

// The loaders fill the local tm and mode, from which only the defaults copy is built, so the
// document's own modes are not the target.
void CoptDataMgr::LoadDefaultModeData(const char* file) {
    if (!IsEJ() || m_pDocParamEJ == nullptr) {
        return;
    }
    DdataDocParamTmSearch tm;
    CdataModeEJInfo mode;
    if (!FileArg(file).empty()) {
        m_pDocParamEJ->LoadMode(FileArg(file), &tm, &mode, 0);
    } else {
        m_pDocParamEJ->LoadDefaultMode(&tm, &mode, 0);
    }
    ModeFromDocument(mode, tm, m_modeDefault);
}

void CoptDataMgr::LoadDefaultModeJEData(const char* file) {
    if (!IsJE() || m_pDocParamJE == nullptr) {
        return;
    }
    DdataDocParamTmSearch tm;
    CdataModeJEInfo mode;
    if (!FileArg(file).empty()) {
        m_pDocParamJE->LoadMode(FileArg(file), &tm, &mode, 0);
    } else {
        m_pDocParamJE->LoadDefaultMode(&tm, &mode, 0);
    }
    ModeJEFromDocument(mode, tm, m_modeJEDefault);
    // A listed subject or object shows its listed word.
    m_modeJEDefault.m_strSubject = CdataDocParamJE::SubjectTextOf(mode);
    m_modeJEDefault.m_strObject = CdataDocParamJE::ObjectTextOf(mode);
}

// ---- Word-level translation rules ----

void CoptDataMgr::LoadPartData() {
    if (!IsEJ() || m_pDocParamEJ == nullptr) {
        return;
    }
    // Groups can be skipped below, and without this they would keep the texts of an earlier load.
    for (std::string& text : m_part.m_strText) {
        text.clear();
    }
    for (int g = 0; g < CoptPartData::kGroupCount; ++g) {
        const std::vector<std::string>& list = m_pDocParamEJ->TranSpec(g);
        const int first = CoptPartData::kGroupFirst[g];
        const int rows = CoptPartData::kGroupRows[g];
        // A group is taken whole or not at all: a list with a different number of rows leaves its
        // rows blank, since its texts could land in the wrong fields. The second test keeps the
        // copy inside m_strText.
        if (static_cast<int>(list.size()) != rows || first + rows > CoptPartData::kTextCount) {
            continue;
        }
        for (int r = 0; r < rows; ++r) {
            // All groups share one flat array: a group that starts at 10 with 4 rows would fill
            // positions 10 to 13.
            m_part.m_strText[static_cast<size_t>(first + r)] = list[static_cast<size_t>(r)];
        }
    }
}

// Every group that fits the array is written with exactly its number of rows, blank ones included,
// because LoadPartData accepts no other count. A group that does not fit is left empty.
void CoptDataMgr::SavePartData() {
    if (!IsEJ() || m_pDocParamEJ == nullptr) {
        return;
    }
    for (int g = 0; g < CoptPartData::kGroupCount; ++g) {
        std::vector<std::string>& list = m_pDocParamEJ->TranSpec(g);
        list.clear();
        const int first = CoptPartData::kGroupFirst[g];
        const int rows = CoptPartData::kGroupRows[g];
        if (first + rows > CoptPartData::kTextCount) {
            continue;
        }
        for (int r = 0; r < rows; ++r) {
            list.push_back(m_part.m_strText[static_cast<size_t>(first + r)]);
        }
    }
}

void CoptDataMgr::LoadPartJEData() {
    if (!IsJE() || m_pDocParamJE == nullptr) {
        return;
    }
    m_partJE.m_strText = m_pDocParamJE->NumberSpec();
}

void CoptDataMgr::SavePartJEData() {
    if (!IsJE() || m_pDocParamJE == nullptr) {
        return;
    }
    // NumberSpec gives access to the document's own text, so this assignment changes the document.
    m_pDocParamJE->NumberSpec() = m_partJE.m_strText;
}

// The rule loaders write into the document itself, so the defaults pass through its lists and are
// copied from there into m_partDefault.
void CoptDataMgr::LoadDefaultPartData(const char* file) {
    if (!IsEJ() || m_pDocParamEJ == nullptr) {
        return;
    }
    // The keeper has to exist before the loaders run and live until the copy below is done; it
    // gives the document its own rules back on return.
    TranSpecKeeper keep(*m_pDocParamEJ);
    if (!FileArg(file).empty()) {
        m_pDocParamEJ->LoadTranSpec(FileArg(file));
    } else {
        m_pDocParamEJ->LoadDefaultTranSpec();
    }
    for (std::string& text : m_partDefault.m_strText) {
        text.clear();
    }
    for (int g = 0; g < CoptPartData::kGroupCount; ++g) {
        const std::vector<std::string>& list = m_pDocParamEJ->TranSpec(g);
        const int first = CoptPartData::kGroupFirst[g];
        const int rows = CoptPartData::kGroupRows[g];
        if (static_cast<int>(list.size()) != rows || first + rows > CoptPartData::kTextCount) {
            continue;
        }
        for (int r = 0; r < rows; ++r) {
            m_partDefault.m_strText[static_cast<size_t>(first + r)] = list[static_cast<size_t>(r)];
        }
    }
}

void CoptDataMgr::LoadDefaultPartJEData(const char* file) {
    if (!IsJE() || m_pDocParamJE == nullptr) {
        return;
    }
    // The same detour as in LoadDefaultPartData, with one text kept by hand. Nothing may return
    // between here and the assignment at the end, or the document would be left with the default
    // text.
    const std::string kept = m_pDocParamJE->NumberSpec();
    if (!FileArg(file).empty()) {
        m_pDocParamJE->LoadTranSpecGroup(0, FileArg(file));
    } else {
        m_pDocParamJE->LoadDefaultTranSpecGroup(0);
    }
    m_partJEDefault.m_strText = m_pDocParamJE->NumberSpec();
    m_pDocParamJE->NumberSpec() = kept;
}

// ---- Dictionaries ----

void CoptDataMgr::LoadActiveDicts() {
    if (!hasDocumentDirection() || m_pDocParam == nullptr) {
        return;
    }
    DdataDocParamDictInfo& info = m_pDocParam->DictInfo();
    const CmtBridgeDataDictList* catalogue = m_pDocParam->GetSharedDictList();
    // Without a catalogue the page starts from an empty one, and then only the document's basic
    // dictionaries appear.
    FillDictPage(catalogue != nullptr ? *catalogue : CmtBridgeDataDictList(), info.m_dictList, true,
                 m_dict);
    m_dict.m_nUseLearnDic = info.UseLearnDic != 0 ? 1 : 0;
    m_dict.m_nLearnDicReadOnly = info.LearnDicReadOnly != 0 ? 1 : 0;
    m_dict.m_strLearnDicFile = info.m_strLearnDicPath + learnDicExtension();
}

// Rebuilds the document's list and the catalogue from the page's entries, so a dictionary missing
// from the page disappears from both.
void CoptDataMgr::SaveActiveDicts() {
    if (!hasDocumentDirection() || m_pDocParam == nullptr) {
        return;
    }
    DdataDocParamDictInfo& info = m_pDocParam->DictInfo();
    info.m_dictList.Clear();
    // The order of m_active becomes the document's order, and FillDictPage reads it back in that
    // order.
    for (std::int32_t index : m_dict.m_active) {
        const CoptDictParam* entry = m_dict.EntryAt(index);
        if (entry == nullptr) {
            continue;
        }
        info.m_dictList.Add(entry->ToDict());
        // An entry without its used flag is only traced; being in the active list is what decides,
        // and it has been added already.
        if (entry->m_nUsed == 0) {
            Trace(__LINE__,
                  plat::Sjis("使用フラグが立っていない辞書データが使用リスト内にあります。\n"));
        }
    }
    if (CmtBridgeDataDictList* catalogue = m_pDocParam->GetSharedDictList()) {
        catalogue->Clear();
        // The catalogue takes used and unused entries alike but no basic ones, which FillDictPage
        // accepts from the document's list alone.
        for (const auto& entry : m_dict.m_entries) {
            if (entry != nullptr && entry->m_nKind != kDictKindBasic) {
                catalogue->Add(entry->ToDict());
            }
        }
    }
    info.UseLearnDic = m_dict.m_nUseLearnDic != 0 ? 1 : 0;
    info.LearnDicReadOnly = m_dict.m_nLearnDicReadOnly != 0 ? 1 : 0;
    std::string learn = m_dict.m_strLearnDicFile;
    // The ending is removed in any letter case, so "learn.LDC" is stored as "learn". A different
    // ending stays part of the path: "learn.txt" would load next time as "learn.txt.ldc" in the EJ
    // direction.
    if (EndsWithNoCase(learn, learnDicExtension())) {
        learn.resize(learn.size() - learnDicExtension().size());
    }
    info.m_strLearnDicPath = learn;
}

// Builds the defaults of the dictionary page: the install defaults first, then the style file's
// settings over them when one is given. The outcome goes into m_dictDefault, and a missing user
// dictionary is only noted for createWantedUserDict.
int CoptDataMgr::BuildActiveDictList(const char* file) {
    if (!hasDocumentDirection() || m_pDocParam == nullptr) {
        return kOptDictBadRequest;
    }
    CmtBridgeBase* engine = activeEngine();
    if (engine == nullptr) {
        return kOptDictNotUsable;
    }
    DdataDocParamDictInfo& info = m_pDocParam->DictInfo();
    const std::string& userDictExt = UserDicExtensionTable(IsJE() ? 1 : 0);
    // The sheet may still be cancelled: the file is made when it is saved.
    m_bUserDictWanted = !plat::IsRegularFile(info.m_strUserDicPath + userDictExt);

    // The defaults are built on copies, so that neither the document's setup
    // nor the direction's catalogue changes before the sheet is saved.
    const std::int32_t wantedBefore = info.m_bDefaultUserDictWanted;
    const CmtBridgeDataDictList* shared = m_pDocParam->GetSharedDictList();
    CmtBridgeDataDictList catalogue = shared != nullptr ? *shared : CmtBridgeDataDictList();
    DdataDocParamDictInfo scratch;
    // scratch points at the local catalogue, so neither may be used beyond this function.
    scratch.m_pShared = &catalogue;
    m_pDocParam->LoadDefaultDict(&scratch, engine);
    if (!FileArg(file).empty()) {
        m_pDocParam->LoadDictSettings(FileArg(file), &scratch);
    }
    info.m_bDefaultUserDictWanted = wantedBefore;

    // A writable dictionary whose file is read-only is lowered to kDictKindUser. This has to
    // happen before FillDictPage, which here takes the kinds from the catalogue.
    for (int i = 0; i < catalogue.GetCount(); ++i) {
        CmtBridgeDataDict& d = *catalogue.GetAt(i);
        if (d.GetKind() == kDictKindUserWrite &&
            plat::IsReadOnlyFile(d.GetPathName() + userDictExt)) {
            d.SetKind(kDictKindUser);
        }
    }
    FillDictPage(catalogue, scratch.m_dictList, false, m_dictDefault);
    m_dictDefault.m_nUseLearnDic = scratch.UseLearnDic != 0 ? 1 : 0;
    m_dictDefault.m_nLearnDicReadOnly = scratch.LearnDicReadOnly != 0 ? 1 : 0;
    m_dictDefault.m_strLearnDicFile = scratch.m_strLearnDicPath + learnDicExtension();
    return kOptDictOk;
}

// Acts only on a request noted by BuildActiveDictList, and looks for the file again because it may
// have been made since then.
void CoptDataMgr::createWantedUserDict() {
    if (!m_bUserDictWanted || m_pDocParam == nullptr) {
        return;
    }
    // The request is used up even when no engine is active; only another BuildActiveDictList can
    // raise it again.
    m_bUserDictWanted = false;
    const std::string& userDictExt = UserDicExtensionTable(IsJE() ? 1 : 0);
    CmtBridgeBase* engine = activeEngine();
    if (engine != nullptr &&
        !plat::IsRegularFile(m_pDocParam->DictInfo().m_strUserDicPath + userDictExt)) {
        m_pDocParam->CreateDefaultUserDict(engine);
    }
}

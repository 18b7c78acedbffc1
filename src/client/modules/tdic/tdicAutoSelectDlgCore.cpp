/*
 * Turns an analysis of the source text into ticked dictionary rows, and the ticks into the
 * document's dictionary list. InitDialog and Analyse both call fillGrid, which rebuilds the rows,
 * the engine's candidates and the in-use counts from the set-up; Analyse then hands the sentence
 * texts and candidates to the engine and marks the rows it chose. SetChecked takes effect only
 * after a run that found something. Apply does not call CheckSetup itself, so the caller has to
 * ask for that verdict first. The document's own list stays as it was until Apply replaces it in
 * its last step.
 */
#include "client/modules/tdic/tdicAutoSelectDlgCore.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/tdic/dsdbEngine.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

constexpr const char* kSettingsSection = "AutoSelect";
constexpr const char* kLimitKey = "LimitTime";

// Letter case does not distinguish two paths. The comparison has to know Shift-JIS, because the
// second byte of a two-byte character can have the value of an ASCII letter.
bool SamePath(const std::string& a, const std::string& b) {
    return plat::SjisEqualNoCase(a, b);
}

bool IsUserKind(int kind) {
    return kind == kDictKindUserWrite || kind == kDictKindUser;
}

}  // namespace

CtdicAutoSelectDlgCore::CtdicAutoSelectDlgCore(CtdicSentenceSource& sentences,
                                               DdataDocParamDictInfo& setup,
                                               std::uint32_t techColor, std::string systemFolder,
                                               CdataAppParam* appParam)
    : m_sentences(sentences),
      m_setup(setup),
      m_techColor(techColor),
      m_strSystemFolder(std::move(systemFolder)),
      m_pAppParam(appParam) {
    // The count is taken once, here; Analyse checks its range against this number and does not ask
    // the source again.
    m_nSentCount = m_sentences.GetSentenceCount();
    m_nEnd = m_nSentCount;
}

bool CtdicAutoSelectDlgCore::HasTechnicalDictionaries(const DdataDocParamDictInfo& setup) {
    const CmtBridgeDataDictList* all = setup.m_pShared;
    for (int i = 0; all != nullptr && i < all->GetCount(); ++i) {
        if (all->GetAt(i)->GetKind() == kDictKindOptional) {
            return true;
        }
    }
    return false;
}

// Starts from nothing on every call, so ticks, highlights and ranks of an earlier run are gone
// afterwards. A null catalogue gives an empty grid.
void CtdicAutoSelectDlgCore::fillGrid() {
    m_rows.clear();
    m_candidates.clear();
    m_nInUseCount = 0;
    m_nDictInfoEtcCount = 0;
    const CmtBridgeDataDictList* all = m_setup.m_pShared;
    for (int i = 0; all != nullptr && i < all->GetCount(); ++i) {
        const CmtBridgeDataDict& dict = *all->GetAt(i);
        if (dict.GetKind() == kDictKindOptional) {
            DtdicGridRow row;
            row.name = dict.GetDictName();
            row.path = dict.GetPathName();
            row.base = CmtBridgeDataDict::GetBaseName(row.path);
            // The engine knows the candidates by base name, so Analyse matches its answer against
            // row.base and not against the path.
            m_candidates.push_back(row.base);
            m_rows.push_back(std::move(row));
        }
    }
    const CmtBridgeDataDictList& used = m_setup.m_dictList;
    for (int i = 0; i < used.GetCount(); ++i) {
        const CmtBridgeDataDict& dict = *used.GetAt(i);
        if (!dict.IsUsed()) {
            continue;
        }
        if (dict.GetKind() == kDictKindOptional) {
            for (DtdicGridRow& row : m_rows) {
                if (SamePath(row.path, dict.GetPathName())) {
                    row.checked = true;
                }
            }
            // Counted per used dictionary and not per ticked row, so one that the catalogue does
            // not list still counts as in use.
            ++m_nInUseCount;
        } else if (dict.GetKind() != kDictKindBasic) {
            // The basic dictionary is left out because the limit does not cover it, and technical
            // ones because CheckSetup counts their ticks. Two user dictionaries, a basic one and
            // three technical ones in use give 2 here.
            ++m_nDictInfoEtcCount;
        }
    }
}

// Both numbers are passed even when the format has no place for them; snprintf ignores surplus
// arguments. A text beyond 255 bytes would be cut.
void CtdicAutoSelectDlgCore::setStatus(const char* utf8Format, int first, int second) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, plat::Sjis(utf8Format).c_str(), first, second);
    m_strStatus = buffer;
}

std::string CtdicAutoSelectDlgCore::InitDialog() {
    fillGrid();
    setStatus(m_nInUseCount == 0
                  ? "カレントの文書を解析して利用可能な専門語辞書から適切なものを推定し選択します."
                    "\r\n解析対象となる文の範囲と制限時間(0秒では無制限)を指定して下さい."
                  : "カレントの文書を解析して利用可能な専門語辞書から適切なものを推定し選択します."
                    "\r\n(使用中として既に設定されている辞書があります)\r\n"
                    "解析対象となる文の範囲と制限時間(0秒では無制限)を指定して下さい.");
    if (m_pAppParam != nullptr) {
        // Without appParam the limit keeps the member's initial 10 seconds.
        m_pAppParam->LoadDialogInt(kSettingsSection, kLimitKey, &m_nLimit, 10);
    }
    return m_strStatus;
}

DtdicAnalysis CtdicAutoSelectDlgCore::Analyse(int start, int end, int limit) {
    // The engine replaces the names it is given by its selection, so the
    // rows and the candidates are made afresh for every run.
    m_bNoAnalysis = true;
    fillGrid();
    // The outcome starts as kFailed, so the engine failures below need to set only the message.
    DtdicAnalysis result;
    m_nStart = start;
    m_nEnd = end;
    // A bad range returns before the limit is stored, with the grid already refilled and locked. A
    // start of 5 with an end of 3 is blamed on the start field.
    if (start < 1 || end < start) {
        result = {DtdicAnalysis::kBadRange, plat::Sjis("開始文の入力値に誤りがあります。"),
                  kTdicIdStart};
        return result;
    }
    // With 40 sentences an end of 41 is refused, the message names 40 and the focus goes to the
    // end field.
    if (end > m_nSentCount) {
        char buffer[256];
        std::snprintf(
            buffer, sizeof buffer,
            plat::Sjis("終了文の入力値に誤りがあります。\r\n%d 文までが指定範囲です。").c_str(),
            m_nSentCount);
        result = {DtdicAnalysis::kBadRange, buffer, kTdicIdEnd};
        return result;
    }
    // A negative limit becomes 0, the dialog's value for no limit; the engine is given -1 for it.
    m_nLimit = std::max(limit, 0);

    setStatus("選択範囲の文を読み込んでいます...");
    m_sentenceTexts.clear();
    for (int n = start; n <= end; ++n) {
        m_sentenceTexts.push_back(m_sentences.GetSourceText(n));
    }
    setStatus("解析中です.しばらくお待ち下さい...");
    const char letter = m_sentences.IsFromEnglish() ? 'E' : 'J';
    std::vector<std::string> selected;
    // Stays negative when the engine cannot be opened, which skips both result branches below.
    int scanned = -1;
    if (!dsdbOpen(m_strSystemFolder, letter)) {
        result.message = plat::Sjis("専門語辞書自動選択処理の初期化に失敗しました。");
    } else {
        selected = m_candidates;
        scanned = dsdbSelect(m_sentenceTexts, letter, selected, m_nLimit == 0 ? -1 : m_nLimit);
        // Closed before the result is judged, so a failed selection does not leave the engine
        // open.
        dsdbClose();
        if (scanned < 0) {
            result.message = plat::Sjis("専門語辞書自動選択処理に失敗しました。");
        }
    }
    if (scanned >= 0 && selected.empty()) {
        result.outcome = DtdicAnalysis::kNothingFound;
        setStatus(
            "該当する辞書が見つかりませんでした.\r\n指定範囲を変更して再度解析してみて下さい.");
    } else if (scanned >= 0) {
        result.outcome = DtdicAnalysis::kFound;
        m_bNoAnalysis = false;
        // The position in the engine's answer becomes the sort key: a selection of "med", "law"
        // gives those rows 1 and 2, while the others keep 999. The first row with a matching base
        // name takes the rank.
        for (size_t rank = 0; rank < selected.size(); ++rank) {
            for (DtdicGridRow& row : m_rows) {
                if (plat::SjisEqualNoCase(row.base, selected[rank])) {
                    row.checked = true;
                    row.highlighted = true;
                    row.key = static_cast<int>(rank) + 1;
                    break;
                }
            }
        }
        // Rows without a rank all share 999, so the sort must be stable to keep them in catalogue
        // order below the ranked ones.
        std::stable_sort(
            m_rows.begin(), m_rows.end(),
            [](const DtdicGridRow& a, const DtdicGridRow& b) { return a.key < b.key; });
        setStatus(m_nLimit != 0
                      ? "制限時間内に %d 文チェックを行い、該当する辞書が %d 個見つかりました."
                        "\r\n実際に使用する辞書をチェックして設定して下さい."
                      : "%d 文チェックを行い、該当する辞書が %d 個見つかりました.\r\n"
                        "実際に使用する辞書をチェックして設定して下さい.",
                  scanned, static_cast<int>(selected.size()));
    }
    if (m_pAppParam != nullptr) {
        // Reached after a failed or fruitless run too, so the limit entered is remembered whatever
        // the outcome.
        m_pAppParam->SaveDialogInt(kSettingsSection, kLimitKey, m_nLimit);
    }
    return result;
}

void CtdicAutoSelectDlgCore::SetChecked(size_t row, bool checked) {
    if (IsEditable() && row < m_rows.size()) {
        m_rows[row].checked = checked;
    }
}

// Adds the ticked rows to the other dictionaries counted by fillGrid: 8 ticks and 2 others make 10
// and pass, 9 and 2 make 11 and do not. message may be null when only the verdict matters.
bool CtdicAutoSelectDlgCore::CheckSetup(std::string* message) const {
    const int checks = static_cast<int>(std::count_if(
        m_rows.begin(), m_rows.end(), [](const DtdicGridRow& r) { return r.checked; }));
    const int total = checks + m_nDictInfoEtcCount;
    CtraceApi::TraceFile(
        "CtdicAutoSelectDlg::checkSetup() MAXDICNUM - 2 = %d, nCheckCount + m_nDictInfoEtcCount = "
        "%d\n",
        kMaxDicts, total);
    if (total <= kMaxDicts) {
        return true;
    }
    if (message != nullptr) {
        *message = plat::Sjis(
            "基本語辞書以外の辞書の合計が10個よりも多くなります。\n10個以下になるように選択して下さ"
            "い。");
    }
    return false;
}

// Builds the new list in a fixed order: a used user dictionary that stood first, the ticked
// technical ones in row order, then the remaining used ones in their old order. Unused entries are
// dropped.
void CtdicAutoSelectDlgCore::Apply() {
    const CmtBridgeDataDictList& old = m_setup.m_dictList;
    CmtBridgeDataDictList list;
    const CmtBridgeDataDict* first = old.GetAt(0);
    if (first != nullptr && first->IsUsed() && IsUserKind(first->GetKind())) {
        list.Add(*first);
    }
    const CmtBridgeDataDictList* all = m_setup.m_pShared;
    for (const DtdicGridRow& row : m_rows) {
        for (int i = 0; row.checked && all != nullptr && i < all->GetCount(); ++i) {
            const CmtBridgeDataDict& dict = *all->GetAt(i);
            if (dict.GetKind() == kDictKindOptional && SamePath(dict.GetPathName(), row.path)) {
                // Colour and used flag are set on a copy, so the shared catalogue keeps its own
                // record.
                CmtBridgeDataDict copy = dict;
                copy.SetColor(m_techColor);
                copy.SetUsed(true);
                list.Add(copy);
                break;
            }
        }
    }
    for (int i = 0; i < old.GetCount(); ++i) {
        const CmtBridgeDataDict& dict = *old.GetAt(i);
        if (!dict.IsUsed()) {
            continue;
        }
        if (IsUserKind(dict.GetKind())) {
            // A used user dictionary at index 0 already heads the new list; adding it here would
            // list it twice.
            if (i != 0) {
                list.Add(dict);
            }
        } else if (dict.GetKind() == kDictKindOptional) {
            // Looks for the old technical dictionary among the ticked ones added above. One whose
            // tick was removed finds no match and so leaves the document.
            for (int k = 0; k < list.GetCount(); ++k) {
                if (SamePath(list.GetAt(k)->GetPathName(), dict.GetPathName())) {
                    list.ReplaceAt(k, dict);  // a dictionary that stays keeps its own record
                    break;
                }
            }
        } else {
            list.Add(dict);
        }
    }
    // Has to come last, since old and first refer into the list being replaced.
    m_setup.m_dictList = std::move(list);
}

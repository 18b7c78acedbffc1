// The text and HTML reports of a document's translation-memory switches,
// dictionaries and English-check settings. Text reports end lines with CR LF,
// HTML reports with LF; every value put into HTML is escaped.
#include "client/modules/data/docParam/dataDocParam.h"
#include "components/sharevault/sharedFileMgr.h"
#include "lib/fileio/htmlEscape.h"
#include "platform/codePage.h"

namespace {

// Any nonzero value counts as on, negative ones included.
std::string plusMinus(std::int32_t value) {
    return value != 0 ? "+" : "-";
}
std::string box(std::int32_t value) {
    return value != 0 ? plat::Sjis("■") : plat::Sjis("□");
}

// Escapes the label only; the box is one of two fixed characters and needs no escaping.
std::string modeHtmlRow(std::string_view label, std::int32_t value) {
    return "<tr>\n<td>\n" + vellum::EscapeHtml(label) + "\n</td>\n<td align=center>\n" +
           box(value) + "\n</td>\n</tr>\n";
}

// Changes only the letters A to Z, whatever the locale. It is used for dictionary extensions, not
// for names or paths, which are shown as stored.
std::string asciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string spellCheckText(std::int32_t spellCheck) {
    return spellCheck != 0 ? plat::Sjis("スペル＋文法チェック") : plat::Sjis("スペルのみチェック");
}

// Levels other than 0 and 1 are all reported as formal.
std::string syntaxLevelText(std::int32_t level) {
    switch (level) {
        case 0:
            return plat::Sjis("カジュアル(プライベートな文書)");
        case 1:
            return plat::Sjis("標準(一般的に使用される書類など)");
        default:
            return plat::Sjis("フォーマル(契約/ビジネスの正式書類など)");
    }
}

}  // namespace

// The document class for a direction can append this to its own report, as CdataDocParamJE does,
// so the text begins with its own heading and ends with a line break.
std::string CdataDocParam::GetModeText() const {
    std::string text = plat::Sjis("<訳文生成方法>\r\n");
    text += plat::Sjis("　完全一致検索 (") + plusMinus(m_tmSearch.Exact) + ")\r\n";
    text += plat::Sjis("　類似文検索 (") + plusMinus(m_tmSearch.Near) + ")\r\n";
    text += plat::Sjis("　文型一致検索 (") + plusMinus(m_tmSearch.Pattern) + ")\r\n";
    text += plat::Sjis("　機械翻訳 (") + plusMinus(m_tmSearch.Quorin) + ")\r\n";
    text += plat::Sjis("<オプション翻訳>\r\n");
    text +=
        plat::Sjis("　翻訳メモリを訳に反映させる (") + plusMinus(m_tmSearch.OptTranUseTM) + ")\r\n";
    return text;
}

// Returns table rows without a table around them; the caller has to supply the opening and closing
// tags. The rows run exact, pattern, near, while the text report runs exact, near, pattern.
std::string CdataDocParam::GetModeHtml() const {
    std::string html = "<tr class=\"TABLE_HEADER\">\n";
    html += plat::Sjis("<td colspan=2>\n訳文生成方法\n</td>\n</tr>\n");
    html += modeHtmlRow(plat::Sjis("完全一致検索"), m_tmSearch.Exact);
    html += modeHtmlRow(plat::Sjis("文型一致検索"), m_tmSearch.Pattern);
    html += modeHtmlRow(plat::Sjis("類似文検索"), m_tmSearch.Near);
    html += modeHtmlRow(plat::Sjis("機械翻訳"), m_tmSearch.Quorin);
    html += "<tr class=\"TABLE_HEADER\">\n";
    html += plat::Sjis("<td colspan=2>\nオプション翻訳\n</td>\n</tr>\n");
    html += modeHtmlRow(plat::Sjis("翻訳メモリを訳に反映させる"), m_tmSearch.OptTranUseTM);
    return html;
}

// Lists the dictionaries in list order, then the learning dictionary. Unlike GetModeText, the
// result ends without a line break.
std::string CdataDocParam::GetDictText() const {
    std::string text = plat::Sjis("<辞書>\r\n") + plat::Sjis("　使用中の辞書一覧\r\n");
    const CmtBridgeDataDictList& list = m_dictInfo.m_dictList;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CmtBridgeDataDict& dict = *list.GetAt(i);
        std::string ext;
        // Paths are kept without extension, so it is added for display. A dictionary without a
        // path gets none, or its line would show a lone extension.
        if (!dict.GetPathName().empty()) {
            ext = asciiLower(dict.GetDictExt(m_nDirection));
        }
        text += plat::Sjis("　　") + dict.GetDictName() + " [" + dict.GetKindName() + "] " +
                dict.GetPathName() + ext + "\r\n";
    }
    text += plat::Sjis("<学習辞書>\r\n");
    text += plat::Sjis("　学習辞書を使用する (") + plusMinus(m_dictInfo.UseLearnDic) + ") ";
    // Whether the dictionary learns is mentioned only while it is in use, but its path below is
    // printed either way.
    if (m_dictInfo.UseLearnDic != 0) {
        text += plat::Sjis("　") + (m_dictInfo.LearnDicReadOnly != 0
                                        ? plat::Sjis("学習しない(読込専用)")
                                        : plat::Sjis("学習する"));
    }
    text += "\r\n";
    // The extension depends on the direction: a path ending in "user" is shown as "user.jld" for
    // direction 1 and "user.ldc" otherwise.
    text += plat::Sjis("　学習辞書 = ") + m_dictInfo.m_strLearnDicPath +
            (m_nDirection == 1 ? ".jld" : ".ldc");
    return text;
}

// Everything sits in one table of three columns, so rows with fewer cells fill the width with
// colspan; a new row has to add up to three as well.
std::string CdataDocParam::GetDictHtml() const {
    std::string html = plat::Sjis("<div class=\"TABLE_TITLE\">辞書</div>\n");
    html += "<table border=1 width=100% cellspacing=0>\n";
    html += "<tr class=\"TABLE_HEADER\">\n<td colspan=3>\n";
    html += plat::Sjis("使用中の辞書\n");
    html += "</td>\n</tr>\n";
    const CmtBridgeDataDictList& list = m_dictInfo.m_dictList;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CmtBridgeDataDict& dict = *list.GetAt(i);
        // Escaped once here because both kinds of row below insert it unchanged.
        std::string label =
            vellum::EscapeHtml(dict.GetDictName() + " [" + dict.GetKindName() + "]");
        // The basic dictionary is shown with dashes in place of a path, and the lookup of a shared
        // file is skipped for it.
        if (dict.GetID() == kDictIdBasic) {
            html += "<tr>\n<td width=120>\n" + label +
                    "\n</td>\n<td align=center colspan=2>\n---\n</td>\n</tr>\n";
            continue;
        }
        std::string shown = dict.GetPathName();
        // A downloaded copy of a shared dictionary shows the shared file.
        if (CsharedFileMgr* mgr = CsharedFileMgr::GetInstance()) {
            const DsharedFileInfo* info =
                mgr->ElementInfoFromDownloadPath(m_nDirection == 1 ? 1 : 0, shown);
            if (info != nullptr) {
                shown = info->m_strNetPath;
            }
        }
        // The extension comes after the lookup because the shared-file records hold paths without
        // one; adding it earlier would keep a download path from matching. An empty path stays
        // empty.
        if (!shown.empty()) {
            shown += asciiLower(dict.GetDictExt(m_nDirection));
        }
        html += "<tr>\n<td width=120>\n" + label + "\n</td>\n<td colspan=2>\n" +
                vellum::EscapeHtml(shown) + "\n</td>\n</tr>\n";
    }
    html += "<tr class=\"TABLE_HEADER\">\n<td colspan=3>\n";
    html += plat::Sjis("学習辞書\n");
    html += "</td>\n</tr>\n";
    // In use, the row has three cells: the state, whether it learns, and the escaped path.
    // Otherwise one cell spans all three columns and no path is shown.
    if (m_dictInfo.UseLearnDic != 0) {
        std::string learning =
            m_dictInfo.LearnDicReadOnly != 0 ? plat::Sjis("学習しない") : plat::Sjis("学習する");
        html += "<tr>\n<td width=120 align=center>\n" + plat::Sjis("使用する") +
                "\n</td>\n<td width=120 align=center>\n" + learning + "\n</td>\n<td>\n" +
                vellum::EscapeHtml(m_dictInfo.m_strLearnDicPath +
                                   (m_nDirection == 1 ? ".jld" : ".ldc")) +
                "\n</td>\n</tr>\n";
    } else {
        html +=
            "<tr>\n<td align=center colspan=3>\n" + plat::Sjis("使用しない") + "\n</td>\n</tr>\n";
    }
    html += "</table>\n";
    return html;
}

// The grammar level appears only when grammar is checked, that is when SpellCheck is nonzero.
std::string CdataDocParam::GetSpellText() const {
    std::string text = plat::Sjis("<チェック項目>\r\n");
    text += plat::Sjis("　") + spellCheckText(m_spell.SpellCheck) + "\r\n";
    if (m_spell.SpellCheck != 0) {
        text += plat::Sjis("<文法チェックのレベル>\r\n");
        text += plat::Sjis("　") + syntaxLevelText(m_spell.SyntaxLevel) + "\r\n";
    }
    return text;
}

// Unlike the text report, this one shows the grammar level even when only spelling is checked.
std::string CdataDocParam::GetSpellHtml() const {
    auto row = [](const std::string& value) {
        return "<tr>\n<td>\n" + vellum::EscapeHtml(value) + "\n</td>\n</tr>\n";
    };
    std::string html = plat::Sjis("<div class=\"TABLE_TITLE\">英文チェック</div>\n");
    html += "<table border=1 width=100% cellspacing=0>\n";
    html += "<tr class=\"TABLE_HEADER\">\n<td>\n" + plat::Sjis("チェック項目\n") + "</td>\n</tr>\n";
    html += row(spellCheckText(m_spell.SpellCheck));
    html += "<tr class=\"TABLE_HEADER\">\n<td>\n" + plat::Sjis("文法チェックのレベル\n") +
            "</td>\n</tr>\n";
    html += row(syntaxLevelText(m_spell.SyntaxLevel));
    html += "</table>\n";
    return html;
}

/*
 * Keeps the translation mode of a document of direction 0: a set of switches and, in groups, the
 * chosen rendering of each headword. The constructor fills both from the install defaults;
 * LoadMode lays stored values over them and SaveMode writes them back. ApplyModeToEngine sends
 * them to the engine, WriteModeBlock and ReadModeBlock pack the switches into 32-bit words, and
 * the remaining methods report them as text or HTML. The rendering texts run parallel to
 * GetTranSpecRows, so an index means the same row in both.
 */
#include "client/modules/data/docParam/dataDocParamEJ.h"

#include <cstdio>

#include "lib/fileio/htmlEscape.h"
#include "platform/byteBuffer.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

// Ties a settings key to its member, so that loading defaults, loading and saving run over one
// table. A new switch needs a row there and also its own place in ApplyModeToEngine and in the
// mode block.
struct CSwitch {
    const char* key;
    std::int32_t CdataModeEJInfo::*member;
};
constexpr CSwitch kSwitches[] = {
    {"Up", &CdataModeEJInfo::Up},
    {"Long", &CdataModeEJInfo::Long},
    {"Meirei", &CdataModeEJInfo::Meirei},
    {"Desumasu", &CdataModeEJInfo::Desumasu},
    {"Nakaguro", &CdataModeEJInfo::Nakaguro},
    {"ProperNoun", &CdataModeEJInfo::ProperNoun},
    {"Compound", &CdataModeEJInfo::Compound},
    {"ApostropheS", &CdataModeEJInfo::ApostropheS},
};

// The switches the reports show, with their labels; Nakaguro only goes to
// the engine.
struct CReportedSwitch {
    const char* label;
    std::int32_t CdataModeEJInfo::*member;
};
// The reports print the switches in the order of these rows.
constexpr CReportedSwitch kReported[] = {
    {"大文字を小文字にして訳す", &CdataModeEJInfo::Up},
    {"長い文章を節・区ごとに切って訳す", &CdataModeEJInfo::Long},
    {"命令文を平叙文として訳す", &CdataModeEJInfo::Meirei},
    {"ですます調で訳す", &CdataModeEJInfo::Desumasu},
    {"固有名詞を英語のまま表示する", &CdataModeEJInfo::ProperNoun},
    {"合成語を分割して訳す", &CdataModeEJInfo::Compound},
    {"「～'s」を常に所有格と訳す", &CdataModeEJInfo::ApostropheS},
};

// The index is the group number, so the order must match the groups of GetTranSpecRows.
constexpr const char* kGroupLabels[CdataDocParamEJ::kTranSpecGroups] = {
    "助動詞", "接続詞", "前置詞", "冠詞・代名詞", "カタカナ", "その他"};

// Rows count from 0 but keys from 01: the prefix "ETC" with row 1 gives "ETC02", the key
// LoadTranSpecGroup treats specially.
std::string specKey(const std::string& prefix, size_t row) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%02zu", prefix.c_str(), row + 1);
    return buffer;
}

// "<" and ">" written as entities, as the text report shows them.
std::string angleEntities(std::string_view text) {
    return plat::SjisReplaceSingleBytes(text, [](char c) -> const char* {
        return c == '<' ? "&lt;" : c == '>' ? "&gt;" : nullptr;
    });
}

}  // namespace

// One catalogue serves every document of this class. It is made on first use and lives until the
// program ends; the documents hold only a pointer to it.
CmtBridgeDataDictList* CdataDocParamEJ::SharedDictList() {
    static CmtBridgeDataDictList catalogue;
    return &catalogue;
}

// The texts are sized to their rows first, because LoadTranSpecGroup later walks the existing
// entries and adds none. The catalogue pointer must be set before LoadDefaultDict, which fills the
// catalogue found there.
CdataDocParamEJ::CdataDocParamEJ(CdataDocParamAppLink& app, MsgOwnerWindow frame)
    : CdataDocParam(app, frame, 0) {
    for (int g = 0; g < kTranSpecGroups; ++g) {
        m_tranSpec[static_cast<size_t>(g)].assign(GetTranSpecRows(g).size(), std::string());
    }
    m_dictInfo.m_pShared = SharedDictList();
    LoadDefaultMode(nullptr, nullptr, 1);
    LoadDefaultDict(nullptr, nullptr);
    LoadDefaultSpell(nullptr);
}

// A null mode stands for the document's own. The rendering texts have no such parameter: a nonzero
// withSpecs resets those of the document, and zero leaves them untouched.
void CdataDocParamEJ::LoadDefaultMode(DdataDocParamTmSearch* tm, CdataModeEJInfo* mode,
                                      int withSpecs) {
    LoadDefaultTmSearch(tm);
    CdataModeEJInfo& target = mode != nullptr ? *mode : m_mode;
    // A freshly made structure supplies the value of any key the install defaults lack.
    const CdataModeEJInfo defaults;
    varnel::RegIniAccessor& ini = m_app.GetInstallDefaults();
    ini.SetSection("MODE.EJ");
    for (const CSwitch& item : kSwitches) {
        target.*item.member = ini.GetInt(item.key, defaults.*item.member);
    }
    if (withSpecs != 0) {
        LoadDefaultTranSpec();
    }
}

void CdataDocParamEJ::LoadDefaultTranSpec() {
    for (int g = 0; g < kTranSpecGroups; ++g) {
        LoadDefaultTranSpecGroup(g);
    }
}

// Rebuilds the group from its rows, so that afterwards it has exactly one text for each row. A
// group number out of range makes at() throw.
void CdataDocParamEJ::LoadDefaultTranSpecGroup(int group) {
    const std::vector<DtranSpecItem>& rows = GetTranSpecRows(group);
    std::vector<std::string>& list = m_tranSpec.at(static_cast<size_t>(group));
    std::string prefix = GetTranSpecPrefix(group);
    varnel::RegIniAccessor& ini = m_app.GetInstallDefaults();
    ini.SetSection("MODE.EJ");
    list.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        // The first choice of a row is its default, so each row needs at least one. A group
        // without a prefix has no keys and keeps these first choices.
        std::string value = rows[i].m_choices.front();
        if (!prefix.empty()) {
            value = ini.GetString(specKey(prefix, i), value);
        }
        list.push_back(value);
    }
}

// A key missing from the store takes the value of m_mode, even when another structure is being
// filled. The section here is "MODE\EJ", while the install defaults use "MODE.EJ".
void CdataDocParamEJ::LoadMode(std::string_view file, DdataDocParamTmSearch* tm,
                               CdataModeEJInfo* mode, int withSpecs) {
    LoadTmSearch(file, tm);
    CdataModeEJInfo& target = mode != nullptr ? *mode : m_mode;
    varnel::RegIniAccessor& accessor = modeAccessor(file);
    accessor.SetSection("MODE\\EJ");
    for (const CSwitch& item : kSwitches) {
        target.*item.member = accessor.GetInt(item.key, m_mode.*item.member);
    }
    if (withSpecs != 0) {
        LoadTranSpec(file);
    }
}

void CdataDocParamEJ::LoadTranSpec(std::string_view file) {
    for (int g = 0; g < kTranSpecGroups; ++g) {
        LoadTranSpecGroup(g, file);
    }
}

// The list keeps its length, and a missing key keeps the present text, so the defaults must have
// been loaded before.
void CdataDocParamEJ::LoadTranSpecGroup(int group, std::string_view file) {
    std::vector<std::string>& list = m_tranSpec.at(static_cast<size_t>(group));
    std::string prefix = GetTranSpecPrefix(group);
    varnel::RegIniAccessor& accessor = modeAccessor(file);
    accessor.SetSection("MODE\\EJ");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string key = specKey(prefix, i);
        std::string value = accessor.GetString(key, list[i]);
        // Older versions stored these texts for the same choices.
        if (key == "ETC02") {
            // The text is changed to the present wording only in memory; the store keeps the old
            // one until the mode is saved.
            if (value == plat::Sjis("半角文字を全角文字に変換する")) {
                value = plat::Sjis("半角文字を全角に変換する");
            } else if (value == plat::Sjis("全角文字を半角文字に変換する")) {
                value = plat::Sjis("全角文字を半角に変換する");
            }
        }
        list[i] = value;
    }
}

// Writes each row, changed or not, under the key from which LoadTranSpecGroup reads it.
void CdataDocParamEJ::SaveTranSpecGroup(int group, std::string_view file) {
    const std::vector<std::string>& list = m_tranSpec.at(static_cast<size_t>(group));
    std::string prefix = GetTranSpecPrefix(group);
    varnel::RegIniAccessor& accessor = modeAccessor(file);
    accessor.SetSection("MODE\\EJ");
    for (size_t i = 0; i < list.size(); ++i) {
        accessor.WriteString(specKey(prefix, i), list[i]);
    }
}

// The base class saves its part first; the section is selected after that, so the switches do not
// depend on where the base class left the accessor.
void CdataDocParamEJ::SaveMode(std::string_view file) {
    CdataDocParam::SaveMode(file);
    varnel::RegIniAccessor& accessor = modeAccessor(file);
    accessor.SetSection("MODE\\EJ");
    for (const CSwitch& item : kSwitches) {
        accessor.WriteInt(item.key, m_mode.*item.member);
    }
    for (int g = 0; g < kTranSpecGroups; ++g) {
        SaveTranSpecGroup(g, file);
    }
}

// Returns 1 only if the engine accepts every request. The renderings go first, and the first
// refusal ends the call: groups already sent stay with the engine, and the switches are not sent.
int CdataDocParamEJ::ApplyModeToEngine(CmtBridgeBase* engine) {
    if (engine == nullptr) {
        return 0;
    }
    for (int g = 0; g < kTranSpecGroups; ++g) {
        if (!ApplyTranSpecToEngine(engine, g)) {
            return 0;
        }
    }
    CmtBridgeParam block;
    block.SetAttributeMode(m_mode.Up, m_mode.Long, m_mode.Meirei, m_mode.Desumasu, m_mode.Nakaguro,
                           m_mode.ProperNoun, m_mode.Compound, m_mode.ApostropheS,
                           m_dictInfo.UseLearnDic, m_dictInfo.UseLearnDic);
    return engine->Request(eRequestTypeSetAttributeMode, &block) ? 1 : 0;
}

// Neighbouring rows with the same headword go out as one request, their labels and texts joined by
// tabs in the same order. Rows with the headwords A, A, B make two requests, the first carrying
// two labels and two texts.
int CdataDocParamEJ::ApplyTranSpecToEngine(CmtBridgeBase* engine, int group) {
    if (engine == nullptr) {
        return 0;
    }
    const std::vector<DtranSpecItem>& rows = GetTranSpecRows(group);
    const std::vector<std::string>& texts = m_tranSpec.at(static_cast<size_t>(group));
    size_t count = std::min(rows.size(), texts.size());
    for (size_t i = 0; i < count;) {
        const DtranSpecItem& first = rows[i];
        std::string labels = first.m_strLabel;
        std::string values = texts[i];
        size_t next = i + 1;
        // Only adjacent rows are joined, so rows of one headword must stand together in the table.
        // The code sent is that of the first row.
        while (next < count && rows[next].m_strHeadword == first.m_strHeadword) {
            labels += "\t" + rows[next].m_strLabel;
            values += "\t" + texts[next];
            ++next;
        }
        CmtBridgeParam block;
        block.SetAttributeModeTranSpec(first.m_strHeadword, first.m_strCode, labels, values);
        if (!engine->Request(eRequestTypeSetTranSpec, &block)) {
            return 0;
        }
        i = next;
    }
    return 1;
}

// Writes thirteen 32-bit words, 52 bytes in all. ReadModeBlock knows each value by its position
// alone, so the order is the format and must not change.
int CdataDocParamEJ::WriteModeBlock(std::string& buffer, size_t& size) {
    plat::ByteWriter writer(buffer);
    writer.I32(m_mode.Up);
    writer.I32(m_mode.Long);
    writer.I32(m_mode.Meirei);
    writer.I32(m_mode.Desumasu);
    writer.I32(m_mode.Nakaguro);
    writer.I32(m_dictInfo.UseLearnDic);
    // Packs the search switches into one word: Exact with Pattern gives 0x05. Quorin has the bit
    // 0x10 and is also written as the next word.
    std::uint32_t bits =
        (m_tmSearch.Exact != 0 ? 0x01u : 0u) | (m_tmSearch.Near != 0 ? 0x02u : 0u) |
        (m_tmSearch.Pattern != 0 ? 0x04u : 0u) | (m_tmSearch.Quorin != 0 ? 0x10u : 0u);
    writer.U32(bits);
    writer.I32(m_tmSearch.Quorin != 0 ? 1 : 0);
    writer.I32(m_mode.ProperNoun);
    writer.I32(m_mode.Compound);
    writer.I32(m_mode.ApostropheS);
    writer.I32(m_tmSearch.OptTranUseTM != 0 ? 1 : 0);
    writer.I32(-1);
    size = writer.Size();
    return 1;
}

// Accepts a block of up to thirteen words and refuses a longer one. A shorter block sets only the
// words it has, and the other values stay. Odd bytes at the end are ignored: 30 bytes count as
// seven words.
int CdataDocParamEJ::ReadModeBlock(const void* block, size_t size, int stopBeforeSwitches) {
    size_t words = size / 4;
    if (words > 13 || (words > 0 && block == nullptr)) {
        return 0;
    }
    // The words go into copies that are stored together after the loop, so a refused block changes
    // nothing.
    CdataModeEJInfo mode = m_mode;
    DdataDocParamTmSearch tm = m_tmSearch;
    std::int32_t useLearn = m_dictInfo.UseLearnDic;
    plat::ByteReader reader(block, words * 4);
    for (size_t i = 0; i < words; ++i) {
        std::int32_t word = 0;
        reader.I32(&word);
        // Stops after the first six words, which are five mode switches and the learning switch.
        // The search settings and all later values then stay as they were.
        if (i == 6 && stopBeforeSwitches != 0) {
            break;
        }
        bool last = false;
        switch (i) {
            case 0:
                mode.Up = word;
                break;
            case 1:
                mode.Long = word;
                break;
            case 2:
                mode.Meirei = word;
                break;
            case 3:
                mode.Desumasu = word;
                break;
            case 4:
                mode.Nakaguro = word;
                break;
            case 5:
                useLearn = word;
                break;
            case 6:
                tm.Exact = (word & 0x01) != 0 ? 1 : 0;
                tm.Near = (word & 0x02) != 0 ? 1 : 0;
                tm.Pattern = (word & 0x04) != 0 ? 1 : 0;
                tm.Quorin = (word & 0x10) != 0 ? 1 : 0;
                break;
            // This word comes after the bits and decides Quorin; the bit counts only when the
            // block ends before it.
            case 7:
                tm.Quorin = word != 0 ? 0x10 : 0;
                break;
            case 8:
                // Blocks of older versions end here with their marker.
                if (word < 0) {
                    // ProperNoun, Compound, ApostropheS and OptTranUseTM then keep the values the
                    // document had.
                    last = true;
                } else {
                    mode.ProperNoun = word;
                }
                break;
            case 9:
                mode.Compound = word;
                break;
            case 10:
                mode.ApostropheS = word != 0 ? 1 : 0;
                break;
            case 11:
                tm.OptTranUseTM = word != 0 ? 1 : 0;
                break;
            // Only word 12 gets here, the closing -1 of WriteModeBlock; its value is not checked.
            default:
                break;
        }
        if (last) {
            break;
        }
    }
    m_mode = mode;
    m_tmSearch = tm;
    m_dictInfo.UseLearnDic = useLearn;
    return 1;
}

// Lines end in CR LF. The switches come first, then the renderings by group, and the text of the
// base class closes the report.
std::string CdataDocParamEJ::GetModeText() const {
    std::string text = plat::Sjis("<訳出方法>\r\n");
    for (const CReportedSwitch& item : kReported) {
        text += plat::Sjis("　") + plat::Sjis(item.label) + " (" +
                (m_mode.*item.member != 0 ? "+" : "-") + ")\r\n";
    }
    text += plat::Sjis("<訳の指定>\r\n　見出し語一覧\r\n");
    for (int g = 0; g < kTranSpecGroups; ++g) {
        text += plat::Sjis("　[") + plat::Sjis(kGroupLabels[g]) + "]\r\n";
        const std::vector<DtranSpecItem>& rows = GetTranSpecRows(g);
        const std::vector<std::string>& texts = m_tranSpec[static_cast<size_t>(g)];
        // Both lengths are tested, so a difference between texts and rows shortens the report and
        // reads past neither.
        for (size_t i = 0; i < texts.size() && i < rows.size(); ++i) {
            std::string value = angleEntities(texts[i]);
            // A row without a label is printed without the parentheses.
            if (!rows[i].m_strLabel.empty()) {
                text += plat::Sjis("　　\"") + rows[i].m_strHeadword + "\"(" + rows[i].m_strLabel +
                        ") = \"" + value + "\"\r\n";
            } else {
                text += plat::Sjis("　　\"") + rows[i].m_strHeadword + "\" = \"" + value + "\"\r\n";
            }
        }
    }
    return text + CdataDocParam::GetModeText();
}

// An outer table sets two tables side by side, the switches on the left and the base class's part
// on the right. The right table is opened and closed here, so the base class must deliver its
// contents only.
std::string CdataDocParamEJ::GetModeHtml() const {
    std::string html = plat::Sjis("<div class=\"TABLE_TITLE\">翻訳</div>\n");
    html += "<table border=0 width=100% cellspacing=0>\n<tr>\n<td valign=top>\n";
    html += "<table border=1 width=240 cellspacing=0>\n<tr class=\"TABLE_HEADER\">\n";
    html += "<td colspan=2>\n" + plat::Sjis("訳出方法\n") + "</td>\n</tr>\n";
    for (const CReportedSwitch& item : kReported) {
        html += "<tr>\n<td>\n" + vellum::EscapeHtml(plat::Sjis(item.label)) +
                "\n</td>\n<td align=center>\n" +
                (m_mode.*item.member != 0 ? plat::Sjis("■") : plat::Sjis("□")) + "\n</td>\n</tr>\n";
    }
    html += "</table>\n</td>\n";
    html += "<td valign=top>\n<table border=1 width=230 cellspacing=0>\n";
    html += CdataDocParam::GetModeHtml();
    html += "</table>\n</td>\n</tr>\n</table>\n";
    return html;
}

std::string CdataDocParamEJ::GetTranSpecHtml() const {
    std::string html = plat::Sjis("<div class=\"TABLE_TITLE\">訳の指定</div>\n");
    html += "<table border=1 width=100% cellspacing=0>\n";
    for (int g = 0; g < kTranSpecGroups; ++g) {
        html += "<tr class=\"TABLE_HEADER\">\n<td colspan=3>\n" + plat::Sjis(kGroupLabels[g]) +
                "\n</td>\n</tr>\n";
        const std::vector<DtranSpecItem>& rows = GetTranSpecRows(g);
        const std::vector<std::string>& texts = m_tranSpec[static_cast<size_t>(g)];
        // The number of table rows that share one headword cell: four in group 1, three in group
        // 2. Zero marks groups shown without labels, where the text spans two columns to fill the
        // three of the table.
        size_t span = g == 1 ? 4 : (g == 2 ? 3 : 0);
        for (size_t j = 0; j < texts.size() && j < rows.size(); ++j) {
            std::string headword = vellum::EscapeHtml(rows[j].m_strHeadword);
            std::string label = vellum::EscapeHtml(rows[j].m_strLabel);
            std::string value = vellum::EscapeHtml(texts[j]);
            if (span == 0) {
                html += "<tr>\n<td>\n" + headword + "\n</td>\n<td colspan=2>\n" + value +
                        "\n</td>\n</tr>\n";
            } else if (j % span == 0) {
                html += "<tr>\n<td rowspan=" + std::to_string(span) + ">\n" + headword +
                        "\n</td>\n<td>\n" + label + "\n</td>\n<td>\n" + value + "\n</td>\n</tr>\n";
            } else {
                html += "<tr>\n<td>\n" + label + "\n</td>\n<td>\n" + value + "\n</td>\n</tr>\n";
            }
        }
    }
    html += "</table>\n";
    return html;
}

/*
 * Moves one set of Japanese-to-English settings between the install defaults, a mode store, the
 * engine, a binary mode block and the text and HTML reports. Loading fills m_mode and the number
 * rule in m_tranSpec[0]; saving, the engine requests and the reports read them back. The
 * constructor loads the defaults first, and a later LoadMode uses the values then in force as its
 * fallbacks, so a store that lacks a key leaves the earlier setting standing. The mode block holds
 * the mode values and the learning-dictionary switch, but not the number rule.
 */
#include "client/modules/data/docParam/dataDocParamJE.h"

#include "client/modules/data/tables/dataStaticTables.h"
#include "lib/fileio/htmlEscape.h"
#include "lib/settings/blockString.h"
#include "platform/asciiNoCase.h"
#include "platform/byteBuffer.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

// The order is part of the stored format: SyugoIndex counts from 1, so 4 means "he" in saved
// settings, mode blocks and the engine's list. Reordering would change the meaning of existing
// documents.
constexpr const char* kSubjects[] = {"I", "you", "it", "he", "she", "we", "they"};
// Addressed by MokutekiIndex in the same way: 1 is "it", 3 is "them", 8 is "that".
constexpr const char* kObjects[] = {"it", "you", "them", "us", "me", "him", "her", "that"};

// The engine receives the user's text and the listed words as one
// comma-separated list: a comma in the user's text would shift it.
std::string withoutListCommas(std::string_view text) {
    // Static because the lambda hands out a pointer into this string, which has to stay valid
    // while the replacement runs.
    static const std::string kFullWidthComma = plat::Sjis("，");
    return plat::SjisReplaceSingleBytes(
        text, [](char c) { return c == ',' ? kFullWidthComma.c_str() : nullptr; });
}

// A form outside the table yields an empty string, so an odd stored value shows as an empty entry
// in the reports instead of reading past the table.
std::string omissionText(std::int32_t form) {
    std::span<const std::string> texts = ModeJEBeVerbTexts();
    return form >= 0 && form < static_cast<std::int32_t>(texts.size()) ? texts[form]
                                                                       : std::string();
}

std::string negationText(std::int32_t notShort) {
    return notShort != 0 ? "isn't/can't" : "is not/cannot";
}

// Every value other than 1 and 2, 0 included, is reported as the perfect form.
std::string siteiruText(std::int32_t siteiru) {
    switch (siteiru) {
        case 1:
            return plat::Sjis("現在形で訳す");
        case 2:
            return plat::Sjis("現在進行形で訳す");
        default:
            return plat::Sjis("完了形で訳す");
    }
}

std::string unknownText(std::int32_t roman) {
    return roman != 0 ? plat::Sjis("ローマ字にする") : plat::Sjis("原文のまま");
}

// A value other than 0 or 1 leaves the entry blank in the reports.
std::string articleText(std::int32_t article) {
    switch (article) {
        case 0:
            return plat::Sjis("自動");
        case 1:
            return plat::Sjis("無冠詞優先");
        default:
            return {};
    }
}

// The codes are the choices listed in GetTranSpecRow. A choice added there needs its wording here
// too, or the reports show nothing for it.
std::string numberText(std::string_view value) {
    if (value == "auto") {
        return plat::Sjis("自動");
    }
    if (value == "legal") {
        return plat::Sjis("契約書（\"one hundred (100)\"）");
    }
    if (value == "digit") {
        return plat::Sjis("数字（\"100\"）");
    }
    if (value == "spellout") {
        return plat::Sjis("スペルアウト（\"one hundred\"）");
    }
    return {};
}

// Escapes both cells, so callers pass plain text; text already escaped would come out escaped
// twice.
std::string r2(std::string_view left, std::string_view right) {
    return "<tr>\n<td width=80>\n" + vellum::EscapeHtml(left) + "\n</td>\n<td>\n" +
           vellum::EscapeHtml(right) + "\n</td>\n</tr>\n";
}

// Puts the title in as it stands, without escaping, and adds no line feed after it; the callers
// pass fixed titles that end in one.
std::string header(std::string_view title) {
    return "<tr class=\"TABLE_HEADER\">\n<td colspan=2>\n" + std::string(title) + "</td>\n</tr>\n";
}

}  // namespace

// One list serves all documents of this direction. It is created at the first call and lives until
// the program ends, so callers must not delete it.
CmtBridgeDataDictList* CdataDocParamJE::SharedDictList() {
    static CmtBridgeDataDictList catalogue;
    return &catalogue;
}

// The first choice, "auto", is also the fallback of LoadDefaultTranSpecGroup, so the order of the
// choices matters.
const DtranSpecItem& CdataDocParamJE::GetTranSpecRow() {
    static const DtranSpecItem row{"NUM", "OTHER", "", {"auto", "legal", "digit", "spellout"}};
    return row;
}

std::string CdataDocParamJE::GetTranSpecPrefix(int group) {
    return group == 0 ? std::string(ModeJEGroupKey) : std::string();
}

CdataDocParamJE::CdataDocParamJE(CdataDocParamAppLink& app, MsgOwnerWindow frame)
    : CdataDocParam(app, frame, 1) {
    m_dictInfo.m_pShared = SharedDictList();
    // Null targets mean the document's own members, and the 1 loads the number rule as well, so a
    // new object is complete before any file is read.
    LoadDefaultMode(nullptr, nullptr, 1);
    LoadDefaultDict(nullptr, nullptr);
    LoadDefaultSpell(nullptr);
}

bool CdataDocParamJE::isEdition(std::string_view code) const {
    return plat::AsciiEqualNoCase(m_app.GetEditionCode(), code);
}

// Indexes are checked before use: 1 gives "I", 7 gives "they", while 0, 8 or a negative value
// gives SyugoStr.
std::string CdataDocParamJE::SubjectTextOf(const CdataModeJEInfo& mode) {
    if (mode.SyugoIndex >= 1 && mode.SyugoIndex <= static_cast<int>(std::size(kSubjects))) {
        return kSubjects[mode.SyugoIndex - 1];
    }
    return mode.SyugoStr;
}

std::string CdataDocParamJE::ObjectTextOf(const CdataModeJEInfo& mode) {
    if (mode.MokutekiIndex >= 1 && mode.MokutekiIndex <= static_cast<int>(std::size(kObjects))) {
        return kObjects[mode.MokutekiIndex - 1];
    }
    return mode.MokutekiStr;
}

namespace {

// Reads the eleven keys in stored order; each missing key keeps its fallback.
void readModeKeys(varnel::RegIniAccessor& accessor, const CdataModeJEInfo& fallback,
                  CdataModeJEInfo& target) {
    // The key names must match those written by SaveMode. A key renamed on one side only would
    // count as missing and be replaced by its fallback without notice.
    target.Syugo = accessor.GetInt("Syugo", fallback.Syugo);
    target.ShugoRyaku = accessor.GetInt("ShugoRyaku", fallback.ShugoRyaku);
    target.SyugoStr = accessor.GetString("SyugoStr", fallback.SyugoStr);
    target.SyugoIndex = accessor.GetInt("SyugoIndex", fallback.SyugoIndex);
    target.Siteiru = accessor.GetInt("Siteiru", fallback.Siteiru);
    target.Mokuteki = accessor.GetInt("Mokuteki", fallback.Mokuteki);
    target.MokutekiStr = accessor.GetString("MokutekiStr", fallback.MokutekiStr);
    target.MokutekiIndex = accessor.GetInt("MokutekiIndex", fallback.MokutekiIndex);
    target.NotShort = accessor.GetInt("NotShort", fallback.NotShort);
    target.UnknownRoman = accessor.GetInt("UnknownRoman", fallback.UnknownRoman);
    target.Article = accessor.GetInt("Article", fallback.Article);
}

}  // namespace

// With a mode pointer the values go to the caller and m_mode stays as it was. The number rule has
// no such target: a nonzero withSpecs writes it to m_tranSpec[0] in either case.
void CdataDocParamJE::LoadDefaultMode(DdataDocParamTmSearch* tm, CdataModeJEInfo* mode,
                                      int withSpecs) {
    LoadDefaultTmSearch(tm);
    varnel::RegIniAccessor& ini = m_app.GetInstallDefaults();
    ini.SetSection("MODE.JE");
    CdataModeJEInfo copy;
    // The fallbacks come from a fresh record, not from m_mode, so the defaults don't depend on
    // what the document held before.
    readModeKeys(ini, CdataModeJEInfo(), copy);
    (mode != nullptr ? *mode : m_mode) = copy;
    if (withSpecs != 0) {
        LoadDefaultTranSpecGroup(0);
    }
}

void CdataDocParamJE::LoadDefaultTranSpecGroup(int group) {
    if (group != 0) {
        return;
    }
    varnel::RegIniAccessor& ini = m_app.GetInstallDefaults();
    // The section is selected again because this method can also be called on its own. The install
    // defaults use "MODE.JE", the mode store "MODE\JE".
    ini.SetSection("MODE.JE");
    m_tranSpec[0] = ini.GetString("ETC01", GetTranSpecRow().m_choices.front());
}

void CdataDocParamJE::LoadMode(std::string_view file, DdataDocParamTmSearch* tm,
                               CdataModeJEInfo* mode, int withSpecs) {
    LoadTmSearch(file, tm);
    varnel::RegIniAccessor& accessor = modeAccessor(file);
    accessor.SetSection("MODE\\JE");
    CdataModeJEInfo copy;
    // Falls back to the current m_mode, even when the result goes to the caller's record. If
    // Article is 1 now and the store has no such key, the result is 1.
    readModeKeys(accessor, m_mode, copy);
    (mode != nullptr ? *mode : m_mode) = copy;
    if (withSpecs != 0) {
        LoadTranSpecGroup(0, file);
    }
}

void CdataDocParamJE::LoadTranSpecGroup(int group, std::string_view file) {
    if (group != 0) {
        return;
    }
    varnel::RegIniAccessor& accessor = modeAccessor(file);
    accessor.SetSection("MODE\\JE");
    // The current rule is its own fallback, so a store without ETC01 changes nothing.
    m_tranSpec[0] = accessor.GetString("ETC01", m_tranSpec[0]);
}

void CdataDocParamJE::SaveTranSpecGroup(int group, std::string_view file) {
    if (group != 0) {
        return;
    }
    varnel::RegIniAccessor& accessor = modeAccessor(file);
    accessor.SetSection("MODE\\JE");
    accessor.WriteString("ETC01", m_tranSpec[0]);
}

// Writes all eleven keys, whether or not they differ from the defaults, so a later LoadMode of the
// same store doesn't depend on the values in force at that time.
void CdataDocParamJE::SaveMode(std::string_view file) {
    CdataDocParam::SaveMode(file);
    varnel::RegIniAccessor& accessor = modeAccessor(file);
    accessor.SetSection("MODE\\JE");
    accessor.WriteInt("Syugo", m_mode.Syugo);
    accessor.WriteInt("ShugoRyaku", m_mode.ShugoRyaku);
    accessor.WriteString("SyugoStr", m_mode.SyugoStr);
    accessor.WriteInt("SyugoIndex", m_mode.SyugoIndex);
    accessor.WriteInt("Siteiru", m_mode.Siteiru);
    accessor.WriteInt("Mokuteki", m_mode.Mokuteki);
    accessor.WriteString("MokutekiStr", m_mode.MokutekiStr);
    accessor.WriteInt("MokutekiIndex", m_mode.MokutekiIndex);
    accessor.WriteInt("NotShort", m_mode.NotShort);
    accessor.WriteInt("UnknownRoman", m_mode.UnknownRoman);
    accessor.WriteInt("Article", m_mode.Article);
    SaveTranSpecGroup(0, file);
}

// Returns 1 only when the engine accepts the request; a null engine or a group other than 0 gives
// 0 without a request.
int CdataDocParamJE::ApplyTranSpecToEngine(CmtBridgeBase* engine, int group) {
    if (engine == nullptr || group != 0) {
        return 0;
    }
    const DtranSpecItem& row = GetTranSpecRow();
    CmtBridgeParam block;
    block.SetAttributeModeTranSpec(row.m_strHeadword, row.m_strCode, row.m_strLabel, m_tranSpec[0]);
    return engine->Request(eRequestTypeSetTranSpec, &block) ? 1 : 0;
}

int CdataDocParamJE::ApplyModeToEngine(CmtBridgeBase* engine) {
    if (engine == nullptr) {
        return 0;
    }
    // The number rule goes first, and a refusal ends the call before the mode values are sent.
    if (!ApplyTranSpecToEngine(engine, 0)) {
        return 0;
    }
    // The user's text takes position 0 and the listed words follow, so SyugoIndex can be sent
    // unchanged. "[S]" gives "[S],I,you,it,he,she,we,they", where position 4 is "he".
    std::string subjects = withoutListCommas(m_mode.SyugoStr);
    for (const char* subject : kSubjects) {
        subjects += std::string(",") + subject;
    }
    std::string objects;
    std::int32_t objectIndex = m_mode.MokutekiIndex;
    // The user's text is sent only when it is the chosen one. Otherwise position 0 stays empty and
    // the list begins with a comma, which keeps the words in place: in ",it,you,them" position 3
    // is still "them".
    if (m_mode.MokutekiIndex == 0 && !m_mode.MokutekiStr.empty()) {
        objects = withoutListCommas(m_mode.MokutekiStr);
    }
    // With the object switched off, index 0 points at an empty entry. This has to follow the step
    // above, which may have put the user's text there.
    if (m_mode.Mokuteki == 0) {
        objects.clear();
        objectIndex = 0;
    }
    for (const char* object : kObjects) {
        objects += std::string(",") + object;
    }
    CmtBridgeParam block;
    block.SetAttributeMode(
        static_cast<std::int16_t>(m_mode.Article), m_mode.UnknownRoman, m_dictInfo.UseLearnDic,
        m_mode.NotShort, static_cast<std::int16_t>(m_mode.Syugo),
        static_cast<std::int16_t>(m_mode.Siteiru), static_cast<std::int16_t>(m_mode.SyugoIndex),
        subjects, static_cast<std::int16_t>(objectIndex), objects);
    return engine->Request(eRequestTypeSetAttributeMode, &block) ? 1 : 0;
}

// Appends to whatever the buffer already holds; size receives only the length of this block. The
// order of the fields is the format that ReadModeBlock expects, so both must change together.
int CdataDocParamJE::WriteModeBlock(std::string& buffer, size_t& size) {
    size_t start = buffer.size();
    plat::ByteWriter writer(buffer);
    writer.I32(m_mode.NotShort);
    writer.I32(m_mode.Syugo);
    writer.I32(m_mode.SyugoIndex);
    writer.I32(m_mode.Siteiru);
    writer.I32(m_mode.Mokuteki);
    writer.I32(m_mode.MokutekiIndex);
    writer.I32(m_dictInfo.UseLearnDic);
    // Closes the fixed part. ReadModeBlock checks it before it trusts the position of the strings.
    writer.I32(-1);
    varnel::AppendBlockString(buffer, m_mode.SyugoStr);
    varnel::AppendBlockString(buffer, m_mode.MokutekiStr);
    // The strings were appended straight to the buffer, so a new writer continues behind them.
    plat::ByteWriter tail(buffer);
    if (isEdition("BIOX")) {
        tail.I32(0);
        tail.I32(0);
    }
    tail.I32(-1);
    tail.I32(m_mode.UnknownRoman);
    tail.I32(m_mode.Article);
    size = buffer.size() - start;
    return 1;
}

// Parses into local copies and assigns them only at the end. A block that is null, too short or
// wrongly marked returns 0 and leaves the document's values as they were.
int CdataDocParamJE::ReadModeBlock(const void* block, size_t size, int) {
    if (block == nullptr) {
        return 0;
    }
    plat::ByteReader reader(block, size);
    // Starts from the current values because a block doesn't always supply every field: Article
    // may be absent, and ShugoRyaku is never stored as such.
    CdataModeJEInfo mode = m_mode;
    std::int32_t useLearn = 0;
    std::int32_t marker = 0;
    reader.I32(&mode.NotShort);
    reader.I32(&mode.Syugo);
    reader.I32(&mode.SyugoIndex);
    reader.I32(&mode.Siteiru);
    reader.I32(&mode.Mokuteki);
    reader.I32(&mode.MokutekiIndex);
    reader.I32(&useLearn);
    // The seven reads above go unchecked because a block that ends among them has no marker left
    // to read and fails here.
    if (!reader.I32(&marker) || marker != -1) {
        return 0;
    }
    if (!varnel::ReadBlockString(reader, mode.SyugoStr) ||
        !varnel::ReadBlockString(reader, mode.MokutekiStr)) {
        return 0;
    }
    std::int32_t word = 0;
    if (!reader.I32(&word)) {
        return 0;
    }
    // Blocks of the BIOX edition carry two zero words before the marker.
    if (word != -1) {
        std::int32_t second = 0;
        if (word != 0 || !reader.I32(&second) || second != 0 || !reader.I32(&word)) {
            return 0;
        }
    }
    if (word != -1 || !reader.I32(&mode.UnknownRoman)) {
        return 0;
    }
    std::int32_t article = 0;
    // Blocks of older versions end after UnknownRoman.
    if (reader.I32(&article)) {
        mode.Article = article;
    }
    // A Syugo of 3 or more includes the omission form: 5 gives form 2. Below 3 the earlier form is
    // kept.
    if (mode.Syugo >= 3) {
        mode.ShugoRyaku = mode.Syugo - 3;
    }
    m_mode = mode;
    m_dictInfo.UseLearnDic = useLearn;
    return 1;
}

// Puts the translation settings first and the translation-memory part of the base class last. A
// Syugo below 1 leaves its heading without a line beneath it.
std::string CdataDocParamJE::GetModeText() const {
    std::string text = plat::Sjis("<主語がないとき>\r\n");
    if (m_mode.Syugo == 1) {
        text += plat::Sjis("　主語を補う -> \"") + GetSubjectText() + "\"\r\n";
    } else if (m_mode.Syugo == 2) {
        text += plat::Sjis("　受身にする\r\n");
    } else if (m_mode.Syugo >= 3) {
        text += plat::Sjis("　主語を省略する -> \"") + omissionText(m_mode.ShugoRyaku) + "\"\r\n";
    }
    text += plat::Sjis("<目的語がないとき>\r\n");
    text += plat::Sjis("　目的語を補う (") + (m_mode.Mokuteki != 0 ? "+" : "-") + ") ";
    if (m_mode.Mokuteki != 0) {
        text += " -> \"" + GetObjectText() + "\"\r\n";
    } else {
        text += "\r\n";
    }
    text += plat::Sjis("<NOTの表記>\r\n　\"") + negationText(m_mode.NotShort) + "\"\r\n";
    text += plat::Sjis("<～しているの訳>\r\n　") + siteiruText(m_mode.Siteiru) + "\r\n";
    text += plat::Sjis("<未知語>\r\n　") + unknownText(m_mode.UnknownRoman) + "\r\n";
    // This edition's report leaves out the article entry; GetModeHtml makes the same exception.
    if (!isEdition("Cortexa")) {
        text += plat::Sjis("<冠詞推定>\r\n　") + articleText(m_mode.Article) + "\r\n";
    }
    text += plat::Sjis("<数の訳>\r\n　") + numberText(m_tranSpec[0]) + "\r\n";
    return text + CdataDocParam::GetModeText();
}

// Builds an outer table of one row with two cells: the settings of this class on the left, those
// of the base class on the right.
std::string CdataDocParamJE::GetModeHtml() const {
    std::string html = plat::Sjis("<div class=\"TABLE_TITLE\">翻訳</div>\n");
    html += "<table border=0 width=100% cellspacing=0>\n<tr>\n<td valign=top>\n";
    html += "<table border=1 width=250 cellspacing=0>\n";
    html += header(plat::Sjis("主語がないとき\n"));
    if (m_mode.Syugo == 1) {
        html += r2(plat::Sjis("主語を補う"), GetSubjectText());
    } else if (m_mode.Syugo == 2) {
        html += "<tr>\n<td colspan=2>\n" + plat::Sjis("受身にする") + "\n</td>\n</tr>\n";
    } else if (m_mode.Syugo >= 3) {
        html += r2(plat::Sjis("主語を省略する"), omissionText(m_mode.ShugoRyaku));
    }
    html += header(plat::Sjis("目的語がないとき\n"));
    // The object may be the user's own text; it goes in raw here, with its quotation marks,
    // because r2 escapes the whole cell.
    html += r2(plat::Sjis("目的語を補う"), m_mode.Mokuteki != 0
                                               ? plat::Sjis("＋  \"") + GetObjectText() + "\"\r\n"
                                               : plat::Sjis("－"));
    html += header(plat::Sjis("その他\n"));
    html += r2(plat::Sjis("NOTの表記"), negationText(m_mode.NotShort));
    html += r2(plat::Sjis("～しているの訳"), siteiruText(m_mode.Siteiru));
    html += r2(plat::Sjis("未知語"), unknownText(m_mode.UnknownRoman));
    if (!isEdition("Cortexa")) {
        html += r2(plat::Sjis("冠詞推定"), articleText(m_mode.Article));
    }
    html += r2(plat::Sjis("数の訳"), numberText(m_tranSpec[0]));
    html += "</table>\n</td>\n";
    html += "<td valign=top>\n<table border=1 width=220 cellspacing=0>\n";
    // The base class returns bare rows, so they need the table opened just above and closed just
    // below.
    html += CdataDocParam::GetModeHtml();
    html += "</table>\n</td>\n</tr>\n</table>\n";
    return html;
}

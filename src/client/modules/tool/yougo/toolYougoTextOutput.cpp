/*
 * Turns extraction records into display cells and into tab-separated text. YougoRowTexts gives the
 * seven cells of one record, and YougoTsvText reuses them for the file, so both show the same
 * content in the same column order. Titles are kept as UTF-8 and converted to Shift-JIS on the way
 * into the file.
 */
#include "client/modules/tool/yougo/toolYougoTextOutput.h"

#include "platform/codePage.h"
#include "platform/fileSystem.h"

const std::array<const char*, kYougoColumns>& YougoColumnTitlesUtf8() {
    static const std::array<const char*, kYougoColumns> titles = {
        "単語", "訳語", "品詞", "辞書", "本文中の訳語", "一致", "頻度"};
    return titles;
}

// The widths add up to 48, the unit they are counted in, so widening one column means narrowing
// another.
const std::array<int, kYougoColumns>& YougoColumnWidths() {
    static const std::array<int, kYougoColumns> widths = {9, 9, 5, 8, 9, 4, 4};
    return widths;
}

std::array<std::string, kYougoColumns> YougoRowTexts(const CyougoExtractRecord& record) {
    return {record.word,
            record.translation,
            record.partOfSpeech,
            record.dictName,
            record.textTranslation.empty() ? plat::Sjis("<訳語なし>") : record.textTranslation,
            record.mark,
            std::to_string(record.occurrences.size())};
}

// "a.b.txt" gives "a.b_yougo.tsv"; ".txt" gives just "_yougo.tsv".
std::string YougoOutputName(std::string_view documentName) {
    // A trail byte of Shift-JIS is never ".", so a byte search finds the
    // last full stop of the name.
    const size_t dot = documentName.rfind('.');
    std::string name(dot == std::string_view::npos ? documentName : documentName.substr(0, dot));
    return name + "_yougo.tsv";
}

std::string YougoTsvText(const CyougoExtractRecordList& records) {
    std::string text;
    const auto line = [&](const auto& cells) {
        for (size_t i = 0; i < cells.size(); ++i) {
            // The tab goes before each cell but the first, so no line ends in a tab.
            text += i == 0 ? "" : "\t";
            text += cells[i];
        }
        text += "\r\n";
    };
    std::array<std::string, kYougoColumns> titles;
    for (int i = 0; i < kYougoColumns; ++i) {
        titles[i] = plat::Sjis(YougoColumnTitlesUtf8()[i]);
    }
    line(titles);
    for (const CyougoExtractRecord& record : records.Records()) {
        line(YougoRowTexts(record));
    }
    return text;
}

int WriteYougoTsv(std::string_view path, const CyougoExtractRecordList& records) {
    return plat::ReplaceFileContents(path, YougoTsvText(records));
}

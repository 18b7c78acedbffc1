// The extraction's list as the user sees it and as a tab-separated file:
// the column titles, the seven cells of a record, the proposed file name and
// the file itself (Shift-JIS, CR LF), written so that a failure leaves an
// old file as it was.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "client/modules/tool/yougo/toolYougoExtractRecord.h"

class CyougoExtractRecordList;

inline constexpr int kYougoColumns = 7;

// Titles and widths (48ths of the list's width) of the list's columns.
const std::array<const char*, kYougoColumns>& YougoColumnTitlesUtf8();
const std::array<int, kYougoColumns>& YougoColumnWidths();

// Word, translation, part of speech, dictionary, translation in the text
// ("<訳語なし>" when none), mark, occurrences (Shift-JIS).
std::array<std::string, kYougoColumns> YougoRowTexts(const CyougoExtractRecord& record);

// The document name up to its last "." (the whole name without one),
// followed by "_yougo.tsv".
std::string YougoOutputName(std::string_view documentName);

std::string YougoTsvText(const CyougoExtractRecordList& records);
// 0, or the system's error number of the failed write.
int WriteYougoTsv(std::string_view path, const CyougoExtractRecordList& records);

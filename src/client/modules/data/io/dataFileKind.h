// File kinds of the files the program opens and writes, output types of the
// save-as choices, and the file names derived from them. Kinds: 1 pair text,
// 2 text, 3 HTML, 4 source text, 5 translated text, 6/7/9 native bilingual
// files, 8 none, 10 Word, 11 PDF, 12 RTF, 13 CSV pairs, 14 work file, 15 TMX.
// Output types: 1 native, 2 pair text, 3 CSV pairs, 4 translated text,
// 5 source text, 6 translated HTML, 7 TMX.
#pragma once

#include <string>
#include <string_view>

namespace filekind {
inline constexpr int kPairText = 1;
inline constexpr int kText = 2;
inline constexpr int kHtml = 3;
inline constexpr int kSourceText = 4;
inline constexpr int kTranslationText = 5;
inline constexpr int kNative = 6;
inline constexpr int kNative2 = 7;
inline constexpr int kHtmlOut = 8;
inline constexpr int kNative3 = 9;
inline constexpr int kWord = 10;
inline constexpr int kPdf = 11;
inline constexpr int kRtf = 12;
inline constexpr int kCsv = 13;
inline constexpr int kWorkFile = 14;
inline constexpr int kTmx = 15;

constexpr bool IsNative(int kind) {
    return kind == kNative || kind == kNative2 || kind == kNative3;
}
}  // namespace filekind

// Kind of a file by its extension ("" or with its dot); 0 when unknown. The
// native extensions set direction (0 or 1); others leave it.
int FileKindOfExtension(std::string_view extension, int& direction);

// Kind stored as current for an output type, 0 for an unknown type.
int FileKindOfOutputType(int outputType);

// File-name ending of an output type: the tagged ending of the direction, or
// the untagged one. The native type's ending is nativeExtension.
std::string OutputSuffix(int direction, int outputType, bool tagged,
                         std::string_view nativeExtension);

// Folder of path, then its file title, then the title part and the
// extension of ending: ComposePath("/a/doc.txt", "_ej.csv") is "/a/doc_ej.csv".
std::string ComposePath(std::string_view path, std::string_view ending);

// Splits a path's last name into title and extension (with its dot).
void SplitFileTitle(std::string_view path, std::string& folder, std::string& title,
                    std::string& extension);

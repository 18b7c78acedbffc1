/*
 * Looks up the face after converting it to UTF-8, the encoding of the table's names.
 */
#include "client/modules/data/appParam/dataFontFaceMap.h"

#include "platform/codePage.h"

std::string MapFontFace(std::string_view face) {
    struct Entry {
        const char* windowsFace;  // UTF-8
        const char* family;
    };
    // fonts-ipafont for the Japanese faces, DejaVu for the European one.
    static const Entry kTable[] = {
        {"メイリオ", "IPAPGothic"},     {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ ゴシック", "IPAGothic"}, {"MS UI Gothic", "IPAPGothic"},
        {"System", "IPAGothic"},        {"Arial", "DejaVu Sans"},
    };
    std::string utf8 = plat::Utf8FromSjis(face);
    for (const Entry& entry : kTable) {
        // Only an exact match counts: "Arial" gives "DejaVu Sans", while "arial" falls through and
        // comes back as it is.
        if (utf8 == entry.windowsFace) {
            return entry.family;
        }
    }
    return utf8;
}

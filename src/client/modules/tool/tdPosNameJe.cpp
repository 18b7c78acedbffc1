/*
 * Turns an analysis code into its part-of-speech name: the upper four bits choose the word class,
 * and the lower four matter only in the 0x20 group. The conversion to Shift-JIS happens once, at
 * the return.
 */
#include "client/modules/tool/tdPosNameJe.h"

#include "platform/codePage.h"

std::string td_get_posname_je(int code) {
    const char* name = "";
    // Tested by itself because 256 lies above the byte range that the groups cover.
    if (code == 256) {
        name = "文";
    } else if (code >= 0 && code <= 0xFF) {
        switch (code & 0xF0) {
            case 0x10:
                name = "名詞";
                break;
            case 0x20:
                name = code == 0x21   ? "動詞"
                       : code == 0x22 ? "形容詞"
                       : code == 0x23 ? "形容動詞"
                                      : "活用語";
                break;
            case 0x30:
                name = "副詞";
                break;
            case 0x40:
                name = "限定詞";
                break;
            case 0x50:
                name = "並列詞";
                break;
            case 0x60:
                name = "接続詞";
                break;
            case 0xA0:
                name = "感動詞";
                break;
            default:
                break;
        }
    }
    return plat::Sjis(name);
}

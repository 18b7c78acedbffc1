/*
 * Loads the defaults of one options page into the data manager. OptSheetResetFile supplies the
 * file name, OptSheetLoadDefaults picks the manager's loader by page, and OptSheetResetFailedText
 * is the message for a false result.
 */
#include "client/modules/opt/sheet/optSheetReset.h"

#include "client/modules/data/appParam/dataStyleInfoList.h"
#include "client/modules/opt/optDataMgr.h"
#include "platform/codePage.h"

std::string OptSheetResetFile(const CdataStyleInfoList& styles, std::string_view styleName,
                              int direction) {
    return styles.GetFilePath2(styleName, direction);
}

bool OptSheetLoadDefaults(CoptDataMgr& manager, EoptSheetPage page, const std::string& file) {
    // An empty name reaches the loaders as a null path, not as an empty string. The font, colour
    // and system loaders take no path, so the file makes no difference to them.
    const char* path = file.empty() ? nullptr : file.c_str();
    switch (page) {
        case EoptSheetPage::kMode:
            manager.LoadDefaultModeData(path);
            break;
        case EoptSheetPage::kYakuMode:
            manager.LoadDefaultPartData(path);
            break;
        case EoptSheetPage::kModeJE:
            // The page shows the number style with the mode values.
            manager.LoadDefaultModeJEData(path);
            manager.LoadDefaultPartJEData(path);
            break;
        case EoptSheetPage::kDict:
            // The one case that can report failure; the others end in the true below.
            return manager.BuildActiveDictList(path) == kOptDictOk;
        case EoptSheetPage::kFontEx:
            manager.LoadDefaultFontDataEx();
            break;
        case EoptSheetPage::kColor:
            manager.LoadDefaultColorData();
            break;
        case EoptSheetPage::kSystem:
            manager.LoadDefaultSystemData();
            break;
    }
    return true;
}

std::string OptSheetResetFailedText() {
    return plat::Sjis(
        "辞書の初期設定を作成できないため、リセットできませんでした。\n"
        "翻訳エンジンが利用できる状態で、もう一度実行してください。");
}

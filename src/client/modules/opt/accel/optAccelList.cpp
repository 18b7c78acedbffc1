/*
 * Turns a key set and the menu names into a printable list and writes it to a file.
 * BuildAccelListRows joins the two by command, FormatAccelList makes one text of the rows, and
 * WriteAccelList formats and saves in one step. Titles and rows go through the same Line helper,
 * which keeps their columns alike. The rows point back into the menu data, so that data must
 * outlive them.
 */
#include "client/modules/opt/accel/optAccelList.h"

#include "client/modules/opt/accel/optAccelData.h"
#include "client/modules/util/keyNames.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"
#include "platform/sjisChar.h"

namespace {

constexpr size_t kKeyColumn = 30;
constexpr size_t kGroupColumn = 20;

// A field that fills its column is not cut but gets one blank: 30 bytes of key text become 31 and
// push the rest of the line right. The size test also keeps the unsigned subtraction from
// wrapping.
std::string Padded(const std::string& field, size_t width) {
    return field + std::string(field.size() >= width ? 1 : width - field.size(), ' ');
}

std::string Line(const std::string& key, const std::string& group, const std::string& command,
                 AccelListFormat format) {
    if (format == AccelListFormat::Csv) {
        return key + "," + group + "," + command + "\r\n";
    }
    return Padded(key, kKeyColumn) + Padded(group, kGroupColumn) + command + "\r\n";
}

}  // namespace

std::vector<DoptAccelListRow> BuildAccelListRows(const CoptAccelData& keys,
                                                 const CoptAccelMenuData& menus) {
    std::vector<DoptAccelListRow> rows;
    for (int g = 0; g < menus.GetCount(); ++g) {
        const CoptAccelMenuParam* group = menus.GetAt(g);
        for (int e = 0; e < group->GetCount(); ++e) {
            const CoptAccelMenuElement* element = group->GetAt(e);
            // The lookup runs per menu element, so a command named in two groups is listed under
            // both.
            const CoptAccelParam* param = keys.FindCommand(element->GetCommand());
            if (param == nullptr) {
                continue;
            }
            for (int k = 0; k < param->GetKeyCount(); ++k) {
                int code = 0;
                int flags = 0;
                SplitAccelKey(param->GetKeyAt(k), &code, &flags);
                rows.push_back(
                    {FormatAccelText(flags, code), group->GetName(), element->GetName(), element});
            }
        }
    }
    return rows;
}

std::string FormatAccelList(const std::vector<DoptAccelListRow>& rows, bool withHeader,
                            AccelListFormat format) {
    std::string text;
    if (withHeader) {
        text += Line(plat::Sjis("アクセラレータキー"), plat::Sjis("分類"), plat::Sjis("コマンド"),
                     format);
    }
    for (const DoptAccelListRow& row : rows) {
        text += Line(row.keyText, row.group, row.command, format);
    }
    return text;
}

AccelListFormat AccelListFormatForPath(std::string_view path) {
    return plat::SjisEqualNoCase(GetPathExt(path), ".csv") ? AccelListFormat::Csv
                                                           : AccelListFormat::Text;
}

bool WriteAccelList(std::string_view path, const std::vector<DoptAccelListRow>& rows,
                    bool withHeader, AccelListFormat format) {
    if (path.empty()) {
        return false;
    }
    // No rows and no header still replace the file, with an empty one.
    return plat::ReplaceFileContents(path, FormatAccelList(rows, withHeader, format)) == 0;
}

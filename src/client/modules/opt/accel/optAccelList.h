// The rows of the key assignment list: one per key of a key set, with the
// menu group and the name of its command, in menu order; and the list
// written as aligned text or comma-separated values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CoptAccelData;
class CoptAccelMenuData;
class CoptAccelMenuElement;

struct DoptAccelListRow {
    std::string keyText;
    std::string group;
    std::string command;
    const CoptAccelMenuElement* element = nullptr;
};

enum class AccelListFormat { Text = 0, Csv = 1 };

// For each group and element of the menus in order, a row per key of the
// element's command. A command the menus do not name gives no row.
std::vector<DoptAccelListRow> BuildAccelListRows(const CoptAccelData& keys,
                                                 const CoptAccelMenuData& menus);

// The list's text: Shift-JIS lines ending in CR LF, the column titles first
// when asked. Text pads the key to 30 bytes and the group to 20 (at least
// one blank each); CSV joins the fields with commas, unquoted.
std::string FormatAccelList(const std::vector<DoptAccelListRow>& rows, bool withHeader,
                            AccelListFormat format);
// A ".csv" extension (any case) gives CSV, anything else text.
AccelListFormat AccelListFormatForPath(std::string_view path);
// Writes the file whole or leaves the old one; false on an empty path or a
// file error.
bool WriteAccelList(std::string_view path, const std::vector<DoptAccelListRow>& rows,
                    bool withHeader, AccelListFormat format);

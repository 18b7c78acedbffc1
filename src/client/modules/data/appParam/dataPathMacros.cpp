// Path macros of settings values, and making a path absolute the way the
// settings expect: "\\" written by Windows-era settings files becomes "/",
// "." and ".." are resolved by text, links are not followed.
#include <string>
#include <vector>

#include "client/modules/data/appParam/dataAppParam.h"
#include "platform/pathUtil.h"
#include "platform/sjisChar.h"

namespace {

std::string ToSlashes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t len = plat::SjisCharLength(text, i);
        if (len == 1 && text[i] == '\\') {
            out += '/';
        } else {
            out.append(text.substr(i, len));
        }
        i += len;
    }
    return out;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (size_t pos = text.find(what); pos != std::string::npos;
         pos = text.find(what, pos + with.size())) {
        text.replace(pos, what.size(), with);
    }
}

}  // namespace

std::string CdataAppParam::expandPathMacros(std::string_view text,
                                            std::string_view baseFolder) const {
    const std::pair<std::string_view, std::string> macros[] = {
        {"%SystemDir%", m_path.m_strSystemPath},
        {"%UserDir%", m_path.m_strUserPath},
        {"%CommonDir%", m_path.m_strCommonPath},
        {"%InstallDir%", m_path.m_strInstallPath},
    };
    std::string expanded(text);
    for (const auto& [macro, folder] : macros) {
        if (expanded.find(macro) == std::string::npos) {
            continue;
        }
        // The folder value ends with "/", so a separator written after the
        // macro is absorbed by it.
        ReplaceAll(expanded, std::string(macro) + "\\", folder);
        ReplaceAll(expanded, std::string(macro) + "/", folder);
        ReplaceAll(expanded, macro, folder);
    }
    std::string full = MakeFullPath(ToSlashes(expanded), baseFolder);
    return full.empty() ? expanded : full;
}

std::string CdataAppParam::ExpandPathMacros(std::string_view text) const {
    std::string current;
    if (!host().GetCurrentFolder(&current)) {
        current.clear();
    }
    return expandPathMacros(text, current);
}

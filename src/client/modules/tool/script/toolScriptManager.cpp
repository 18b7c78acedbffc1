#include "client/modules/tool/script/toolScriptManager.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataCsvReader.h"
#include "client/modules/data/io/dataReadFailureText.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// A list names a script a line: a few kilobytes.
constexpr size_t kMaxListFileBytes = size_t{4} << 20;

// The list file's bytes as program text; empty when there is none, or when
// it cannot be read or is larger than a list can be (the common folder may
// be a team's): the user is told why, and the other folder's list still
// counts.
std::string ReadListText(const std::string& path, CmsgApi& messages) {
    std::string bytes;
    uint64_t size = 0;
    if (const int error = plat::ReadWholeFileUpTo(path, kMaxListFileBytes, &bytes, &size);
        error != 0) {
        if (error != ENOENT) {
            messages.Display(kMsgStyleCaution,
                             plat::Sjis("スクリプト一覧を読み込めませんでした。\n%s\n%s"), path,
                             ReadFailureText(error, size, kMaxListFileBytes));
        }
        return {};
    }
    if (bytes.starts_with(kUtf8Bom)) {
        return plat::SjisFromUtf8(std::string_view(bytes).substr(kUtf8Bom.size()));
    }
    return bytes;
}

}  // namespace

CtoolScriptManager::CtoolScriptManager(CdataAppParam& app)
    : app_(app),
      commonFolder_(app.GetCommonPath() + "script/"),
      userFolder_(app.GetUserPath() + "script/") {}

bool CtoolScriptManager::LoadScriptList() {
    scripts_.clear();
    ReadListFile(commonFolder_);
    ReadListFile(userFolder_);
    return !scripts_.empty();
}

void CtoolScriptManager::ReadListFile(const std::string& folder) {
    const std::string text =
        ReadListText(folder + std::string(kScriptListFileName), app_.GetMsgApi());
    CsvReader reader;
    const char* position = text.data();
    const char* end = text.data() + text.size();
    while (position < end) {
        if (!reader.ReadRecord(position, end)) {
            reader.SkipLine();
            position = reader.GetPosition();
            continue;
        }
        const std::vector<std::string>& fields = reader.GetFields();
        // An unterminated quote at the end of the file is no record.
        if (!reader.IsRecordComplete() || fields.size() < 3 || fields[0].starts_with('#')) {
            continue;
        }
        std::string path = app_.ExpandPathMacros(fields[2]);
        if (!plat::IsRegularFile(path)) {
            continue;
        }
        scripts_.emplace_back(fields[0], fields[1], std::move(path),
                              fields.size() > 3 ? fields[3] : std::string());
    }
}

const CtoolScriptData* CtoolScriptManager::FindScript(int by, std::string_view text) const {
    if (by != kByName && by != kByPath) {
        return nullptr;
    }
    for (const CtoolScriptData& script : scripts_) {
        if ((by == kByName ? script.GetName() : script.GetScriptPath()) == text) {
            return &script;
        }
    }
    return nullptr;
}

std::vector<DfileScriptEntry> CtoolFileScriptList::LoadScriptList() {
    CtoolScriptManager manager(app_);
    manager.LoadScriptList();
    std::vector<DfileScriptEntry> entries;
    for (const CtoolScriptData& script : manager.Scripts()) {
        entries.push_back({script.GetName(), script.GetScriptPath(), script.GetCategory()});
    }
    return entries;
}

/*
 * Turns a document's file detail into display texts, reading size and times from disk during the
 * call. MakeFilePropertyFields fills its fields in stages and returns early with what it has: kind
 * 0 gives a name and sentence count, and an unreadable file adds location and type. ReadFileTimes
 * reports failure through its valid flag.
 */
#include "client/modules/file/filePropertyFields.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <clocale>
#include <ctime>

#include "client/modules/data/docParam/dataDocParamRecords.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/file/fileTypeKinds.h"
#include "platform/codePage.h"

FileTimes ReadFileTimes(const std::string& path) {
    FileTimes times;
    size_t lost = 0;
    const std::string disk = plat::Utf8FromSjis(path, &lost);
    struct statx info {};
    // A path that lost characters in the conversion could name a different file, so it counts as
    // unreadable.
    if (lost != 0 ||
        statx(AT_FDCWD, disk.c_str(), 0,
              STATX_TYPE | STATX_ATIME | STATX_MTIME | STATX_BTIME | STATX_SIZE, &info) != 0) {
        return times;
    }
    times.valid = true;
    times.folder = S_ISDIR(info.stx_mode);
    times.access = info.stx_atime.tv_sec;
    times.modification = info.stx_mtime.tv_sec;
    // Not every file system records a birth time, and the mask tells whether it was filled in. 0
    // stands for unknown and leaves the creation field empty.
    times.creation = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime.tv_sec : 0;
    times.size = info.stx_size;
    return times;
}

std::string FormatFileTime(std::int64_t seconds) {
    const std::time_t moment = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) {
        return "";
    }
    // The user's locale decides the order and names; the program's own
    // locale stays "C" for everything else.
    locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    char text[128];
    size_t length = 0;
    // newlocale fails when the environment names a locale that is not installed; the program's own
    // locale then formats the time.
    if (user != static_cast<locale_t>(nullptr)) {
        length = strftime_l(text, sizeof text, "%x %X", &local, user);
        freelocale(user);
    } else {
        length = std::strftime(text, sizeof text, "%x %X", &local);
    }
    // The length matters: a result too long for the buffer gives 0 and leaves its contents
    // undefined, and the text is then empty.
    return plat::SjisFromUtf8(std::string(text, length));
}

DfilePropertyFields MakeFilePropertyFields(const DdataDocParamFileDetail& detail) {
    DfilePropertyFields fields;
    fields.fileName = plat::Sjis("新規");
    fields.sentenceCount = std::to_string(detail.m_nSentCount);
    if (detail.m_nFileKind == 0) {
        return fields;
    }
    std::string folder;
    std::string title;
    std::string extension;
    SplitFileTitle(detail.m_strPath, folder, title, extension);
    fields.fileName = detail.m_strDocName + "(" + title + extension + ")";
    fields.location = folder;
    fields.fileType = FileKindDisplayName(detail.m_nFileKind);
    const FileTimes times = ReadFileTimes(detail.m_strPath);
    if (!times.valid) {
        return fields;
    }
    fields.accessTime = FormatFileTime(times.access);
    fields.modificationTime = FormatFileTime(times.modification);
    if (times.creation != 0) {
        fields.creationTime = FormatFileTime(times.creation);
    }
    fields.size = std::to_string(times.size) + plat::Sjis(" バイト");
    return fields;
}

#include "client/modules/data/appParam/dataKeptConversion.h"

#include <utility>

#include "platform/fileSystem.h"

CdataKeptConversion::~CdataKeptConversion() {
    Drop();
}

void CdataKeptConversion::Keep(std::string_view source, std::string_view text) {
    Drop();
    plat::FileStatus status;
    // A document that cannot be looked at again could not be told unchanged.
    if (plat::GetFileStatus(source, &status) != 0) {
        plat::RemoveFile(text);
        return;
    }
    source_ = source;
    text_ = text;
    size_ = status.size;
    modifiedNs_ = status.modifiedNs;
}

std::string CdataKeptConversion::Take(std::string_view source) {
    if (text_.empty() || source != source_) {
        return {};
    }
    plat::FileStatus status;
    // Changed since: the kept text is no longer its text.
    if (plat::GetFileStatus(source, &status) != 0 || status.size != size_ ||
        status.modifiedNs != modifiedNs_) {
        Drop();
        return {};
    }
    source_.clear();
    return std::exchange(text_, std::string());
}

void CdataKeptConversion::Drop() {
    if (!text_.empty()) {
        plat::RemoveFile(text_);
    }
    text_.clear();
    source_.clear();
}

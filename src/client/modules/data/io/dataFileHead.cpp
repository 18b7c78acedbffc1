#include "client/modules/data/io/dataFileHead.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/codePage.h"

int ReadFileHead(std::string_view path, size_t maxBytes, std::string& bytes) {
    bytes.clear();
    size_t lost = 0;
    std::string native = plat::Utf8FromSjis(path, &lost);
    if (lost != 0 || native.empty()) {
        return EILSEQ;
    }
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(native.c_str(), "rb"),
                                                       &std::fclose);
    if (file == nullptr) {
        return errno;
    }
    bytes.resize(maxBytes);
    size_t n = std::fread(bytes.data(), 1, maxBytes, file.get());
    if (std::ferror(file.get())) {
        int error = errno != 0 ? errno : EIO;
        bytes.clear();
        return error;
    }
    bytes.resize(n);
    return 0;
}

#include "client/modules/data/io/dataReadFailureText.h"

#include <cerrno>
#include <cstring>

#include "platform/codePage.h"
#include "platform/fileTooLargeText.h"

std::string ReadFailureText(int error) {
    switch (error) {
        case ENOENT:
            return plat::Sjis("ファイルがありません。名前と場所を確かめてください。");
        case EACCES:
        case EPERM:
            return plat::Sjis("ファイルを読む権限がありません。");
        case EISDIR:
            return plat::Sjis("フォルダです。ファイルを選んでください。");
        case ENOTSUP:
            // A fifo would hold the program until someone writes to it.
            return plat::Sjis("普通のファイルではありません (FIFO や装置など)。");
        case ELOOP:
            // A link that someone else may have put there could show, back
            // up or publish any file of the user's.
            return plat::Sjis(
                "ファイル (またはその途中のフォルダ) は、ほかの人も変更できるフォルダにある"
                "シンボリックリンクなので、リンク先は読みません。リンク先のファイルを直接"
                "開いてください。");
        default:
            return plat::SjisFromUtf8(std::strerror(error));
    }
}

std::string ReadFailureText(int error, uint64_t size, uint64_t limit) {
    return error == EFBIG ? plat::FileTooLargeText(size, limit) : ReadFailureText(error);
}

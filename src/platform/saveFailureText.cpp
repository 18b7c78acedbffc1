#include "platform/saveFailureText.h"

#include <cerrno>
#include <cstring>

#include "platform/codePage.h"

namespace plat {

std::string SaveFailurePlace(std::string_view path, int error) {
    std::string place(path);
    if (error != 0) {
        place += "\n" + SaveFailureText(error);
    }
    return place;
}

std::string SaveFailureText(int error) {
    switch (error) {
        case ENOENT:
            return Sjis("保存先のフォルダがありません。保存先を確かめてください。");
        case EACCES:
        case EPERM:
        case EROFS:
            return Sjis("保存先に書き込む権限がありません。別のフォルダに保存してください。");
        case ENOSPC:
        case EDQUOT:
            return Sjis(
                "ディスクの空き容量が足りません。空きを作るか、別のディスクに保存してください。");
        case EISDIR:
            return Sjis("同じ名前のフォルダがあります。別の名前で保存してください。");
        case ENOTSUP:
            return Sjis("保存先はファイルではありません (装置など)。別の名前で保存してください。");
        case ELOOP:
            // A link that someone else may have put there could lead the
            // write to any file of the user's.
            return Sjis(
                "保存先 (またはその途中のフォルダ) は、ほかの人も変更できるフォルダにある"
                "シンボリックリンクなので、リンク先には書き込みません。別の名前か、"
                "リンクを通らない場所に保存してください。");
        case ESTALE:
            // A replace answers so when its temporary file was swapped for
            // another while it was written: nothing was put in place.
            return Sjis(
                "保存中に、書き込んでいた一時ファイルがほかのファイルに置き換えられたため、"
                "保存しませんでした (元のファイルはそのままです)。もう一度保存するか、"
                "ほかの人が変更できない場所に保存してください。");
        default:
            return SjisFromUtf8(std::strerror(error));
    }
}

}  // namespace plat

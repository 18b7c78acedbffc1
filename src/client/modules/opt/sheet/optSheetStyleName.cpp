/*
 * Checks a typed style name and words the refusal. OptCheckStyleName tests in a fixed order: fixed
 * name, unchanged name, empty text, unusable name, name in use. The first hit decides, and
 * storedName changes only when the typed name gets past them all.
 */
#include "client/modules/opt/sheet/optSheetStyleName.h"

#include "client/modules/data/appParam/dataStyleInfo.h"
#include "client/modules/data/appParam/dataStyleInfoList.h"
#include "platform/codePage.h"

namespace {

constexpr int kMaxStyleNameBytes = 128;

// The name goes in last, so a "%" in it is never taken for a placeholder.
std::string Refusal(std::string text, std::string_view name) {
    const size_t at = text.find("%s");
    text.replace(at, 2, name);
    return text;
}

std::string Refusal(const char* utf8Format, std::string_view name) {
    return Refusal(plat::Sjis(utf8Format), name);
}

std::string LengthRefusal(std::string_view name) {
    std::string text = plat::Sjis(
        "次のスタイル名は長すぎます。(%d バイトまで)\r\n別の名前を入力してください。\r\n\r\n%s");
    const size_t at = text.find("%d");
    // The number is filled in before the name, so a "%d" typed as part of the name stays as it is.
    text.replace(at, 2, std::to_string(kMaxStyleNameBytes));
    return Refusal(std::move(text), name);
}

}  // namespace

DoptStyleNameCheck OptCheckStyleName(const CdataStyleInfoList& styles, int direction,
                                     std::string& storedName, std::string_view typed,
                                     bool nameFixed) {
    DoptStyleNameCheck check;
    if (nameFixed) {
        return check;
    }
    // An unchanged name must pass before the lookup below, where the style's own file could count
    // as a taken name.
    if (typed == storedName) {
        return check;
    }
    // An empty edit is refused without a message; the stored name comes back instead.
    if (typed.empty()) {
        check.result = -1;
        check.restoreName = true;
        return check;
    }
    // The length only picks the wording: a refused name of 129 bytes gets the length text, one of
    // 128 bytes or fewer the general one.
    if (!CdataStyleInfo::IsValidName(typed)) {
        // The name becomes a file name, so it may not leave the style
        // folder either.
        check.message =
            typed.size() > kMaxStyleNameBytes
                ? LengthRefusal(typed)
                : Refusal(
                      "次のスタイル名は使えません。「/」「\\」「..」や制御文字を含まない"
                      "名前にしてください。\r\n\r\n%s",
                      typed);
        check.result = -1;
        return check;
    }
    // A name held by a system style is reported as reserved, any other existing one as already
    // taken.
    if (styles.FileExists(typed, direction)) {
        check.message = styles.ExistsKind(typed, direction, CdataStyleInfo::kSystem) != 0
                            ? Refusal(
                                  "次のスタイル名はシステムで予約されているため使用できません。\r\n"
                                  "別の名前を入力してください。\r\n\r\n%s",
                                  typed)
                            : Refusal(
                                  "次のスタイル名は既に存在しているため使用できません。\r\n"
                                  "別の名前を入力してください。\r\n\r\n%s",
                                  typed);
        check.result = -1;
        return check;
    }
    storedName = typed;
    return check;
}

std::string OptStyleNameCaption() {
    return plat::Sjis("スタイル名が無効です。");
}

#include "client/modules/tool/script/toolScriptFileChoice.h"

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataCodePage.h"
#include "client/modules/data/io/dataMLang.h"
#include "platform/codePageConverter.h"
#include "platform/fileSystem.h"

namespace {

constexpr int kEncodingCount = 7;
// The detector judges a file by its head, as the open commands do.
constexpr int kSampleSize = 4096;

// Only plain text is read in an encoding of the list; an Office or PDF
// document becomes text through its converter, and reading one just to
// browse it would run the converter for every selected name.
bool IsEncodedText(int kind) {
    return CdataAppParam::IsSourceTextKind(kind) != 0 && CdataAppParam::IsDocbridgeKind(kind) == 0;
}

int DetectedCodePage(std::string_view path) {
    CdataMLang lang;
    return lang.Init(path, kSampleSize) != 0 ? lang.GetCodePage() : 0;
}

}  // namespace

CtoolScriptFileChoice::CtoolScriptFileChoice(CdataAppParam& app, int expectedDirection, bool open)
    : app_(app),
      expectedDirection_(expectedDirection),
      detectedDirection_(expectedDirection),
      open_(open),
      encodingIndex_(open ? 0 : GetCodePageIndex(plat::kCodePageSjis)) {}

std::vector<std::string> CtoolScriptFileChoice::EncodingNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kEncodingCount; ++i) {
        names.push_back(GetCodePageDisplayName(GetCodePageByIndex(i)));
    }
    return names;
}

void CtoolScriptFileChoice::SetEncodingIndex(int index) {
    encodingIndex_ = index >= 0 && index < kEncodingCount ? index : 0;
}

void CtoolScriptFileChoice::EncodingChosenByUser(int index) {
    SetEncodingIndex(index);
    encodingByUser_ = true;
}

int CtoolScriptFileChoice::ChosenCodePage() const {
    return GetCodePageByIndex(encodingIndex_);
}

bool CtoolScriptFileChoice::FileSelected(std::string_view path) {
    if (!open_) {
        return false;
    }
    selected_ = path;
    encodingByUser_ = false;
    const int kind = DetectDirection(path);
    if (!plat::IsRegularFile(path) || !IsEncodedText(kind)) {
        return false;
    }
    const int index = GetCodePageIndex(DetectedCodePage(path));
    encodingIndex_ = index < 0 ? 0 : index;
    return true;
}

void CtoolScriptFileChoice::FileChosen(std::string_view path) {
    if (open_ && path != selected_ && !encodingByUser_) {
        FileSelected(path);
    } else if (open_) {
        DetectDirection(path);
    }
}

int CtoolScriptFileChoice::DetectDirection(std::string_view path) {
    int direction = -1;
    int contentKind = 0;
    const int kind = app_.DetectFileKind(path, direction, contentKind);
    // Only the program's own files say their direction.
    detectedDirection_ = direction == 0 || direction == 1 ? direction : expectedDirection_;
    return kind;
}

bool CtoolScriptFileChoice::NeedsDirectionQuestion() const {
    return open_ && expectedDirection_ != -1 && detectedDirection_ != expectedDirection_;
}

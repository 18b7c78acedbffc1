// Bookmark categories of the store and the per-sentence marks.
#include <cstdio>
#include <string>
#include <vector>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "components/msgdesk/msgDisplay.h"
#include "lib/segment/sjisClass.h"
#include "platform/codePage.h"

namespace {
constexpr size_t kMaxCategories = 32;

// The document file keeps a category's name on a line of its own and its
// colour as three components: a line break (typed or pasted into the name)
// or a NUL becomes a blank, and the colour keeps its red, green and blue.
BOOKMARK_CATEGORY ForFile(BOOKMARK_CATEGORY category) {
    for (char& c : category.name) {
        if (c == '\0' || IsLineBreakChar(static_cast<unsigned char>(c))) {
            c = ' ';
        }
    }
    category.color &= 0xFFFFFF;
    return category;
}

std::vector<BOOKMARK_CATEGORY> ForFile(const std::vector<BOOKMARK_CATEGORY>& categories) {
    std::vector<BOOKMARK_CATEGORY> out;
    out.reserve(categories.size());
    for (const BOOKMARK_CATEGORY& category : categories) {
        out.push_back(ForFile(category));
    }
    return out;
}
}  // namespace

void CdataNBase::LoadCategories(CdataAppParam& app) {
    currentCategory_ = 0;
    if (!app.BookmarkCategories().empty()) {
        categories_ = ForFile(app.BookmarkCategories());
    }
}

void CdataNBase::SetCategories(const std::vector<BOOKMARK_CATEGORY>& categories) {
    // The masks are kept: a document read from its file sets its marks
    // before its categories. Categories the user adds go in through
    // RemapCategories, which starts them unmarked.
    categories_ = ForFile(categories);
    // The caller chooses the current category among the new ones; until
    // then it stays one of them.
    if (currentCategory_ >= categories_.size()) {
        currentCategory_ = 0;
    }
}

void CdataNBase::GetCategoryNames(std::vector<std::string>& names) const {
    names.clear();
    for (const auto& c : categories_) {
        names.push_back(c.name);
    }
}

std::string CdataNBase::GetCategoryText() const {
    std::string text;
    for (const auto& c : categories_) {
        char colour[40];
        std::snprintf(colour, sizeof colour, "%d,%d,%d", c.color & 0xFF, (c.color >> 8) & 0xFF,
                      (c.color >> 16) & 0xFF);
        text += c.name;
        text += '\n';
        text += colour;
        text += '\n';
    }
    return text;
}

uint32_t CdataNBase::GetCurrentCategoryColor() const {
    return currentCategory_ < categories_.size() ? categories_[currentCategory_].color : 0;
}

int CdataNBase::SelectCategory(int index) {
    if (index < 0 || static_cast<size_t>(index) >= categories_.size()) {
        return 0;
    }
    currentCategory_ = static_cast<uint32_t>(index);
    CommitCurrent();
    return 1;
}

int CdataNBase::AddCategory(const char* name, uint32_t colour) {
    if (name == nullptr || *name == '\0') {
        ShowText(kMsgStyleCaution, plat::Sjis("名称が空なので追加できません。"));
        return 0;
    }
    if (categories_.size() >= kMaxCategories) {
        ShowText(kMsgStyleCaution, plat::Sjis("これ以上追加できません。"));
        return 0;
    }
    for (const auto& c : categories_) {
        if (c.name == name) {
            ShowText(kMsgStyleCaution,
                     plat::Sjis("同じ名称の分類が存在します。\n別の名称を指定して下さい。"));
            return 0;
        }
    }
    // Masks are rewritten in the header, so the working copy goes there first.
    if (CommitCurrent() != 0) {
        return 0;
    }
    categories_.push_back(ForFile(BOOKMARK_CATEGORY{name, colour}));
    const uint64_t bit = uint64_t{1} << (categories_.size() - 1);
    if (list_ != nullptr) {
        // Clearing a bit never needs room: SetMarks cannot fail here.
        CdataNHeader& header = list_->Header();
        for (int i = 1; i <= list_->GetCount(); ++i) {
            header.SetMarks(i, header.GetMarks(i) & ~bit);
        }
    }
    return 1;
}

int CdataNBase::DeleteCategory(int index) {
    if (categories_.empty() || index < 0 || static_cast<size_t>(index) >= categories_.size() ||
        categories_.size() > kMaxCategories) {
        return 0;
    }
    if (categories_.size() == 1) {
        ShowText(kMsgStyleCaution,
                 plat::Sjis("これ以上ブックマークカテゴリを削除できません。\nブックマークカテゴ"
                            "リは少なくとも１つは必要です。"));
        return 0;
    }
    if (CommitCurrent() != 0) {
        return 0;
    }
    categories_.erase(categories_.begin() + index);
    const uint64_t below = (uint64_t{1} << index) - 1;
    if (list_ != nullptr) {
        // Only marks already held are rewritten: SetMarks cannot fail here.
        CdataNHeader& header = list_->Header();
        for (int i = 1; i <= list_->GetCount(); ++i) {
            const uint64_t m = header.GetMarks(i);
            header.SetMarks(i, (m & below) | ((m >> 1) & ~below));
        }
    }
    // The current category stays the same category: one below it moving
    // down takes the index with it.
    if (static_cast<uint32_t>(index) < currentCategory_) {
        --currentCategory_;
    }
    if (currentCategory_ >= categories_.size()) {
        currentCategory_ = static_cast<uint32_t>(categories_.size() - 1);
    }
    return 1;
}

int CdataNBase::RemapCategories(const std::vector<BOOKMARK_CATEGORY>& categories,
                                const std::vector<int>& sources) {
    if (categories.empty() || categories.size() > kMaxCategories ||
        sources.size() != categories.size()) {
        return 0;
    }
    if (CommitCurrent() != 0) {
        return 0;
    }
    if (list_ != nullptr) {
        // A mark comes only from a mark: SetMarks cannot fail here.
        CdataNHeader& header = list_->Header();
        for (int i = 1; i <= list_->GetCount(); ++i) {
            const uint64_t m = header.GetMarks(i);
            uint64_t remapped = 0;
            for (size_t k = 0; k < sources.size(); ++k) {
                if (sources[k] >= 0 && sources[k] < 64 && ((m >> sources[k]) & 1) != 0) {
                    remapped |= uint64_t{1} << k;
                }
            }
            header.SetMarks(i, remapped);
        }
    }
    SetCategories(categories);
    return 1;
}

int CdataNBase::HasCurrentMark(int address, nstore::ListMode mode) {
    if (currentCategory_ >= 64) {
        return 0;
    }
    return (GetMarks(address, mode) >> currentCategory_) & 1 ? 1 : 0;
}

short CdataNBase::SetMark(int address, int set, nstore::ListMode mode, int resetUndo) {
    if (currentCategory_ >= 64) {
        return -1;
    }
    return EditSentence({.caret = {.sentence = address}, .mode = mode, .resetUndo = resetUndo},
                        [&]() -> short {
                            const uint64_t bit = uint64_t{1} << currentCategory_;
                            const uint64_t m = current_->GetMarks();
                            current_->SetMarks(set != 0 ? (m | bit) : (m & ~bit));
                            return 0;
                        });
}

short CdataNBase::MarkRange(int first, int last, int set) {
    short rc = CommitCurrent();
    for (int n = first; n <= last && rc == 0; ++n) {
        rc = SetMark(n, set, nstore::ListMode::kSentences, 1);
    }
    const short committed = CommitCurrent();
    if (rc == 0) {
        rc = committed;
    }
    ClearUndo();
    RedrawAll();
    return rc;
}

// An import/export object for the store's tests: one sentence per line, or
// alternating source and translation lines for pairs.
#pragma once

#include <string>
#include <vector>

#include "client/modules/data/io/dataNIoApi.h"
#include "client/modules/data/store/dataNBase.h"

// Inserts the split pieces straight into a store that it points to but does not own, so the store
// has to outlive it.
class LinesIo : public CdataNIoApi {
  public:
    explicit LinesIo(CdataNBase* store) : store_(store) {}
    void Clear() override {}
    int LoadLines(const char* text, int length, int after, int side) override {
        int n = 0;
        for (const std::string& line : Split(text, length)) {
            // The position moves on by one per line, which keeps the text's order: with after = 4,
            // three lines go in at 4, 5 and 6.
            if (store_->InsertSent(after + n, side == 0 ? line.c_str() : "",
                                   side == 1 ? line.c_str() : "", 0, 0, nstore::ListMode::kElements,
                                   nullptr, 1, 0) != 0) {
                // A refused insert ends the load at once, and nothing here takes back the lines
                // inserted before it.
                return -1000;
            }
            ++n;
        }
        return n;
    }
    int ImportPairs(const char* text, int length, int after) override {
        const std::vector<std::string> lines = Split(text, length);
        int n = 0;
        for (size_t i = 0; i < lines.size(); i += 2) {
            // With an odd number of lines the last source gets an empty translation, so three
            // lines give two pairs.
            const std::string trn = i + 1 < lines.size() ? lines[i + 1] : "";
            if (store_->InsertSent(after + n, lines[i].c_str(), trn.c_str(), 0x0003, 0,
                                   nstore::ListMode::kElements, nullptr, 1, 0) != 0) {
                return -1000;
            }
            ++n;
        }
        return n;
    }
    int RebuildTagPhrases(int) override { return 0; }
    bool MarksTags() const override { return false; }
    int LoadText(const char* text, int length, int after, int) override {
        return LoadLines(text, length, after, 0);
    }

  private:
    static std::vector<std::string> Split(const char* text, int length) {
        std::vector<std::string> out;
        const std::string all(text, static_cast<size_t>(length));
        size_t start = 0;
        // A line feed at the very end adds no empty piece, but one inside the text does:
        // "a\n\nb\n" gives "a", "" and "b".
        while (start < all.size()) {
            size_t end = all.find('\n', start);
            if (end == std::string::npos) {
                end = all.size();
            }
            out.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }

    CdataNBase* store_;
};

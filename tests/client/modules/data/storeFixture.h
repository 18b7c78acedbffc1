// A store with a recording pane and captured messages, and helpers to read
// it back whole.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "fakePane.h"
#include "support/tempDir.h"

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override { Open(0x0100); }

    void Open(uint16_t flags) {
        // A test may call this again with other flags: the new store is made first, then the
        // assignment destroys the previous one.
        store = std::make_unique<CdataNBase>();
        ASSERT_EQ(store->Init(&pane, flags, "/", dir.Folder().c_str(), 1), 0);
        store->SetMsgApi(&msgApi);
    }

    // Appends sentences (source, translation) with rebuilt attributes.
    void Add(const std::string& src, const std::string& trn = "", uint16_t status = 0) {
        // Inserting at the current element count is what makes this an append. A failed assertion
        // leaves only this helper, so the calling test goes on.
        ASSERT_EQ(store->InsertSent(store->GetElementCount(), src.c_str(), trn.c_str(), status, 0,
                                    nstore::ListMode::kElements, nullptr, 1, 0),
                  0);
    }

    std::string Text(int sentence, int side, nstore::ListMode mode = nstore::ListMode::kSentences) {
        const char* t = store->GetText(sentence, nstore::SideOf(side), mode);
        // A std::string must not be built from a null pointer, and the marker also keeps a missing
        // text apart from an empty one.
        return t != nullptr ? t : "<null>";
    }

    std::string Visible(int sentence, int side) {
        char buf[4096];
        return store->GetVisibleText(sentence, nstore::SideOf(side), buf, sizeof buf,
                                     nstore::ListMode::kSentences) >= 0
                   ? buf
                   : "<err>";
    }

    // Every element with every field, for whole-store comparisons.
    std::string Dump() {
        // The loop below reads the list directly, so the current edit has to be committed to it
        // first.
        EXPECT_EQ(store->CommitCurrent(), 0);
        std::string out;
        CdataNSentList* list = store->GetList();
        // Elements are numbered from 1 up to and including the count.
        for (int i = 1; i <= store->GetElementCount(); ++i) {
            const NHEADER_ITEM& h = list->Header().Item(i);
            out += std::to_string(h.status) + "/" + std::to_string(h.optionCode) + "/" +
                   std::to_string(h.blobOffset) + "/" + std::to_string(h.number) + "/" +
                   std::to_string(list->Header().GetMarks(i)) + "|" + list->MemoAt(i);
            for (int side = 0; side < 2; ++side) {
                out += "|";
                const NSideView v = list->SideAt(i, nstore::SideOf(side));
                out += v.text;
                // The marker tells absent attributes from ones that are all zero. Attributes that
                // exist have one entry more than the text has bytes, so a text of 3 gives 4
                // numbers.
                if (v.attrs == nullptr) {
                    out += ".none";
                }
                for (int k = 0; v.attrs != nullptr && k <= v.length; ++k) {
                    out += "." + std::to_string(v.attrs[k]);
                }
                const int16_t* p = v.phrases;
                // The first number is the count of groups of five that follow: with p[0] = 2 the
                // loop prints 11 numbers, with 0 just the count.
                for (int k = 0; k <= p[0] * 5; ++k) {
                    out += ":" + std::to_string(p[k]);
                }
            }
            out += "\n";
        }
        return out;
    }

    testsupport::TempDir dir;
    FakePane pane;
    std::vector<CmsgMessage> Messages() const { return display.Messages(); }
    void ClearMessages() { display.Clear(); }

    CmsgRecordingDisplay display;
    CmsgApi msgApi{display};
    // Declared last so that it is destroyed first, while the message objects, the pane and the
    // folder it was given still exist.
    std::unique_ptr<CdataNBase> store;
};

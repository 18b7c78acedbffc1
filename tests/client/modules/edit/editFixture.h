// An editor pane over its own store with a recording window: 16-pixel lines,
// 8-pixel single bytes and 16-pixel double-byte characters, a margin of 4 and
// a client area of 800 x 200 (12 rows; text columns 392 wide from x 16 and
// 408, wrapping at 384 pixels).
// Sentences are added with rebuilt attributes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "fakePaneHost.h"
#include "support/tempDir.h"

class EditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Create(CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese);
    }

    void Create(int kind) {
        pane = std::make_unique<CeditNEditBase>();
        ASSERT_EQ(pane->Create(&view, &host, kind, nullptr, 4, "/", dir.Folder().c_str()), 0);
        store()->SetMsgApi(&msgApi);
    }

    CdataNBase* store() { return pane->GetStore(); }
    CeditNDispPair* display() { return pane->GetDisplay(); }

    void Add(const std::string& src, const std::string& trn = "", uint16_t status = 0,
             uint16_t option = 0) {
        ASSERT_EQ(store()->InsertSent(store()->GetElementCount(), src.c_str(), trn.c_str(), status,
                                      option, nstore::ListMode::kElements, nullptr, 1, 0),
                  0);
    }
    // Lays the document out from its first row and paints it once.
    void Show() {
        display()->ResetDigits();
        display()->ScrollTo(1, 1);
        pane->PaintRows(0, 1, -1, 6);
    }
    std::string Visible(int sentence, int side) {
        char buf[4096];
        return store()->GetVisibleText(sentence, nstore::SideOf(side), buf, sizeof buf,
                                       nstore::ListMode::kSentences) >= 0
                   ? buf
                   : "<err>";
    }
    int Bells() const {
        int n = 0;
        for (const CmsgMessage& m : messages.Messages()) {
            n += m.style == kMsgStyleBell ? 1 : 0;
        }
        return n;
    }

    testsupport::TempDir dir;
    FakeView view;
    FakePaneHost host;
    CmsgRecordingDisplay messages;
    CmsgApi msgApi{messages};
    std::unique_ptr<CeditNEditBase> pane;
};

// A store of one direction with a pane that shows the store's visible
// texts, recorded messages and an import/export object bound to the staged
// TMX library.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/modules/data/fakePane.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/io/dataNTmLibrary.h"
#include "client/modules/data/store/dataNBase.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "support/tempDir.h"

// The row a separator sentence is written as in the pair dumps.
inline const std::string kSep = "8|\n|\n|";

class TextPane : public FakePane {
  public:
    const char* GetSentText(int sentence, int side) override {
        char buffer[65536];
        if (store == nullptr ||
            store->GetVisibleText(sentence, nstore::SideOf(side), buffer, sizeof buffer,
                                  nstore::ListMode::kSentences) < 0) {
            return nullptr;
        }
        // One buffer for both sides, as the editor pane keeps it.
        text = buffer;
        return text.c_str();
    }

    CdataNBase* store = nullptr;
    std::string text;
};

class IoTest : public ::testing::Test {
  protected:
    void SetUp() override { Open(0x0100); }

    // flags 0x0100: English to Japanese; 0: Japanese to English.
    void Open(uint16_t flags) {
        io.reset();
        store = std::make_unique<CdataNBase>();
        ASSERT_EQ(store->Init(&pane, flags, "/", dir.Folder().c_str(), 1), 0);
        pane.store = store.get();
        io = std::make_unique<CdataNIo>(messages);
        // The installed abbreviation tables: the English segmenter loads them
        // once per process.
        ASSERT_EQ(io->Setup(store.get(), kDataFolder.c_str(), dir.Folder().c_str(), 7), 0);
        io->SetTmLibrary(&library);
        store->AttachIo(io.get());
    }

    // Every element as "status|source|translation|memo", in order.
    std::vector<std::string> Elements() {
        std::vector<std::string> out;
        for (int i = 1; i <= store->GetElementCount(); ++i) {
            out.push_back(
                std::to_string(store->GetStatus(i, nstore::ListMode::kElements)) + "|" +
                Or(store->GetText(i, nstore::Side::kSource, nstore::ListMode::kElements)) + "|" +
                Or(store->GetText(i, nstore::Side::kTarget, nstore::ListMode::kElements)) + "|" +
                Or(store->GetMemo(i, nstore::ListMode::kElements)));
        }
        return out;
    }

    static std::string Or(const char* text) { return text != nullptr ? text : ""; }

    std::vector<unsigned> Ids() const {
        std::vector<unsigned> ids;
        for (const CmsgMessage& m : display.Messages()) {
            if (m.id != 0) {
                ids.push_back(m.id);
            }
        }
        return ids;
    }

    bool Shown(unsigned id) const {
        std::vector<unsigned> ids = Ids();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    const std::string kDataFolder = std::string(TOLVANE_STAGE_DIR) + "/";
    testsupport::TempDir dir;
    TextPane pane;
    CmsgRecordingDisplay display;
    CmsgApi messages{display};
    CdataNTmLibrary library{std::string(TOLVANE_STAGE_DIR) + "/bin/memcore.so"};
    std::unique_ptr<CdataNBase> store;
    std::unique_ptr<CdataNIo> io;
};

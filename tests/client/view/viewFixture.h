// An EJ document view over two panes with recording factories, for the
// view and pane tests.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/fakePaneHost.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinViewEJ.h"
#include "support/fakeQuorinFrames.h"
#include "support/tempDir.h"
#include "viewFakes.h"

// An EJ view of 816 x 400 over panes with 16-pixel lines and a margin of 4,
// each pane's factories replaced by recording ones.
class ViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        view = std::make_unique<CquorinViewEJ>(&host, &env);
        upper = std::make_unique<CquorinEdit>(0, view.get(), &env);
        lower = std::make_unique<CquorinEdit>(0, view.get(), &env);
        for (CquorinEdit* pane : {upper.get(), lower.get()}) {
            for (EcmdFamily f : {EcmdFamily::kEdit, EcmdFamily::kFind, EcmdFamily::kTrs,
                                 EcmdFamily::kAttr, EcmdFamily::kTrm, EcmdFamily::kTdic}) {
                auto factory = std::make_unique<RecordingFactory>();
                factories[{pane, f}] = factory.get();
                pane->ReplaceFactory(f, std::move(factory));
            }
        }
        for (EcmdFamily f : {EcmdFamily::kTdic, EcmdFamily::kTool, EcmdFamily::kFind}) {
            auto factory = std::make_unique<RecordingFactory>();
            own[f] = factory.get();
            view->ReplaceFactory(f, std::move(factory));
        }
        ASSERT_EQ(view->OnCreate(upper.get(), lower.get(), &frame, &upperHost, &lowerHost, "/",
                                 dir.Folder().c_str()),
                  0);
        store()->SetMsgApi(&env.msgApi);
    }

    CdataNBase* store() { return upper->GetStore(); }
    // Lays the lower pane out from its first row and paints it once.
    void Show() {
        lower->GetDisplay()->ResetDigits();
        lower->GetDisplay()->ScrollTo(1, 1);
        lower->PaintRows(0, 1, -1, 6);
    }
    RecordingFactory& Of(CquorinEdit* pane, EcmdFamily f) { return *factories[{pane, f}]; }
    void Add(const std::string& src, const std::string& trn) {
        store()->InsertSent(store()->GetElementCount(), src.c_str(), trn.c_str(), 0, 0,
                            nstore::ListMode::kElements, nullptr, 1, 0);
    }

    testsupport::TempDir dir;
    FakeViewEnv env;
    FakeViewHost host;
    FakePaneHost upperHost, lowerHost;
    testsupport::FakeChildFrame frame;
    std::unique_ptr<CquorinViewEJ> view;
    std::unique_ptr<CquorinEdit> upper, lower;
    std::map<std::pair<CquorinEdit*, EcmdFamily>, RecordingFactory*> factories;
    std::map<EcmdFamily, RecordingFactory*> own;
};

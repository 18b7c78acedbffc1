// One document window without a window: the settings object of a temporary
// install tree, a child frame with its document parameters, a real editor
// pane over its own store shown by a recording view, and a recording
// application. Messages are recorded and questions answered from a script.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/doc/quorinDoc.h"
#include "client/modules/data/appParam/dataAppParamDocLink.h"
#include "client/modules/data/appParamFixture.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/fakePaneHost.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/file/fileOpenRequest.h"
#include "fakeDocHost.h"
#include "fakeDocView.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "support/fakeQuorinFrames.h"

// Gives each test one working document over real settings and a real store, plus helpers to fill
// it, dump it and open files. SetUp creates app and link first and then window; further MakeWindow
// calls build independent frames, panes, stores and hosts over the same app, so settings and the
// work folder are shared between them. The doc(), store() and Add helpers act on the fixture's
// current window alone, so a test reaches a second window through its own pointer. Stores and
// documents made here start with the same msgApi, so reports from several windows mix in one
// record.
class DocTest : public apptest::AppParamTree {
  protected:
    void SetUp() override {
        OpenDocumentSettings(app, link);
        window = MakeWindow(0);
    }
    void TearDown() override {
        // The window goes before the folder is emptied, because its document may still hold a
        // backup there and its destructor still calls into app.
        window.reset();
        for (const std::string& path : ListFolder(app->GetWorkPath())) {
            plat::RemoveFile(path);
        }
    }

    // A frame, its parameters, a pane and the document over them.
    struct Window {
        // The document is destroyed while the pane, view and host it points to still exist. Its
        // parameters are removed after it, while the frame that serves as their key is still
        // alive.
        ~Window() {
            doc.reset();
            app->RemoveDocParam(&frame);
        }
        // Not owned, and used by the destructor without a check, so MakeWindow sets it before
        // anything else and the window must not outlive the fixture's app.
        CdataAppParam* app = nullptr;
        testsupport::FakeChildFrame frame;
        FakeView paneView;
        FakePaneHost paneHost;
        CeditNEditBase pane;
        FakeDocView view;
        FakeDocHost host;
        std::unique_ptr<CquorinDoc> doc;
        CdataNBase* store() { return pane.GetStore(); }
    };
    std::unique_ptr<Window> MakeWindow(int direction, const std::string& title = "doc1") {
        auto w = std::make_unique<Window>();
        w->app = app.get();
        w->frame.tranKind = direction;
        // Direction 0 adds the English-to-Japanese flag to the upper pane; any other value leaves
        // the flag out and gets the JE parameters below.
        const int kind =
            CeditNEditBase::kUpperPane | (direction == 0 ? CeditNEditBase::kEnglishToJapanese : 0);
        const std::string system = app->GetSystemPath();
        const std::string work = app->GetWorkPath();
        // EXPECT is used because ASSERT returns void and cannot stand in a function with a result.
        // A failed Create is therefore recorded and the setup goes on.
        EXPECT_EQ(w->pane.Create(&w->paneView, &w->paneHost, kind, nullptr, 4, system.c_str(),
                                 work.c_str()),
                  0);
        w->store()->SetMsgApi(&msgApi);
        w->store()->GetIo()->SetMsgApi(&msgApi);
        if (direction == 0) {
            app->SetDocParam(&w->frame, std::make_unique<CdataDocParamEJ>(*link, nullptr));
        } else {
            app->SetDocParam(&w->frame, std::make_unique<CdataDocParamJE>(*link, nullptr));
        }
        // The view needs its pane and frame before the document gets the view: ClearDocument, for
        // one, follows pane without a check.
        w->view.pane = &w->pane;
        w->view.frame = &w->frame;
        w->doc = std::make_unique<CquorinDoc>(*app, direction);
        w->doc->SetView(&w->view);
        w->doc->SetHost(&w->host);
        w->doc->SetMsgApi(&msgApi);
        // The title ends up in file names: a new document titled doc1 is backed up as $doc1 in the
        // work folder, which all windows share.
        w->doc->SetTitle(title);
        return w;
    }

    CquorinDoc& doc() { return *window->doc; }
    CdataNBase& store() { return *window->store(); }

    void Add(const std::string& source, const std::string& translation = "") {
        // The current count is the insert position, so sentences keep the order of the calls. A
        // failed assertion leaves only this helper, and the test body carries on.
        ASSERT_EQ(store().InsertSent(store().GetElementCount(), source.c_str(), translation.c_str(),
                                     0, 0, nstore::ListMode::kElements, nullptr, 1, 0),
                  0);
    }
    // Every element of the store (mode 0) or every sentence (mode 1), for
    // whole comparisons.
    static std::string Contents(CdataNBase& s,
                                nstore::ListMode mode = nstore::ListMode::kElements) {
        // Entries count from 1. An entry with the texts A and B becomes the line "A|B", so a
        // shifted or missing side shows up in a comparison.
        std::string out;
        char buffer[4096];
        const int count =
            mode == nstore::ListMode::kElements ? s.GetElementCount() : s.GetSentCount();
        for (int i = 1; i <= count; ++i) {
            for (int side = 0; side < 2; ++side) {
                // A negative result is written as "?", since the buffer could still hold the text
                // of the previous turn.
                out += s.GetVisibleText(i, nstore::SideOf(side), buffer, sizeof buffer, mode) >= 0
                           ? buffer
                           : "?";
                out += side == 0 ? "|" : "\n";
            }
        }
        return out;
    }
    // Plain joining: root has to end in a separator, and File("") is the root folder itself.
    std::string File(const std::string& name) { return root + name; }
    // What the open command asks for a file of the kind (0: the kind the
    // file says).
    static DfileOpenRequest OpenOf(const std::string& path, int kind) {
        DfileOpenRequest request;
        request.path = path;
        request.kind = kind;
        return request;
    }
    void Write(const std::string& name, const std::string& bytes) {
        ASSERT_EQ(plat::ReplaceFileContents(File(name), bytes), 0);
    }
    static std::vector<std::string> ListFolder(const std::string& folder) {
        plat::FolderListing listing;
        std::vector<std::string> out;
        // A folder that cannot be listed gives the same empty result as an empty one. Subfolders
        // are skipped, and the folder argument must end in a separator for the joined paths to be
        // right.
        if (plat::ListFolder(folder, "*", &listing) == 0) {
            for (const plat::FolderEntry& entry : listing.entries) {
                if (!entry.isFolder) {
                    out.push_back(folder + entry.name);
                }
            }
        }
        return out;
    }
    std::vector<unsigned> MessageIds() const {
        std::vector<unsigned> ids;
        for (const CmsgMessage& m : messages.Messages()) {
            ids.push_back(m.id);
        }
        return ids;
    }
    std::string NativeExt(int direction = 0) const { return app->GetNativeExtension(direction); }

    std::unique_ptr<CdataAppParam> app;
    std::unique_ptr<CdataAppParamDocLink> link;
    // Declared after app and link, so it is destroyed before them even if TearDown has not reset
    // it.
    std::unique_ptr<Window> window;
};

// The main window's document area under a display, without the program: a
// real settings tree and work folder, a frame with its workbook, and the
// document windows' registry over recording stand-ins for the application.
// Env is the view's environment stand-in (FakeViewEnv or one derived from
// it). Tear-down answers No to every save question and closes everything.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <memory>

#include "client/doc/fakeDocHost.h"
#include "client/modules/data/appParam/dataAppParamDocLink.h"
#include "client/modules/data/appParamFixture.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/app/quorinCommandPosterWx.h"
#include "client/wx/app/quorinDocuments.h"
#include "platform/fileSystem.h"

template <class Env>
class DocumentAreaFixture : public apptest::AppParamTree {
  protected:
    void SetUp() override {
        OpenDocumentSettings(app, link);
        frame = new wxFrame(nullptr, wxID_ANY, "documents", wxDefaultPosition, wxSize(900, 600));
        book = new CexpWorkbook(frame);
        frame->Show();
        DquorinDocWindowServices services;
        services.app = app.get();
        services.docLink = link.get();
        services.env = &env;
        services.docHost = &host;
        documents = std::make_unique<CquorinDocuments>(services, poster);
        documents->SetWorkbook(book);
    }
    void TearDown() override {
        host.answers.assign(8, EquorinSaveAnswer::kNo);
        EXPECT_TRUE(documents->CloseAll());
        Settle();
        documents.reset();
        frame->Destroy();
        Settle();
    }
    // Queued events, then the windows whose destruction was scheduled.
    static void Settle() {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }

    Env env;
    FakeDocHost host;
    CquorinCommandPosterWx poster;
    std::unique_ptr<CdataAppParam> app;
    std::unique_ptr<CdataAppParamDocLink> link;
    wxFrame* frame = nullptr;
    CexpWorkbook* book = nullptr;
    std::unique_ptr<CquorinDocuments> documents;
};

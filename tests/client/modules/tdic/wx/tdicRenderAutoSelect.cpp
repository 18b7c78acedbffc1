// Opens the technical-dictionary auto-selection dialog over a headless
// editor pane holding English technical sentences and the dictionaries and
// index shipped in the staged tree, analyses, applies, and writes pictures
// of the dialog before and after the analysis for a person to look at.
// Exits non-zero when the analysis selects nothing, the apply leaves the
// document's list as it was, or a picture is blank.
//
// usage: render_tdicautoselect <staged tree> <before.png> <after.png>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/tdic/tdicSubjectTerms.h"
#include "client/modules/tdic/wx/tdicAutoSelectDlg.h"
#include "fakePaneHost.h"
#include "platform/codePage.h"
#include "support/tempDir.h"
#include "support/windowPicture.h"

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

// Writes the dialog's client area; the number of pixels that differ from
// the corner's colour.
int Picture(wxDialog& dialog, const std::string& out) {
    dialog.Refresh();
    dialog.Update();
    for (int i = 0; i < 10; ++i) {
        wxYield();
        wxMilliSleep(20);
    }
    return testsupport::SaveWindowPicture(&dialog, out);
}

class RenderApp : public wxApp {
  public:
    bool OnInit() override {
        result_ = Render();
        return false;
    }
    int Result() const { return result_; }

  private:
    int Render() {
        if (argc < 4) {
            std::fprintf(stderr, "usage: render_tdicautoselect <stage> <before.png> <after.png>\n");
            return 2;
        }
        const std::string stage = argv[1].ToStdString() + "/";
        wxInitAllImageHandlers();
        testsupport::TempDir work;
        FakeView view;
        FakePaneHost host;
        CeditNEditBase pane;
        if (pane.Create(&view, &host,
                        CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese, nullptr, 4,
                        "/", work.Folder().c_str()) != 0) {
            return Fail("pane creation failed");
        }
        CdataNBase& store = *pane.GetStore();
        for (const char* text : {"The compiler translates the source code into machine language.",
                                 "The operating system allocates virtual memory to each process.",
                                 "Save the file and restart the computer.",
                                 "The patient was treated for chronic hepatitis."}) {
            store.InsertSent(store.GetElementCount(), text, "", 0, 0, 0, nullptr, 1, 0);
        }
        // The catalogue as the document parameters list the shipped
        // dictionaries; the document uses the law dictionary already.
        CmtBridgeDataDictList catalogue;
        for (const DtdicSubject& subject : TdicSubjects()) {
            CmtBridgeDataDict dict;
            dict.SetPathName(stage + "ej/optdic/" + subject.baseName);
            dict.SetDictName(plat::Sjis(subject.nameUtf8));
            dict.SetKind(kDictKindOptional);
            catalogue.Add(dict);
        }
        DdataDocParamDictInfo setup;
        setup.m_pShared = &catalogue;
        CmtBridgeDataDict law = *catalogue.GetAt(2);
        law.SetUsed(true);
        setup.m_dictList.Add(law);

        CtdicAutoSelectDlg dialog(nullptr, pane, setup, 0x808000, stage + "ej/", nullptr);
        dialog.Show();
        if (Picture(dialog, argv[2].ToStdString()) < 200) {
            return Fail("the first picture is blank");
        }
        dialog.OnAnalyse();
        const auto& rows = dialog.Core().Rows();
        if (rows.empty() || !rows[0].highlighted || rows[0].base != "computing") {
            return Fail("the analysis did not put computing first");
        }
        std::printf("status: %s\n", plat::Utf8FromSjis(dialog.Core().GetStatus()).c_str());
        if (Picture(dialog, argv[3].ToStdString()) < 200) {
            return Fail("the second picture is blank");
        }
        dialog.SetReturnCode(0);
        dialog.Core().Apply();
        std::printf("dictionaries in use after apply: %d\n", setup.m_dictList.GetCount());
        dialog.Hide();
        return setup.m_dictList.GetCount() >= 2 ? 0 : Fail("apply changed nothing");
    }

    int result_ = 1;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(RenderApp);

int main(int argc, char** argv) {
    wxApp::SetInstance(new RenderApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    const int result = static_cast<RenderApp*>(wxTheApp)->Result();
    wxEntryCleanup();
    return result;
}

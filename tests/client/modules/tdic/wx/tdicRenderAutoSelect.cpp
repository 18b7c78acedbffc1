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
#include "support/windowTest.h"

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

int Render(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_tdicautoselect <stage> <before.png> <after.png>\n");
        return 2;
    }
    const std::string stage = std::string(argv[1]) + "/";
    testsupport::TempDir work;
    FakeView view;
    FakePaneHost host;
    CeditNEditBase pane;
    if (pane.Create(&view, &host, CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese,
                    nullptr, 4, "/", work.Folder().c_str()) != 0) {
        return Fail("pane creation failed");
    }
    CdataNBase& store = *pane.GetStore();
    for (const char* text : {"The compiler translates the source code into machine language.",
                             "The operating system allocates virtual memory to each process.",
                             "Save the file and restart the computer.",
                             "The patient was treated for chronic hepatitis."}) {
        store.InsertSent(store.GetElementCount(), text, "", 0, 0, nstore::ListMode::kElements,
                         nullptr, 1, 0);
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
    if (testsupport::SettledWindowPicture(&dialog, std::string(argv[2])) < 200) {
        return Fail("the first picture is blank");
    }
    dialog.OnAnalyse();
    const auto& rows = dialog.Core().Rows();
    if (rows.empty() || !rows[0].highlighted || rows[0].base != "computing") {
        return Fail("the analysis did not put computing first");
    }
    std::printf("status: %s\n", plat::Utf8FromSjis(dialog.Core().GetStatus()).c_str());
    if (testsupport::SettledWindowPicture(&dialog, std::string(argv[3])) < 200) {
        return Fail("the second picture is blank");
    }
    dialog.SetReturnCode(0);
    dialog.Core().Apply();
    std::printf("dictionaries in use after apply: %d\n", setup.m_dictList.GetCount());
    dialog.Hide();
    return setup.m_dictList.GetCount() >= 2 ? 0 : Fail("apply changed nothing");
}

}  // namespace

int main(int argc, char** argv) {
    return testsupport::RunWithToolkit(argc, argv, Render);
}

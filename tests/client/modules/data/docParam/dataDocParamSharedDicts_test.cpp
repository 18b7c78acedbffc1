/*
 * Checks where a document's user and optional dictionaries come from: the stored list in user.ini,
 * the folder of user dictionaries with its downloaded copies, and the installed dictionaries
 * described in the machine store. Paths are kept without an extension, and a user dictionary
 * counts only if the file with the extension of its direction exists. The catalogue is shared
 * between documents of one direction, so the fixture empties it before and after each test.
 * Scripted objects stand in for the shared file service, the description helpers and the
 * dictionary library; until they are set up, registering and renaming have no effect.
 */
#include "client/modules/data/docParam/dataDocParamSharedDicts.h"

#include <gtest/gtest.h>

#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "platform/settingsStore.h"
#include "support/scriptedSharedFileMgr.h"
#include "support/scriptedTermDicHelpers.h"
#include "support/settingsHome.h"
#include "support/sharedDictLists.h"

namespace {

using testsupport::ScopedSharedFileMgr;
using testsupport::ScriptedDicRenamers;
using testsupport::ScriptedSharedFileMgr;
using testsupport::ScriptedTermDicHelpers;

// Sets only path, name and kind. ID and use flag keep the defaults of the class.
CmtBridgeDataDict Dict(const std::string& path, const std::string& name, int kind) {
    CmtBridgeDataDict dict;
    dict.SetPathName(path);
    dict.SetDictName(name);
    dict.SetKind(kind);
    return dict;
}

// The lists outlive a test, so they are cleared on both sides: before, against entries of earlier
// tests in the process, and after, so that none are left for later ones.
class SharedDicts : public ::testing::Test {
  protected:
    void SetUp() override { testsupport::ClearSharedDictLists(); }
    void TearDown() override { testsupport::ClearSharedDictLists(); }
    std::string at(const std::string& relative) { return app.Dir().Folder() + relative; }

    FakeDocParamAppLink app;
};

TEST_F(SharedDicts, StoredUserDictionariesNeedTheirFiles) {
    app.Touch("user/ej/a.udc");
    app.Touch("else/b.udc");
    app.Touch("else/opt.udc");
    // Of the six entries two survive. 00 is replaced by 04, because %UserDir%ej/a expands to the
    // same path; 02 has its file but is of kind 4; 03 has no file; 05 has no path.
    app.Dir().Write("user.ini",
                    "[DICT\\EJ\\P]\n_Count=6\n"
                    "KIND00=3\nPATH00=%UserDir%ej/a\nNAME00=A\n"
                    "KIND01=2\nPATH01=" +
                        at("else/b") +
                        "\nNAME01=B\n"
                        "KIND02=4\nPATH02=" +
                        at("else/opt") +
                        "\nNAME02=Opt\n"
                        "KIND03=3\nPATH03=" +
                        at("else/missing") +
                        "\nNAME03=M\n"
                        "KIND04=3\nPATH04=" +
                        at("user/ej/a") +
                        "\nNAME04=A again\n"
                        "KIND05=3\nPATH05=\nNAME05=empty\n"
                        "[DICT\\JE\\P]\n_Count=1\nKIND00=3\nPATH00=" +
                        at("else/b") + "\n");
    CmtBridgeDataDictList list;
    // This entry is neither stored nor on disk. It has to be gone afterwards, since reading
    // replaces the list and does not add to it.
    list.Add(Dict("/stale", "stale", 3));
    ReadRegistryUserDictList(app, 0, list);
    ASSERT_EQ(list.GetCount(), 2);  // the second "a" replaced the first
    EXPECT_EQ(*list.GetAt(0), Dict(at("user/ej/a"), "A again", 3));
    EXPECT_EQ(*list.GetAt(1), Dict(at("else/b"), "B", 2));

    ReadRegistryUserDictList(app, 1, list);  // JE looks for ".jdc"
    // The JE section names else/b, but only b.udc exists. The EJ entries of the call before must
    // go too, even though nothing takes their place.
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(SharedDicts, DownloadedCopiesOfTheFolderAndTheCatalogueAreRegisteredOnce) {
    const std::string folder = app.GetUserSubPath(0);
    for (const char* file : {"user/ej/plain.udc", "user/ej/known.udc", "user/ej/titled.udc",
                             "user/ej/other.jdc", "else/b.udc", "else/shared.v2.udc"}) {
        app.Touch(file);
    }
    // No names are stored here, so the titles expected below have to come from a description or
    // from the path.
    app.Dir().Write("user.ini",
                    "[DICT\\EJ\\P]\n_Count=3\n"
                    "KIND00=3\nPATH00=" +
                        at("else/b") +
                        "\n"
                        "KIND01=3\nPATH01=" +
                        at("else/shared.v2") +
                        "\n"
                        "KIND02=3\nPATH02=" +
                        folder + "titled\n");
    ScriptedSharedFileMgr vault;
    // The service knows an ini file for these paths only. "plain" is missing from them and stays
    // unregistered; "other" is among them, but its file has the JE extension and direction 0
    // passes it over.
    for (const std::string& path : {folder + "known", folder + "titled", at("else/b"),
                                    at("else/shared.v2"), folder + "other"}) {
        vault.iniFiles.insert({0, path});
    }
    // "known" already has a record, so registering must leave it alone and add just the three
    // others.
    vault.records = {{0, "//srv/known", folder + "known", "Known", {}}};
    ScriptedTermDicHelpers helpers;
    helpers.descriptions[folder + "titled"] = "Described";

    RegisterDownloadedDicts(app, 0);  // no active service: nothing
    // Without an active service the function returns before it creates even the description
    // helper.
    EXPECT_TRUE(helpers.created.empty());

    // Makes the vault the active service for the rest of the scope. It is declared after the vault
    // so that it is destroyed first.
    ScopedSharedFileMgr active(vault);
    RegisterDownloadedDicts(app, 0);
    // Dictionaries of the folder come first and those of the stored list after them. "titled" is
    // in both and gets one record.
    ASSERT_EQ(vault.records.size(), 4u);
    EXPECT_EQ(vault.records[1],
              (DsharedFileInfo{0, folder + "titled", folder + "titled", "Described", {}}));
    // With no description the title is the last part of the path. Only the extension is missing
    // from it: "shared.v2" keeps its dot.
    EXPECT_EQ(vault.records[2], (DsharedFileInfo{0, at("else/b"), at("else/b"), "b", {}}));
    EXPECT_EQ(vault.records[3].m_strDownloadPath, at("else/shared.v2"));
    EXPECT_EQ(vault.records[3].m_strTitle, "shared.v2");
    ASSERT_EQ(helpers.created.size(), 1u);
    EXPECT_EQ(helpers.created[0], std::make_pair(app.GetSystemSubPath(0), app.GetWorkPath()));

    RegisterDownloadedDicts(app, 0);  // everything is known now
    EXPECT_EQ(vault.records.size(), 4u);
}

TEST_F(SharedDicts, RenamingStoresTheNameAndReplacesTheEntryInBothLists) {
    CdataDocParamEJ doc(app, nullptr);
    CmtBridgeDataDict old = Dict("/d/old", "Old", 3);
    CmtBridgeDataDict renamed = Dict("/d/old", "New", 3);
    // Searches by path on every call, because a rename replaces the entry. The path must be in the
    // list, or Find gives -1 and there is no entry to ask for a name.
    auto nameInList = [&] {
        const CmtBridgeDataDictList& list = doc.DictInfo().m_dictList;
        return list.GetAt(list.Find("/d/old"))->GetDictName();
    };

    EXPECT_EQ(doc.RenameDict(old, renamed), 0);     // no dictionary library
    EXPECT_TRUE(app.Display().Messages().empty());  // not a dictionary of this document

    // From here on the dictionary belongs to the document, so the same failure that was silent
    // above is now reported to the user.
    doc.DictInfo().m_dictList.Add(old);
    doc.GetSharedDictList()->Add(old);
    EXPECT_EQ(doc.RenameDict(old, renamed), 0);  // no dictionary library
    ASSERT_EQ(app.Display().Messages().size(), 1u);
    EXPECT_EQ(app.Display().Messages().back().id, 40751u);

    ScriptedDicRenamers renamers;
    // The library is present but answers with an error. The lists may change only after the
    // library has succeeded, so the old name must still be there.
    renamers.status["/d/old"] = -5;
    EXPECT_EQ(doc.RenameDict(old, renamed), 0);
    EXPECT_EQ(app.Display().Messages().size(), 2u);
    EXPECT_EQ(nameInList(), "Old");

    renamers.status.clear();
    EXPECT_EQ(doc.RenameDict(old, renamed), 1);
    EXPECT_EQ(nameInList(), "New");
    EXPECT_EQ(*doc.GetSharedDictList()->GetAt(0), renamed);
    // The refused attempt was recorded as well, which makes index 1 the successful rename.
    ASSERT_EQ(renamers.renames.size(), 2u);
    EXPECT_EQ(renamers.renames[1].systemFolder, app.GetSystemPath());
    EXPECT_EQ(renamers.renames[1].workFolder, app.GetWorkPath());
    EXPECT_EQ(renamers.renames[1].type, 0);
    EXPECT_EQ(renamers.renames[1].name, "New");

    CdataDocParamJE je(app, nullptr);
    // An entry in the catalogue is enough for a rename; the document's own list need not hold it.
    je.GetSharedDictList()->Add(old);  // in the catalogue only
    EXPECT_EQ(je.RenameDict(old, renamed), 1);
    EXPECT_EQ(renamers.renames.back().type, 1);
}

// Adds a machine store in which tests describe installed dictionaries. The document constructor
// reads it into the catalogue, so values and files have to be in place before a document is built.
class OptionalDicts : public SharedDicts {
  protected:
    void machineValue(const std::string& subKey, const std::string& name,
                      const std::string& value) {
        plat::SettingsStore builder(home.MachineStore(), false);
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with the value missing.
        ASSERT_EQ(builder.SetValue("SOFTWARE\\Varnel\\OptDic\\" + subKey, name,
                                   {plat::SettingsValueType::kString, 0, value}),
                  plat::StoreStatus::kOk);
    }
    // Describes a dictionary of three files, f0, f1 and lastFile. Tests vary the last one to name
    // a file that is absent or no file at all.
    void optDict(const std::string& subKey, const std::string& keyword, const std::string& location,
                 const std::string& lastFile) {
        machineValue(subKey, "Keyword", keyword);
        machineValue(subKey, "ID", "Dic");
        machineValue(subKey, "InstallLocation", location);
        // The name is what follows the last backslash: "DicEJ\Medical" gives "Medical". Without a
        // backslash rfind gives npos, npos + 1 wraps to 0, and the whole key is the name.
        machineValue(subKey, "Name", subKey.substr(subKey.rfind('\\') + 1));
        machineValue(subKey, "File#00", "f0");
        machineValue(subKey, "File#01", "f1");
        machineValue(subKey, "File#02", lastFile);
    }
    std::vector<std::string> catalogueNames(CdataDocParam& doc) {
        std::vector<std::string> names;
        const CmtBridgeDataDictList& catalogue = *doc.GetSharedDictList();
        for (int i = 0; i < catalogue.GetCount(); ++i) {
            names.push_back(catalogue.GetAt(i)->GetDictName());
        }
        return names;
    }

    testsupport::SettingsHome home;
};

TEST_F(OptionalDicts, InstalledDictionariesNeedAKeywordOfTheProgramFolderAndAllTheirFiles) {
    // The blanks around the keywords do not count: "med" and "law" both match below.
    app.Dir().Write("bin/a.ods", "[AppInfo]\nKeyword= med , law,,\n");
    app.Dir().Write("bin/b.ods", "[Other]\nKeyword=tech\n");
    app.Touch("bin/c.ods/inner");  // a folder is no description file
    for (const char* file : {"opt/f0", "opt/f1", "opt/f2", "opt2/f0", "opt2/f1", "opt2/f2"}) {
        app.Touch(file);
    }
    const std::string loc = at("opt");
    optDict("DicEJ\\Medical", "med", loc, "f2");
    optDict("DicEJ\\Legal", "law", loc, "missing");  // a file is missing
    optDict("DicEJ\\Tech", "tech", loc, "f2");       // keyword of a wrong section
    optDict("DicEJ\\Upper", "MED", loc, "f2");       // keywords compare exactly
    optDict("DicEJ\\Relative", "med", "opt", "f2");  // not an absolute location
    optDict("DicEJ\\Empty", "law", loc, "");         // an empty file value names no file
    optDict("DicEJ\\Second", "law", at("opt2"), "f2");
    // Meets every condition but sits under DicJE, so it may show up only in the catalogue of the
    // JE document.
    optDict("DicJE\\JapaneseOnly", "med", loc, "f2");

    CdataDocParamEJ doc(app, nullptr);
    EXPECT_EQ(catalogueNames(doc), (std::vector<std::string>{"Medical", "Second"}));
    const CmtBridgeDataDict& medical = *doc.GetSharedDictList()->GetAt(0);
    // The path is the install location joined with the ID value, not with one of the listed files.
    EXPECT_EQ(medical.GetPathName(), loc + "/Dic");
    EXPECT_EQ(medical.GetKind(), 4);
    EXPECT_FALSE(medical.IsUsed());
    EXPECT_GT(medical.GetID(), 0);

    // The constructor looks through the machine store again, so entries already in the catalogue
    // have to be recognised.
    CdataDocParamEJ second(app, nullptr);  // a second document does not grow the catalogue
    EXPECT_EQ(catalogueNames(second).size(), 2u);
    CdataDocParamJE je(app, nullptr);
    EXPECT_EQ(catalogueNames(je), std::vector<std::string>{"JapaneseOnly"});
}

TEST_F(OptionalDicts, WithoutADescriptionFileNoOptionalDictionaryIsAdded) {
    app.Touch("opt/f0");
    optDict("DicEJ\\Medical", "med", at("opt"), "f0");
    CdataDocParamEJ doc(app, nullptr);
    EXPECT_TRUE(catalogueNames(doc).empty());
}

}  // namespace

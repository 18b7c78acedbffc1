// A settings object over a temporary install tree with the shipped defaults,
// the document-parameter link over it, an English-to-Japanese and a
// Japanese-to-English document, and a scripted options sheet; and the same
// with two user styles.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/modules/data/appParam/dataAppParamDocLink.h"
#include "client/modules/data/appParamFixture.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "client/modules/data/docParam/dataSettingsSheetApi.h"
#include "support/sharedDictLists.h"

namespace styletest {

// Each run takes the next scripted answer: the sheet's result, the name the
// user leaves in it and an edit made to the document's values while it is
// open. SaveAll writes the document's values, as the sheet's data manager
// holds them, unless it is told to fail.
class ScriptedSheet : public CdataSettingsSheetApi {
  public:
    struct Answer {
        int result = 1;
        std::string name;  // empty: the proposed name is kept
        std::function<void(CdataDocParam&)> edit;
    };
    std::deque<Answer> answers;
    std::vector<CRequest> requests;
    bool failSave = false;
    std::vector<std::string> savedTo;

    int Run(CRequest& request) override {
        requests.push_back(request);
        if (answers.empty()) {
            return 0;
        }
        Answer answer = answers.front();
        answers.pop_front();
        if (!answer.name.empty()) {
            request.styleName = answer.name;
        }
        if (answer.edit) {
            answer.edit(*request.docParam);
        }
        doc_ = request.docParam;
        return answer.result;
    }
    void SaveAll(std::string_view styleFile) override {
        savedTo.emplace_back(styleFile);
        if (!failSave && doc_ != nullptr && !styleFile.empty()) {
            doc_->Save(styleFile, 0, nullptr);
        }
    }

  private:
    CdataDocParam* doc_ = nullptr;
};

class StyleTree : public apptest::AppParamTree {
  protected:
    void SetUp() override {
        testsupport::ClearSharedDictLists();
        UseShippedSettings();
        param = InitParam();
        link = std::make_unique<CdataAppParamDocLink>(*param);
        link->SetSettingsSheet(&sheet);
        ej = std::make_unique<CdataDocParamEJ>(*link, nullptr);
        je = std::make_unique<CdataDocParamJE>(*link, nullptr);
        // The no-style files, as the first save of a document writes them.
        ej->WriteNoStyleDefaults(nullptr);
        je->WriteNoStyleDefaults(nullptr);
    }
    void TearDown() override { testsupport::ClearSharedDictLists(); }

    CdataStyleInfoList& Styles() { return param->GetStyleList(); }
    std::string StyleFile(const std::string& name, int direction = 0) {
        return Styles().GetFilePath(name, direction, 0);
    }
    // A user style with a file holding the document's values with spell.
    void AddUserStyle(const std::string& name, DdataDocParamSpell spell, int direction = 0) {
        CdataDocParam& doc = direction == 0 ? static_cast<CdataDocParam&>(*ej) : *je;
        const DdataDocParamSpell kept = doc.Spell();
        doc.Spell() = spell;
        doc.Save(StyleFile(name, direction), 0, nullptr);
        doc.Spell() = kept;
        Styles().Add(name, direction, CdataStyleInfo::kUser);
    }

    std::unique_ptr<CdataAppParam> param;
    std::unique_ptr<CdataAppParamDocLink> link;
    ScriptedSheet sheet;
    std::unique_ptr<CdataDocParamEJ> ej;
    std::unique_ptr<CdataDocParamJE> je;
};

// The tree with two user styles of English to Japanese, "Alpha" (spell
// values {1, 1}) and "Beta" ({0, 2}); the document has "Alpha".
class TwoStyles : public StyleTree {
  protected:
    void SetUp() override {
        StyleTree::SetUp();
        AddUserStyle("Alpha", {1, 1});
        AddUserStyle("Beta", {0, 2});
        ej->SelectStyle("Alpha", false);
    }
};

}  // namespace styletest

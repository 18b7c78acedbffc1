#include "client/modules/opt/wx/optOptionPropertySheetRunner.h"

#include <string>

#include "client/modules/opt/optDataMgr.h"
#include "client/modules/opt/wx/optOptionPropertySheet.h"

CoptOptionPropertySheetRunner::CoptOptionPropertySheetRunner(CdataAppParam* settings,
                                                             wxWindow* parent)
    : settings_(settings), parent_(parent) {}

CoptOptionPropertySheetRunner::~CoptOptionPropertySheetRunner() = default;

int CoptOptionPropertySheetRunner::Run(CRequest& request) {
    manager_ = std::make_unique<CoptDataMgr>();
    manager_->SetAppParam(settings_);
    manager_->LoadAll(kOptKindTranslation);
    CoptOptionPropertySheet sheet(request.title, request.direction, parent_);
    sheet.SetStyleName(request.styleName);
    // The second switch marks a style whose name the sheet may not change,
    // which also gives the sheet its Reset button.
    sheet.SetStyleNameFixed(request.nameLocked || request.setupSwitch2 != 0);
    // The first asks for the dictionaries: some of the style's are missing.
    sheet.SetOpenDictPage(request.setupSwitch1 != 0);
    sheet.SetDataMgr(manager_.get());
    if (!sheet.SetupPages()) {
        return -1;
    }
    const int answer = sheet.DoModal();
    if (answer == 1) {
        request.styleName = sheet.GetStyleName();
    }
    return answer;
}

void CoptOptionPropertySheetRunner::SaveAll(std::string_view styleFile) {
    if (manager_ == nullptr) {
        return;
    }
    const std::string file(styleFile);
    manager_->SaveAll(file.empty() ? nullptr : file.c_str());
}

// What the settings-file sequences ask of the options sheet's pages: store
// their controls into the data manager's current records before an export,
// and show those records again after an import. The options sheet
// implements it.
#pragma once

class CoptSheetPagesApi {
  public:
    virtual ~CoptSheetPagesApi() = default;

    virtual void StoreControls() = 0;
    virtual void ReloadControls() = 0;
};

// A bilingual document as automation clients see it: the document's own
// members (trpModified ... trmIsEmptyClip) under their dispatch ids. The
// document belongs to its window and may close while a client still holds
// this object; every member then fails with kAutoErrObjectGone.
#pragma once

#include <memory>

#include "client/automation/autoObject.h"

class CquorinDoc;

class CquorinDocObject : public CautoObject {
  public:
    explicit CquorinDocObject(CquorinDoc& document);

    // Null once the document has closed.
    CquorinDoc* Document() const;

    std::string_view InterfaceName() const override { return "Doc"; }
    std::span<const DautoMember> Members() const override;
    DautoResult Get(int dispid) override;
    DautoResult Put(int dispid, const DautoValue& value) override;
    DautoResult Call(int dispid, std::span<const DautoValue> args) override;

  private:
    std::weak_ptr<CquorinDoc* const> document_;
};

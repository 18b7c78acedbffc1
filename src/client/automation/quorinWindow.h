// The main window as scripts see it: whether it is visible (writing shows it
// in front of every window or hides it) and a text for its status bar.
#pragma once

#include "client/automation/autoObject.h"

class CquorinAutomationHost;

class CquorinWindow : public CautoObject {
  public:
    explicit CquorinWindow(CquorinAutomationHost& host) : host_(host) {}

    std::string_view InterfaceName() const override { return "Window"; }
    std::span<const DautoMember> Members() const override;
    DautoResult Get(int dispid) override;
    DautoResult Put(int dispid, const DautoValue& value) override;
    DautoResult Call(int dispid, std::span<const DautoValue> args) override;

  private:
    CquorinAutomationHost& host_;
};

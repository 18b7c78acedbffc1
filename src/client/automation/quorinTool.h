// The tool object scripts reach through the application object: file
// dialogs, sentence-pattern filters, document conversion and re-encoding,
// temporary names and files, the stream-edit step, and the check of an
// input file. Failures of the conversions and checks are result codes, with
// the text kept for trmGetErrMsg; they never raise an automation error, but
// for a sed step asked while another runs (E1011, server busy). The owner is
// held weakly: a script may keep the tool after releasing the application
// object.
#pragma once

#include <memory>
#include <string>

#include "client/automation/autoObject.h"

class CquorinAppDoc;
class CquorinAutomationHost;
class CquorinToolScriptsApi;

class CquorinTool : public CautoObject {
  public:
    CquorinTool(CquorinAutomationHost& host, std::weak_ptr<CquorinAppDoc> owner,
                std::unique_ptr<CquorinToolScriptsApi> scripts);
    ~CquorinTool() override;

    std::string_view InterfaceName() const override { return "Tool"; }
    std::span<const DautoMember> Members() const override;
    DautoResult Get(int dispid) override;
    DautoResult Put(int dispid, const DautoValue& value) override;
    DautoResult Call(int dispid, std::span<const DautoValue> args) override;

  private:
    std::string FileDialog(bool open, const std::string& path, const std::string& title,
                           const std::string& filter);
    int CheckFile(const std::string& path);
    // The stream-edit step answers once sed has ended: the window goes on
    // meanwhile.
    DautoResult ExecuteSed(const std::string& input, const std::string& output,
                           const std::string& script);
    // The owner's direction; -1 without an owner.
    int OwnerDirection() const;

    CquorinAutomationHost& host_;
    std::weak_ptr<CquorinAppDoc> owner_;
    std::unique_ptr<CquorinToolScriptsApi> scripts_;
    std::string kind_;
    std::string fileType_;
    std::string charSet_;
};

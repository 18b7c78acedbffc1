// The root object scripts create ("StdTolvane.App.18"): through it a script
// chooses a translation direction, obtains a bilingual document, reaches the
// window and tool objects, reads the program's folders and version, and ends
// its work; trpDocCount and trmGetDoc (0-based) reach every open document of
// the direction without opening or activating a window, so that a script can
// work on all of them. The frame and document that were active when the
// client created it are held by weak handles, as is the document it handed
// out: any of them may close while the script runs.
#pragma once

#include <memory>
#include <string>

#include "client/automation/autoObject.h"

class CquorinAutomationHost;
class CquorinDoc;
class CquorinDocObject;
class CquorinTool;
class CquorinWindow;

class CquorinAppDoc : public CautoObject, public std::enable_shared_from_this<CquorinAppDoc> {
  public:
    explicit CquorinAppDoc(CquorinAutomationHost& host);
    ~CquorinAppDoc() override;

    // What was active when a client created the object; marks it as made by
    // automation.
    void SetCreation(CquorinDoc* activeDocument);

    int GetDirection() const { return direction_; }
    const std::string& GetKind() const { return kind_; }
    // The current document; null before trpDoc and after it closed.
    CquorinDoc* CurrentDocument() const;
    // The eight-bit conversion the next script load applies (-1 none); the
    // tool object's open dialog sets it.
    void SetEightBitOverride(int value);
    int GetEightBitOverride() const { return eightBitOverride_; }

    std::string_view InterfaceName() const override { return "App"; }
    std::span<const DautoMember> Members() const override;
    DautoResult Get(int dispid) override;
    DautoResult Put(int dispid, const DautoValue& value) override;
    DautoResult Call(int dispid, std::span<const DautoValue> args) override;
    void OnFinalRelease() override;

  private:
    DautoResult GetDoc();
    DautoResult GetOpenDoc(int index);
    // Makes document the current one, handing it the eight-bit override.
    void TakeDocument(CquorinDoc& document);
    void Exit(int keepRunning);

    CquorinAutomationHost& host_;
    int eightBitOverride_ = -1;
    std::string kind_ = "ej";
    int direction_ = 0;
    std::string docTypeWord_ = "new";
    int docType_ = 0;
    std::weak_ptr<CquorinDoc* const> current_;
    std::shared_ptr<CquorinDocObject> currentObject_;
    std::weak_ptr<CquorinDoc* const> creation_;
    std::shared_ptr<CquorinWindow> window_;
    std::shared_ptr<CquorinTool> tool_;
    bool createdByAutomation_ = false;
};

// 100 times the number the version text gives ("1.02" gives 102): the
// digits of the text in order.
unsigned VersionNumber(std::string_view versionText);
// The program's version text.
inline constexpr std::string_view kProgramVersionText = "1.02";

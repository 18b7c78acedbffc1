// The class factory of one creatable class: the EJ document, the JE document
// or the application object, found by its place in the fixed class table. A
// document class opens a new document of its direction under the window
// limit; the application class makes the root object and records what was
// active when the client asked.
#pragma once

#include <string_view>

#include "client/automation/autoObject.h"

class CquorinAutomationHost;

class CquorinTemplateServer {
  public:
    CquorinTemplateServer(int templateIndex, CquorinAutomationHost& host)
        : templateIndex_(templateIndex), host_(host) {}

    int TemplateIndex() const { return templateIndex_; }
    // True while the server holds the bus name that clients create through.
    bool IsRegistered() const { return registered_; }
    void SetRegistered(bool registered) { registered_ = registered; }

    // The object a client asked for; an error when the window limit or a
    // failure keeps the document from opening.
    DautoResult OnCreateObject();

  private:
    const int templateIndex_;
    CquorinAutomationHost& host_;
    bool registered_ = false;
};

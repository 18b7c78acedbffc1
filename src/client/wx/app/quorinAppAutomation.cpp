// CquorinApp: the automation server on the session bus, under the name the
// product key gives, with the factories of the three creatable classes.
#include <string>

#include "client/automation/dbus/quorinDbusServer.h"
#include "client/automation/quorinAutomationNames.h"
#include "client/automation/quorinAutomationServer.h"
#include "client/automation/quorinTemplateServer.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinAutomationHostWx.h"
#include "components/msgdesk/traceApi.h"

void CquorinApp::StartAutomationServer() {
    automationHost_ = std::make_unique<CquorinAutomationHostWx>(*this);
    automation_ = std::make_unique<CquorinAutomationServer>();
    std::vector<CquorinTemplateServer*> factories;
    for (const DquorinAutomationClass& entry : kAutomationClasses) {
        auto factory =
            std::make_unique<CquorinTemplateServer>(entry.templateIndex, *automationHost_);
        factories.push_back(factory.get());
        automation_->AddFactory(std::move(factory));
    }
    automationBus_ = std::make_unique<CquorinDbusServer>(*automation_);
    // A call that arrives inside a nested loop of the toolkit (a clipboard
    // query waits in one) runs once that loop is done: inside it the events
    // a long call waits for are held back. One that arrives while a menu or
    // a dialog is open is refused by the gate when its turn comes.
    automationBus_->SetDeferral([this](std::function<void()> call) {
        automationCalls_.push_back(std::move(call));
        CallAfter([this] { ServeAutomationCalls(); });
    });
    automationBus_->SetGate(automationHost_.get());
    automationBus_->SetNameListener([factories](bool owned) {
        for (CquorinTemplateServer* factory : factories) {
            factory->SetRegistered(owned);
        }
    });
    std::string error;
    if (!automationBus_->Start(AutomationBusName(appParam_->GetProductKey()), &error)) {
        // The program works without it; scripts cannot reach it.
        CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
        CtraceApi::TraceFile("CquorinApp::StartAutomationServer no session bus: %s\n", error);
        automationBus_.reset();
    }
}

void CquorinApp::ServeAutomationCalls() {
    while (!automationCalls_.empty()) {
        std::function<void()> call = std::move(automationCalls_.front());
        automationCalls_.pop_front();
        call();
    }
}

bool CquorinApp::IsScriptStepRunning() const {
    return automationHost_ != nullptr && automationHost_->SedStep().IsRunning();
}

void CquorinApp::StopScriptStep() {
    if (automationHost_ != nullptr) {
        automationHost_->SedStep().Stop();
    }
}

void CquorinApp::StopAutomationServer() {
    automationBus_.reset();
    // The server is gone: each waiting call answers that the program ends.
    while (!automationCalls_.empty()) {
        std::function<void()> call = std::move(automationCalls_.front());
        automationCalls_.pop_front();
        call();
    }
    automation_.reset();
    automationHost_.reset();
}

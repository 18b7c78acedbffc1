// The automation server on the session bus (GDBus). It owns the well-known
// name, serves the factory object (CreateObject, Release) and one bus object
// per numbered automation object, with one interface per object kind whose
// methods and properties are the object's members under their own names.
// Texts arrive as UTF-8 and become Shift-JIS; a character without a
// Shift-JIS form is refused with an error, never replaced. Errors travel as
// named bus errors ("org.varnel.Tolvane.Error.E1001") with the text.
//
// Only the user the program runs as may call: each caller's user id is
// asked of the bus once, and a caller the bus cannot name a Unix user for
// (a network peer) is refused. A caller that leaves the bus loses its
// references. Calls run on the thread whose main context the server was
// started on (the user-interface thread under the toolkit's GLib loop); a
// member whose work goes on (a sed step) answers later, and meanwhile other
// calls are served.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/automation/quorinAutomationServer.h"

class CquorinDbusServer : public CquorinAutomationServer::Listener {
  public:
    explicit CquorinDbusServer(CquorinAutomationServer& server);
    ~CquorinDbusServer() override;
    CquorinDbusServer(const CquorinDbusServer&) = delete;
    CquorinDbusServer& operator=(const CquorinDbusServer&) = delete;

    // Connects to the session bus, serves the factory and asks for the name;
    // false with the reason (UTF-8) when the bus cannot be reached. Whether
    // the name was granted is known later (OwnsName).
    bool Start(const std::string& busName, std::string* error);
    void Stop();
    bool OwnsName() const { return ownsName_; }
    // Told when the name is granted (true) or lost or refused (false).
    void SetNameListener(std::function<void(bool)> listener) {
        nameListener_ = std::move(listener);
    }

    // CquorinAutomationServer::Listener
    void ObjectAdded(unsigned long id, CautoObject& object) override;
    void ObjectRemoved(unsigned long id) override;

    // One bus object: the factory (id 0) or a numbered object.
    struct Registration {
        CquorinDbusServer* server;
        unsigned long id;
        unsigned registrationId;
    };

    // Asked before each call is served and told around it: the program
    // refuses calls while a modal window is open and keeps what a call's
    // windows would have said.
    class Gate {
      public:
        virtual ~Gate() = default;
        // Null to serve the call, else the error it is refused with.
        virtual std::optional<DautoError> Refusal() = 0;
        virtual void Begin() = 0;
        virtual void End() = 0;
    };
    void SetGate(Gate* gate) { gate_ = gate; }

    // Runs a call later, outside any nested loop of the caller (the toolkit
    // may be waiting for the clipboard inside one); without it calls run at
    // once.
    void SetDeferral(std::function<void(std::function<void()>)> defer) {
        defer_ = std::move(defer);
    }

    // A call of the bus (properties included) for object id (0 the factory).
    void Receive(unsigned long id, const char* sender, const char* interface, const char* member,
                 GDBusMethodInvocation* invocation);
    void NameChanged(bool owned);
    void CallerVanished(const std::string& caller);

  private:
    void Serve(unsigned long id, const char* sender, const char* interface, const char* member,
               GDBusMethodInvocation* invocation);
    void ServeProperty(unsigned long id, const char* sender, const char* member,
                       GVariant* parameters, GDBusMethodInvocation* invocation);
    void HandleCall(unsigned long id, const char* sender, const char* member, GVariant* parameters,
                    GDBusMethodInvocation* invocation);
    void HandleFactoryCall(const char* sender, const char* member, GVariant* parameters,
                           GDBusMethodInvocation* invocation);
    // True when the caller runs as this program's user; watches it so that
    // its references go when it leaves.
    bool CallerAllowed(const std::string& caller);
    // The parsed interface of the object's kind, made once per kind.
    GDBusNodeInfo* InterfaceInfo(const CautoObject& object);

    CquorinAutomationServer& server_;
    GDBusConnection* connection_ = nullptr;
    unsigned ownerId_ = 0;
    bool ownsName_ = false;
    std::function<void(bool)> nameListener_;
    std::function<void(std::function<void()>)> defer_;
    Gate* gate_ = nullptr;
    // Deferred calls find out whether the server still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    unsigned factoryId_ = 0;
    // The bus registration of each numbered object.
    std::map<unsigned long, unsigned> objects_;
    std::map<std::string, GDBusNodeInfo*> interfaces_;
    // Callers known to run as this user, with their watch ids.
    std::map<std::string, unsigned> callers_;
};

// The automation server's objects and their clients' references. Every
// object a client receives (from a class factory or as a member's result) is
// numbered once and counted per client; a client's references go when it
// releases them or leaves, and the object's last reference gone runs its
// final release. Member calls are found by name and checked against the
// member's types before the object sees them. The bus layer turns messages
// into these calls; everything runs on the user-interface thread.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "client/automation/autoObject.h"

class CquorinTemplateServer;

enum class EautoInvoke { kGet, kPut, kCall };

class CquorinAutomationServer {
  public:
    // Told when an object gets its number and when it loses it.
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void ObjectAdded(unsigned long id, CautoObject& object) = 0;
        virtual void ObjectRemoved(unsigned long id) = 0;
    };

    CquorinAutomationServer();
    ~CquorinAutomationServer();
    CquorinAutomationServer(const CquorinAutomationServer&) = delete;
    CquorinAutomationServer& operator=(const CquorinAutomationServer&) = delete;

    void SetListener(Listener* listener) { listener_ = listener; }
    // The factory of one class; the server keeps it.
    void AddFactory(std::unique_ptr<CquorinTemplateServer> factory);

    // A new object of the class (ProgID or class id) with one reference of
    // caller. An object result carries the object's number in value.number.
    DautoResult CreateObject(std::string_view progId, const std::string& caller);
    // Reads, writes or calls the member of object id. An object result gets
    // one reference of caller and carries its number in value.number.
    DautoResult Invoke(unsigned long id, std::string_view member, EautoInvoke how,
                       std::span<const DautoValue> args, const std::string& caller);
    // Drops one reference of caller; false when caller holds none.
    bool Release(unsigned long id, const std::string& caller);
    // Drops every reference of a client that left.
    void CallerLeft(const std::string& caller);

    // Null for a number no object has.
    CautoObject* Find(unsigned long id) const;
    size_t ObjectCount() const { return objects_.size(); }
    int ReferenceCount(unsigned long id) const;

  private:
    struct Entry {
        std::shared_ptr<CautoObject> object;
        std::map<std::string, int> references;
    };

    // Numbers the object when it has no number yet and adds a reference.
    unsigned long AddReference(const std::shared_ptr<CautoObject>& object,
                               const std::string& caller);
    // Drops the entry when no references remain.
    void DropIfUnreferenced(unsigned long id);

    Listener* listener_ = nullptr;
    std::map<unsigned long, Entry> objects_;
    std::map<const CautoObject*, unsigned long> numbers_;
    std::map<int, std::unique_ptr<CquorinTemplateServer>> factories_;
    unsigned long nextId_ = 1;
};

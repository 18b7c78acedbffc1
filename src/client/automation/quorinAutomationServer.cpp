/*
 * Keeps the table of live objects, with a count of references per client, and routes member calls
 * to them. CreateObject and Invoke both pass object results through AddReference, which numbers a
 * new object or finds the number of a known one. Release and CallerLeft take references away and
 * end in DropIfUnreferenced, which removes the entry and runs the final release. objects_ and
 * numbers_ map in opposite directions and must change together.
 */
#include "client/automation/quorinAutomationServer.h"

#include <vector>

#include "client/automation/quorinAutomationNames.h"
#include "client/automation/quorinTemplateServer.h"

namespace {

// Types must match exactly; nothing is converted, so a kLong for a kShort argument is refused. The
// count is compared first, which keeps the index into member.args within range.
bool ArgumentsFit(const DautoMember& member, std::span<const DautoValue> args) {
    if (static_cast<int>(args.size()) != member.argCount) {
        return false;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].type != member.args[i]) {
            return false;
        }
    }
    return true;
}

DautoResult UnknownName(std::string_view what) {
    return DautoResult::Fail(kAutoErrUnknownName, "unknown name: " + std::string(what));
}

}  // namespace

CquorinAutomationServer::CquorinAutomationServer() = default;

CquorinAutomationServer::~CquorinAutomationServer() {
    // Objects go without their final release: the program is ending.
    listener_ = nullptr;
    objects_.clear();
}

void CquorinAutomationServer::AddFactory(std::unique_ptr<CquorinTemplateServer> factory) {
    // The index is read before the move, after which factory is null. A second factory with the
    // same index replaces the first.
    const int index = factory->TemplateIndex();
    factories_[index] = std::move(factory);
}

unsigned long CquorinAutomationServer::AddReference(const std::shared_ptr<CautoObject>& object,
                                                    const std::string& caller) {
    // An address can serve as the key because the entry's shared_ptr keeps the object alive for as
    // long as its number exists.
    auto known = numbers_.find(object.get());
    unsigned long id = 0;
    if (known != numbers_.end()) {
        id = known->second;
    } else {
        id = nextId_++;
        numbers_[object.get()] = id;
        objects_[id].object = object;
        if (listener_ != nullptr) {
            listener_->ObjectAdded(id, *object);
        }
    }
    // A caller new to this object starts from a count of 0, which the map inserts.
    ++objects_[id].references[caller];
    return id;
}

void CquorinAutomationServer::DropIfUnreferenced(unsigned long id) {
    auto entry = objects_.find(id);
    if (entry == objects_.end() || !entry->second.references.empty()) {
        return;
    }
    // The object is moved out and both maps are cleared of it before anyone is told. Final release
    // may thus call back into the server without meeting a half-removed entry, and this local
    // pointer keeps the object alive until it returns.
    std::shared_ptr<CautoObject> object = std::move(entry->second.object);
    objects_.erase(entry);
    numbers_.erase(object.get());
    if (listener_ != nullptr) {
        listener_->ObjectRemoved(id);
    }
    object->OnFinalRelease();
}

DautoResult CquorinAutomationServer::CreateObject(std::string_view progId,
                                                  const std::string& caller) {
    // An unknown name gives index -1, which finds no factory; a known class whose factory was not
    // added fails the same way.
    auto factory = factories_.find(AutomationClassIndex(progId));
    if (factory == factories_.end()) {
        return UnknownName(progId);
    }
    DautoResult result = factory->second->OnCreateObject();
    if (result.Ok() && result.value.object) {
        result.value.number = static_cast<long>(AddReference(result.value.object, caller));
    }
    return result;
}

DautoResult CquorinAutomationServer::Invoke(unsigned long id, std::string_view name,
                                            EautoInvoke how, std::span<const DautoValue> args,
                                            const std::string& caller) {
    auto entry = objects_.find(id);
    if (entry == objects_.end()) {
        return UnknownName(AutomationObjectPath(id));
    }
    // The call may pump messages, in which the client may leave.
    std::shared_ptr<CautoObject> object = entry->second.object;
    const DautoMember* member = object->FindMember(name);
    // The kind of member must suit the request: calling a property, or reading or writing a
    // method, is reported as an unknown name.
    if (member == nullptr ||
        (member->kind == EautoMemberKind::kMethod) != (how == EautoInvoke::kCall)) {
        return UnknownName(name);
    }
    DautoResult result;
    switch (how) {
        case EautoInvoke::kGet:
            result = object->Get(member->dispid);
            break;
        case EautoInvoke::kPut:
            if (args.size() != 1 || args[0].type != member->type) {
                return DautoResult::Fail(kAutoErrInvalidArgument, "invalid argument");
            }
            result = object->Put(member->dispid, args[0]);
            break;
        case EautoInvoke::kCall:
            if (!ArgumentsFit(*member, args)) {
                return DautoResult::Fail(kAutoErrInvalidArgument, "invalid argument");
            }
            result = object->Call(member->dispid, args);
            break;
    }
    // A null object is a valid result but gets no number and no reference. Each non-null result
    // counts: reading trpDoc twice gives one number with two references, which take two releases.
    if (result.Ok() && result.value.type == EautoType::kObject && result.value.object) {
        result.value.number = static_cast<long>(AddReference(result.value.object, caller));
    }
    return result;
}

bool CquorinAutomationServer::Release(unsigned long id, const std::string& caller) {
    auto entry = objects_.find(id);
    if (entry == objects_.end()) {
        return false;
    }
    auto held = entry->second.references.find(caller);
    if (held == entry->second.references.end()) {
        return false;
    }
    if (--held->second == 0) {
        // Entries with a count of 0 are not kept, because DropIfUnreferenced takes an empty map to
        // mean that no client is left.
        entry->second.references.erase(held);
    }
    DropIfUnreferenced(id);
    return true;
}

void CquorinAutomationServer::CallerLeft(const std::string& caller) {
    // The numbers are collected first, since dropping an object erases it from objects_ and would
    // break the loop over that map.
    std::vector<unsigned long> held;
    for (auto& [id, entry] : objects_) {
        if (entry.references.erase(caller) != 0) {
            held.push_back(id);
        }
    }
    for (unsigned long id : held) {
        DropIfUnreferenced(id);
    }
}

CautoObject* CquorinAutomationServer::Find(unsigned long id) const {
    auto entry = objects_.find(id);
    return entry != objects_.end() ? entry->second.object.get() : nullptr;
}

int CquorinAutomationServer::ReferenceCount(unsigned long id) const {
    auto entry = objects_.find(id);
    if (entry == objects_.end()) {
        return 0;
    }
    int count = 0;
    for (const auto& [caller, n] : entry->second.references) {
        count += n;
    }
    return count;
}

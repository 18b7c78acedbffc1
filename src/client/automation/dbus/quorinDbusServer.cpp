/*
 * Turns method calls and property accesses on the D-Bus session bus into CquorinAutomationServer
 * calls and sends the answers back. A call enters at OnMethodCall with the Registration of its bus
 * object, goes through Receive, which may put it off, and then Serve, which checks the caller and
 * the gate and picks the property, factory or method path. That path ends the invocation with a
 * value or a named error, or leaves it to a later answer. Start sets up the connection, the
 * factory and the name. Stop takes them down with the object registrations and caller watches that
 * were added meanwhile.
 */
#include "client/automation/dbus/quorinDbusServer.h"

#include <unistd.h>

#include <cstdlib>

#include <optional>
#include <vector>

#include "client/automation/quorinAutomationNames.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"

namespace {

// The signatures here must fit the formats "(&s)" and "(&o)" that HandleFactoryCall unpacks. The
// bus library checks incoming calls against this description before handing them over.
constexpr const char* kFactoryXml =
    "<node><interface name='org.varnel.Tolvane.Factory'>"
    "<method name='CreateObject'><arg name='progid' type='s' direction='in'/>"
    "<arg name='object' type='o' direction='out'/></method>"
    "<method name='Release'><arg name='object' type='o' direction='in'/></method>"
    "</interface></node>";
// What an object-valued member gives for no object.
constexpr const char* kNoObjectPath = "/";
// The limit, five seconds, on asking the bus for a caller's user id. That call is synchronous, so
// the thread stands still for as long as it takes.
constexpr int kBusCallTimeoutMs = 5000;

// Gives the D-Bus type letter that InterfaceXml declares and ServeProperty checks written values
// against. The letters must agree with the getters in ToValue and the constructors in FromValue: a
// kLong is "i", 32 bits on the bus, whatever the width of long here. kVoid has no letter.
const char* SignatureOf(EautoType type) {
    switch (type) {
        case EautoType::kShort:
            return "n";
        case EautoType::kUShort:
            return "q";
        case EautoType::kLong:
            return "i";
        case EautoType::kString:
            return "s";
        case EautoType::kObject:
            return "o";
        case EautoType::kVoid:
            break;
    }
    return "";
}

// Builds the introspection text from the member table, so the table alone decides what the bus
// accepts. A method taking a kShort and a kString and giving a kLong gets a0 of type "n", a1 of
// type "s" and a result of type "i".
std::string InterfaceXml(std::string_view kind, std::span<const DautoMember> members) {
    std::string xml = "<node><interface name='" + AutomationInterfaceName(kind) + "'>";
    for (const DautoMember& member : members) {
        const std::string name(member.name);
        if (member.kind == EautoMemberKind::kProperty) {
            // Writing a read-only property answers the "set not supported"
            // error of the object, so every property takes writes.
            xml += "<property name='" + name + "' type='" + SignatureOf(member.type) +
                   "' access='readwrite'/>";
            continue;
        }
        xml += "<method name='" + name + "'>";
        for (int i = 0; i < member.argCount; ++i) {
            xml += "<arg name='a" + std::to_string(i) + "' type='" +
                   SignatureOf(member.args[static_cast<size_t>(i)]) + "' direction='in'/>";
        }
        // A void method declares no out argument, which matches the empty reply ReturnResult gives
        // it.
        if (member.type != EautoType::kVoid) {
            xml += std::string("<arg name='result' type='") + SignatureOf(member.type) +
                   "' direction='out'/>";
        }
        xml += "</method>";
    }
    return xml + "</interface></node>";
}

// The value of a bus argument of the member's type; false for a text with
// a character that has no Shift-JIS form.
bool ToValue(GVariant* variant, EautoType type, DautoValue* value) {
    // The getters demand a variant of exactly the matching type. Method arguments were checked by
    // the bus library against InterfaceXml; ServeProperty checks a written value itself before
    // coming here.
    switch (type) {
        case EautoType::kShort:
            *value = DautoValue::Short(g_variant_get_int16(variant));
            return true;
        case EautoType::kUShort:
            *value = DautoValue::UShort(g_variant_get_uint16(variant));
            return true;
        case EautoType::kLong:
            *value = DautoValue::Long(g_variant_get_int32(variant));
            return true;
        case EautoType::kString: {
            // Counts the characters that could not be converted. One is enough to refuse the text,
            // so a client's text is never altered silently.
            size_t lost = 0;
            *value =
                DautoValue::Text(plat::SjisFromUtf8(g_variant_get_string(variant, nullptr), &lost));
            return lost == 0;
        }
        // Clients cannot pass objects as arguments, so these types give false and leave the value
        // untouched.
        case EautoType::kObject:
        case EautoType::kVoid:
            break;
    }
    return false;
}

// Makes a floating variant that the tuple or "(v)" around it takes over, so callers do not release
// it. It follows the type in the value, not the type the member declares.
GVariant* FromValue(const DautoValue& value) {
    switch (value.type) {
        case EautoType::kShort:
            // Numbers are cut to the width of the bus type: a kShort of 70000 would go out as
            // 4464, and a kUShort of -1 as 65535.
            return g_variant_new_int16(static_cast<gint16>(value.number));
        case EautoType::kUShort:
            return g_variant_new_uint16(static_cast<guint16>(value.number));
        case EautoType::kLong:
            return g_variant_new_int32(static_cast<gint32>(value.number));
        case EautoType::kString:
            return g_variant_new_string(plat::Utf8FromSjis(value.text).c_str());
        case EautoType::kObject:
            // The path comes from number, which must hold the object's id by now;
            // DautoValue::Object itself leaves it 0. The pointer only tells whether there is an
            // object at all.
            return g_variant_new_object_path(
                value.object
                    ? AutomationObjectPath(static_cast<unsigned long>(value.number)).c_str()
                    : kNoObjectPath);
        case EautoType::kVoid:
            break;
    }
    return nullptr;
}

// Uses up the invocation, as the other return calls of the library do, so the caller must return
// without touching it again. The text is converted because D-Bus strings have to be UTF-8.
void ReturnError(GDBusMethodInvocation* invocation, const DautoError& error) {
    g_dbus_method_invocation_return_dbus_error(invocation, AutomationErrorName(error.code).c_str(),
                                               plat::Utf8FromSjis(error.text).c_str());
}

// A method's answer: its value of the member's type, or its error.
void ReturnResult(GDBusMethodInvocation* invocation, EautoType type, const DautoResult& result) {
    if (!result.Ok()) {
        ReturnError(invocation, *result.error);
        return;
    }
    // Void is answered before FromValue is reached, since that gives a null pointer for it. A null
    // reply stands for the empty tuple.
    if (type == EautoType::kVoid) {
        g_dbus_method_invocation_return_value(invocation, nullptr);
        return;
    }
    GVariant* value = FromValue(result.value);
    // A D-Bus reply body is a tuple even for one value, so a kShort result travels as "(n)".
    g_dbus_method_invocation_return_value(invocation, g_variant_new_tuple(&value, 1));
}

const DautoError kRefusedText{kAutoErrInvalidArgument,
                              "a text holds a character that has no Shift-JIS form"};
const DautoError kRefusedCaller{kAutoErrPermissionDenied,
                                "automation is open to the program's own user only"};

// Serves the factory and the numbered objects alike; the Registration in data tells them apart by
// its id. The parameters are left out here because Serve takes them from the invocation again,
// which also works for a deferred call.
void OnMethodCall(GDBusConnection*, const gchar* sender, const gchar*, const gchar* interface,
                  const gchar* method, GVariant*, GDBusMethodInvocation* invocation,
                  gpointer data) {
    auto* registration = static_cast<CquorinDbusServer::Registration*>(data);
    registration->server->Receive(registration->id, sender, interface, method, invocation);
}

// Without property callbacks the bus library hands property reads and
// writes to OnMethodCall as calls of the properties interface, which can
// then wait like every other call.
const GDBusInterfaceVTable kVTable = {OnMethodCall, nullptr, nullptr, {}};

// The library keeps the Registration as the user data of the bus object and calls this when it has
// finished with it after unregistering. Nothing else may delete a registered one.
void FreeRegistration(gpointer data) {
    delete static_cast<CquorinDbusServer::Registration*>(data);
}

void OnNameAcquired(GDBusConnection*, const gchar*, gpointer data) {
    static_cast<CquorinDbusServer*>(data)->NameChanged(true);
}

void OnNameLost(GDBusConnection*, const gchar*, gpointer data) {
    static_cast<CquorinDbusServer*>(data)->NameChanged(false);
}

void OnCallerVanished(GDBusConnection*, const gchar* name, gpointer data) {
    static_cast<CquorinDbusServer*>(data)->CallerVanished(name);
}

void TraceText(std::string_view format, const std::string& text) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile(format, text);
}

}  // namespace

CquorinDbusServer::CquorinDbusServer(CquorinAutomationServer& server) : server_(server) {}

CquorinDbusServer::~CquorinDbusServer() {
    // Must come before the interface descriptions are released, as the registered objects were
    // made from them. It returns at once when there is no connection.
    Stop();
    for (auto& [kind, info] : interfaces_) {
        g_dbus_node_info_unref(info);
    }
}

bool CquorinDbusServer::Start(const std::string& busName, std::string* error) {
    // Without a session bus the library would try to launch one through the
    // display, which blocks the program; it runs without automation then.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A set address is enough; otherwise the socket has to exist. With XDG_RUNTIME_DIR as
    // /run/user/1000 the file looked for is /run/user/1000/bus.
    if ((address == nullptr || *address == '\0') &&
        (runtime == nullptr || access((std::string(runtime) + "/bus").c_str(), F_OK) != 0)) {
        *error = "no session bus";
        return false;
    }
    GError* failure = nullptr;
    connection_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
    if (connection_ == nullptr) {
        *error = failure != nullptr ? failure->message : "no session bus";
        g_clear_error(&failure);
        return false;
    }
    // The program decides itself what to do when the bus goes away.
    g_dbus_connection_set_exit_on_close(connection_, FALSE);
    GDBusNodeInfo* factory = g_dbus_node_info_new_for_xml(kFactoryXml, nullptr);
    interfaces_["Factory"] = factory;
    // Id 0 marks the factory, which is how Serve tells its calls from those of numbered objects.
    auto* registration = new Registration{this, 0, 0};
    registration->registrationId = g_dbus_connection_register_object(
        connection_, std::string(kAutomationFactoryPath).c_str(), factory->interfaces[0], &kVTable,
        registration, FreeRegistration, &failure);
    if (registration->registrationId == 0) {
        *error = failure != nullptr ? failure->message : "the factory cannot be registered";
        g_clear_error(&failure);
        g_clear_object(&connection_);
        return false;
    }
    factoryId_ = registration->registrationId;
    // The listener and the factory are in place before the name is asked for, so a client that
    // sees the name appear can call CreateObject straight away.
    server_.SetListener(this);
    // The request only starts here; the outcome arrives through OnNameAcquired or OnNameLost once
    // the main loop runs. Both get this as a bare pointer, so Stop has to give the name up before
    // the server goes.
    ownerId_ =
        g_bus_own_name_on_connection(connection_, busName.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE,
                                     OnNameAcquired, OnNameLost, this, nullptr);
    TraceText("CquorinDbusServer::Start %s\n", busName);
    return true;
}

// Safe to repeat: the second call finds no connection and returns. The connection is therefore
// cleared last, after the steps that still need it.
void CquorinDbusServer::Stop() {
    if (connection_ == nullptr) {
        return;
    }
    // Detached first, so that the server no longer reports objects through this listener while
    // objects_ is walked and cleared below.
    server_.SetListener(nullptr);
    if (ownerId_ != 0) {
        g_bus_unown_name(ownerId_);
        ownerId_ = 0;
    }
    NameChanged(false);
    for (auto& [id, registrationId] : objects_) {
        g_dbus_connection_unregister_object(connection_, registrationId);
    }
    objects_.clear();
    g_dbus_connection_unregister_object(connection_, factoryId_);
    factoryId_ = 0;
    // The watches carry this as a bare pointer as well, so none may outlive the server. The server
    // is not told that these callers left.
    for (auto& [caller, watch] : callers_) {
        g_bus_unwatch_name(watch);
    }
    callers_.clear();
    // Waits until answers and other messages already queued are written out, since the connection
    // may be dropped right after.
    g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
    g_clear_object(&connection_);
}

void CquorinDbusServer::NameChanged(bool owned) {
    if (owned == ownsName_) {
        return;
    }
    // Set before the listener runs, so that a listener asking OwnsName already gets the new state.
    ownsName_ = owned;
    TraceText("CquorinDbusServer::NameChanged %s\n", owned ? "owned" : "not owned");
    if (nameListener_) {
        nameListener_(owned);
    }
}

// Looks the description up by kind and builds it from the first object of that kind. Later objects
// of the kind share it, so they must have the same members. A failure is not remembered, and the
// next object tries again.
GDBusNodeInfo* CquorinDbusServer::InterfaceInfo(const CautoObject& object) {
    const std::string kind(object.InterfaceName());
    auto known = interfaces_.find(kind);
    if (known != interfaces_.end()) {
        return known->second;
    }
    GError* failure = nullptr;
    GDBusNodeInfo* info =
        g_dbus_node_info_new_for_xml(InterfaceXml(kind, object.Members()).c_str(), &failure);
    if (info == nullptr) {
        TraceText("CquorinDbusServer::InterfaceInfo %s\n", failure->message);
        g_clear_error(&failure);
        return nullptr;
    }
    interfaces_[kind] = info;
    return info;
}

// The id must not be 0, as Serve would take its calls for the factory's. Only the id is kept, not
// the object, so each call looks the object up anew and finds nothing once it is gone.
void CquorinDbusServer::ObjectAdded(unsigned long id, CautoObject& object) {
    GDBusNodeInfo* info = InterfaceInfo(object);
    if (info == nullptr || connection_ == nullptr) {
        return;
    }
    GError* failure = nullptr;
    auto* registration = new Registration{this, id, 0};
    const unsigned registrationId = g_dbus_connection_register_object(
        connection_, AutomationObjectPath(id).c_str(), info->interfaces[0], &kVTable, registration,
        FreeRegistration, &failure);
    if (registrationId == 0) {
        TraceText("CquorinDbusServer::ObjectAdded %s\n", failure->message);
        g_clear_error(&failure);
        return;
    }
    // Entered only after a successful registration; for an object that never got onto the bus,
    // ObjectRemoved finds no entry and does nothing.
    objects_[id] = registrationId;
}

void CquorinDbusServer::ObjectRemoved(unsigned long id) {
    auto entry = objects_.find(id);
    if (entry == objects_.end()) {
        return;
    }
    g_dbus_connection_unregister_object(connection_, entry->second);
    objects_.erase(entry);
}

// Only accepted callers are remembered. A refused caller, or one whose lookup failed, is asked
// about again at its next call.
bool CquorinDbusServer::CallerAllowed(const std::string& caller) {
    if (callers_.contains(caller)) {
        return true;
    }
    GError* failure = nullptr;
    // The caller is named by its unique bus name, and the answer comes from the bus itself, not
    // from anything the caller sent.
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "GetConnectionUnixUser", g_variant_new("(s)", caller.c_str()), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, kBusCallTimeoutMs, nullptr, &failure);
    if (reply == nullptr) {
        TraceText("CquorinDbusServer::CallerAllowed no user: %s\n", failure->message);
        g_clear_error(&failure);
        return false;
    }
    guint32 uid = 0;
    g_variant_get(reply, "(u)", &uid);
    g_variant_unref(reply);
    if (uid != getuid()) {
        TraceText("CquorinDbusServer::CallerAllowed refused %s\n", caller);
        return false;
    }
    // The watch does two jobs: its entry spares the next lookup, and its vanished notice is what
    // releases the caller's references. If the caller has left already, the notice still comes.
    callers_[caller] =
        g_bus_watch_name_on_connection(connection_, caller.c_str(), G_BUS_NAME_WATCHER_FLAGS_NONE,
                                       nullptr, OnCallerVanished, this, nullptr);
    return true;
}

// The entry goes before the server is told, so a second notice for the same caller ends at the
// lookup.
void CquorinDbusServer::CallerVanished(const std::string& caller) {
    auto entry = callers_.find(caller);
    if (entry == callers_.end()) {
        return;
    }
    g_bus_unwatch_name(entry->second);
    callers_.erase(entry);
    server_.CallerLeft(caller);
}

// The sender goes along with both methods, because references are counted to the caller that holds
// them: a client can release only what it holds itself.
void CquorinDbusServer::HandleFactoryCall(const char* sender, const char* member,
                                          GVariant* parameters, GDBusMethodInvocation* invocation) {
    const std::string method(member);
    if (method == "CreateObject") {
        const gchar* progId = nullptr;
        g_variant_get(parameters, "(&s)", &progId);
        DautoResult result = server_.CreateObject(progId, sender);
        if (!result.Ok()) {
            ReturnError(invocation, *result.error);
            return;
        }
        GVariant* object = FromValue(result.value);
        g_dbus_method_invocation_return_value(invocation, g_variant_new_tuple(&object, 1));
        return;
    }
    // Release is the only other method in kFactoryXml, so no further name check is made. The "&"
    // formats lend pointers into parameters, valid as long as the invocation lives.
    const gchar* path = nullptr;
    g_variant_get(parameters, "(&o)", &path);
    if (!server_.Release(AutomationObjectId(path), sender)) {
        ReturnError(invocation, {kAutoErrUnknownName, "the caller holds no such object"});
        return;
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

void CquorinDbusServer::Receive(unsigned long id, const char* sender, const char* interface,
                                const char* member, GDBusMethodInvocation* invocation) {
    if (!defer_) {
        Serve(id, sender, interface, member, invocation);
        return;
    }
    // The deferred work may run after the server is destroyed. alive_ goes with the server, so the
    // weak pointer has to be tested before any member is used.
    std::weak_ptr<bool> alive = alive_;
    // The names are copied because the pointers need not outlast this call. The invocation is
    // carried as it is and stays open until it is answered.
    defer_([this, alive, id, caller = std::string(sender), interface = std::string(interface),
            member = std::string(member), invocation] {
        if (alive.expired()) {
            ReturnError(invocation, {kAutoErrObjectGone, "the program is ending"});
            return;
        }
        Serve(id, caller.c_str(), interface.c_str(), member.c_str(), invocation);
    });
}

void CquorinDbusServer::Serve(unsigned long id, const char* sender, const char* interface,
                              const char* member, GDBusMethodInvocation* invocation) {
    // The user check comes before the gate, so a stranger learns nothing of the program's state,
    // such as an open modal window.
    if (!CallerAllowed(sender)) {
        ReturnError(invocation, kRefusedCaller);
        return;
    }
    if (gate_ != nullptr) {
        if (std::optional<DautoError> refused = gate_->Refusal()) {
            ReturnError(invocation, *refused);
            return;
        }
        // Begin follows only when nothing was refused, and the paths below return here even on an
        // error, so End matches each Begin. For a later answer, End runs before the work is done.
        gate_->Begin();
    }
    GVariant* parameters = g_dbus_method_invocation_get_parameters(invocation);
    // Tested before the id, since the bus library passes property access on under this interface
    // name, with "Get" or "Set" as the member.
    if (std::string_view(interface) == "org.freedesktop.DBus.Properties") {
        ServeProperty(id, sender, member, parameters, invocation);
    } else if (id == 0) {
        HandleFactoryCall(sender, member, parameters, invocation);
    } else {
        HandleCall(id, sender, member, parameters, invocation);
    }
    if (gate_ != nullptr) {
        gate_->End();
    }
}

void CquorinDbusServer::ServeProperty(unsigned long id, const char* sender, const char* member,
                                      GVariant* parameters, GDBusMethodInvocation* invocation) {
    const std::string method(member);
    const gchar* property = nullptr;
    if (method == "Get") {
        g_variant_get(parameters, "(&s&s)", nullptr, &property);
        DautoResult result = server_.Invoke(id, property, EautoInvoke::kGet, {}, sender);
        if (!result.Ok()) {
            ReturnError(invocation, *result.error);
            return;
        }
        g_dbus_method_invocation_return_value(invocation,
                                              g_variant_new("(v)", FromValue(result.value)));
        return;
    }
    // Anything but "Get" and "Set", in practice "GetAll", is turned down.
    if (method != "Set") {
        // Reading every property at once would run members such as trpDoc
        // that open documents.
        ReturnError(invocation, {kAutoErrUnknownName, "properties are read one at a time"});
        return;
    }
    GVariant* value = nullptr;
    g_variant_get(parameters, "(&s&sv)", nullptr, &property, &value);
    // The member is looked up here, ahead of Invoke, because its declared type is needed to
    // convert the value.
    CautoObject* object = server_.Find(id);
    const DautoMember* found = object != nullptr ? object->FindMember(property) : nullptr;
    DautoValue converted;
    std::optional<DautoError> refused;
    if (found == nullptr || found->kind != EautoMemberKind::kProperty) {
        refused = DautoError{kAutoErrUnknownName, "no such property"};
    } else if (found->type == EautoType::kObject) {
        refused = DautoError{kAutoErrSetNotSupported, "the property is read-only"};
    } else if (!g_variant_is_of_type(value, G_VARIANT_TYPE(SignatureOf(found->type)))) {
        refused = DautoError{kAutoErrInvalidArgument, "the value has another type"};
    } else if (!ToValue(value, found->type, &converted)) {
        refused = kRefusedText;
    }
    // Unlike the borrowed name, "v" gives a reference of our own. It can go now on both ways out,
    // since converted holds its own copy of the data.
    g_variant_unref(value);
    if (refused) {
        ReturnError(invocation, *refused);
        return;
    }
    DautoResult result = server_.Invoke(id, property, EautoInvoke::kPut,
                                        std::span<const DautoValue>(&converted, 1), sender);
    if (!result.Ok()) {
        ReturnError(invocation, *result.error);
        return;
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

void CquorinDbusServer::HandleCall(unsigned long id, const char* sender, const char* member,
                                   GVariant* parameters, GDBusMethodInvocation* invocation) {
    CautoObject* object = server_.Find(id);
    const DautoMember* found = object != nullptr ? object->FindMember(member) : nullptr;
    if (found == nullptr) {
        ReturnError(invocation, {kAutoErrUnknownName, "no such member"});
        return;
    }
    // Copied so that the result type can still be read after Invoke, even if the call made the
    // object go away.
    const DautoMember info = *found;
    std::vector<DautoValue> args(static_cast<size_t>(info.argCount));
    for (int i = 0; i < info.argCount; ++i) {
        GVariant* child = g_variant_get_child_value(parameters, static_cast<gsize>(i));
        // Stops at the first text that cannot be converted, so the member never runs with only
        // part of its arguments.
        const bool converted = ToValue(child, info.args[static_cast<size_t>(i)], &args[i]);
        g_variant_unref(child);
        if (!converted) {
            ReturnError(invocation, kRefusedText);
            return;
        }
    }
    DautoResult result = server_.Invoke(id, member, EautoInvoke::kCall, args, sender);
    if (result.later) {
        // The caller waits while the window goes on; the invocation holds
        // its connection, so the answer goes out even once the server is
        // gone.
        result.later->Then([invocation, type = info.type](DautoResult later) {
            ReturnResult(invocation, type, later);
        });
        return;
    }
    ReturnResult(invocation, info.type, result);
}

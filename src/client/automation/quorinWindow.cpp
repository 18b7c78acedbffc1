/*
 * Maps two script members onto the host: id 1 reads or sets the main window's visibility, and id 2
 * writes the status text. The object keeps no copy of either, so a read asks the host anew.
 */
#include "client/automation/quorinWindow.h"

#include "client/automation/quorinAutomationHost.h"

namespace {

constexpr DautoMember kWindowMembers[] = {
    {1, "trpVisible", EautoMemberKind::kProperty, EautoType::kShort, {}, 0},
    {2, "trmIndicateStatus", EautoMemberKind::kMethod, EautoType::kVoid, {EautoType::kString}, 1},
};

}  // namespace

std::span<const DautoMember> CquorinWindow::Members() const {
    return kWindowMembers;
}

DautoResult CquorinWindow::Get(int dispid) {
    if (dispid != 1) {
        return DautoResult::Fail(kAutoErrUnknownName, "no such property");
    }
    return DautoResult::Of(DautoValue::Short(host_.IsMainWindowVisible() ? 1 : 0));
}

DautoResult CquorinWindow::Put(int dispid, const DautoValue& value) {
    if (dispid != 1) {
        return DautoResult::Fail(kAutoErrSetNotSupported, "the property is read-only");
    }
    // Any non-zero number shows the window: after writing 5, a read gives 1 while it is visible.
    host_.ShowMainWindow(value.number != 0);
    return DautoResult::None();
}

DautoResult CquorinWindow::Call(int dispid, std::span<const DautoValue> args) {
    if (dispid != 2) {
        return DautoResult::Fail(kAutoErrUnknownName, "no such method");
    }
    // The index is not checked, so the caller must pass the one argument that kWindowMembers
    // declares.
    host_.SetStatusText(args[0].text);
    return DautoResult::None();
}

/*
 * Builds the settings dialog in code, shows it modally and carries the values both ways. A dialog
 * model is filled with control models first, then a control is made on that model, given a window
 * and centred over the parent. The caller's options supply the starting values and are overwritten
 * only after OK. The values are read back from the control models, which is why RunOptionDialog
 * keeps references to them until the dialog has closed.
 */
#include "addin/writer/writerOptionDialog.h"

#include <com/sun/star/awt/PosSize.hpp>
#include <com/sun/star/awt/PushButtonType.hpp>
#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XControl.hpp>
#include <com/sun/star/awt/XControlModel.hpp>
#include <com/sun/star/awt/XDialog.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>

#include "addin/writer/writerUnoText.h"

using namespace css;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

// In the dialog model's own units, not pixels: the dialog is 200 wide, so a control at x 80 with
// width 112 ends at 192 and leaves a margin of 8.
struct ControlPlace {
    sal_Int32 x;
    sal_Int32 y;
    sal_Int32 width;
    sal_Int32 height;
};

Reference<beans::XPropertySet> AddControl(const Reference<container::XNameContainer>& dialog,
                                          const char* kind, const char* name,
                                          const ControlPlace& place) {
    // A dialog model is itself the factory for the control models it can hold, so the new control
    // comes from it and not from the global service manager.
    Reference<lang::XMultiServiceFactory> factory(dialog, UNO_QUERY_THROW);
    Reference<beans::XPropertySet> control(factory->createInstance(OUString::createFromAscii(kind)),
                                           UNO_QUERY_THROW);
    control->setPropertyValue("PositionX", uno::Any(place.x));
    control->setPropertyValue("PositionY", uno::Any(place.y));
    control->setPropertyValue("Width", uno::Any(place.width));
    control->setPropertyValue("Height", uno::Any(place.height));
    // The name is the key within the dialog and must be unique: inserting a second control under
    // the same one throws. It must also be plain ASCII, as the conversion expects.
    dialog->insertByName(OUString::createFromAscii(name), uno::Any(control));
    return control;
}

// Over the middle of Writer's window, as a dialog of the document shows;
// made without a place, it opened in the corner of the screen.
void CentreOn(const Reference<awt::XWindowPeer>& parent, const Reference<awt::XWindow>& dialog) {
    Reference<awt::XWindow> owner(parent, UNO_QUERY);
    if (!owner.is()) {
        return;
    }
    const awt::Rectangle area = owner->getPosSize();
    const awt::Rectangle size = dialog->getPosSize();
    // With an owner at X 100 that is 1000 wide and a dialog 400 wide, the dialog lands at 100 +
    // 300 = 400. The POS flag makes the two zeros for width and height count for nothing, so the
    // size stays.
    dialog->setPosSize(area.X + (area.Width - size.Width) / 2,
                       area.Y + (area.Height - size.Height) / 2, 0, 0, awt::PosSize::POS);
}

// A check box model keeps its state as a short and not as a bool, so the number's type matters
// when it is put in an Any.
sal_Int16 BoxState(bool on) {
    return on ? 1 : 0;
}

}  // namespace

bool RunOptionDialog(const Reference<uno::XComponentContext>& context,
                     const Reference<awt::XWindowPeer>& parent, DwriterOptions* options) {
    Reference<lang::XMultiComponentFactory> services = context->getServiceManager();
    Reference<beans::XPropertySet> model(
        services->createInstanceWithContext("com.sun.star.awt.UnoControlDialogModel", context),
        UNO_QUERY_THROW);
    model->setPropertyValue("Width", uno::Any(sal_Int32(200)));
    model->setPropertyValue("Height", uno::Any(sal_Int32(96)));
    model->setPropertyValue("Title", uno::Any(OUStringOfUtf8("Tolvane アドイン設定")));
    Reference<container::XNameContainer> controls(model, UNO_QUERY_THROW);

    Reference<beans::XPropertySet> moveNext = AddControl(
        controls, "com.sun.star.awt.UnoControlCheckBoxModel", "MoveNext", {8, 8, 184, 12});
    // The tilde marks the letter after it as the keyboard shortcut.
    moveNext->setPropertyValue("Label", uno::Any(OUStringOfUtf8("次の文へ移動する(~N)")));
    moveNext->setPropertyValue("State", uno::Any(BoxState(options->switches.moveNext)));
    Reference<beans::XPropertySet> registerPair = AddControl(
        controls, "com.sun.star.awt.UnoControlCheckBoxModel", "RegisterPair", {8, 24, 184, 12});
    registerPair->setPropertyValue("Label", uno::Any(OUStringOfUtf8("翻訳メモリに登録する(~M)")));
    registerPair->setPropertyValue("State", uno::Any(BoxState(options->switches.registerPair)));
    Reference<beans::XPropertySet> fontLabel = AddControl(
        controls, "com.sun.star.awt.UnoControlFixedTextModel", "FontLabel", {8, 44, 70, 12});
    fontLabel->setPropertyValue("Label", uno::Any(OUStringOfUtf8("訳文のフォント(~F):")));
    Reference<beans::XPropertySet> font =
        AddControl(controls, "com.sun.star.awt.UnoControlEditModel", "Font", {80, 42, 112, 14});
    // The options hold the font name in Shift-JIS and the control holds UTF-16, so it is converted
    // here and back again after OK.
    font->setPropertyValue("Text", uno::Any(OUStringOfSjis(options->targetFont)));
    Reference<beans::XPropertySet> ok =
        AddControl(controls, "com.sun.star.awt.UnoControlButtonModel", "Ok", {88, 72, 50, 16});
    ok->setPropertyValue("Label", uno::Any(OUString("OK")));
    // The button type alone closes the dialog and sets the result of execute, so no listener is
    // needed for OK or Cancel.
    ok->setPropertyValue("PushButtonType", uno::Any(sal_Int16(awt::PushButtonType_OK)));
    ok->setPropertyValue("DefaultButton", uno::Any(true));
    Reference<beans::XPropertySet> cancel =
        AddControl(controls, "com.sun.star.awt.UnoControlButtonModel", "Cancel", {142, 72, 50, 16});
    cancel->setPropertyValue("Label", uno::Any(OUStringOfUtf8("キャンセル")));
    cancel->setPropertyValue("PushButtonType", uno::Any(sal_Int16(awt::PushButtonType_CANCEL)));

    Reference<awt::XControl> dialog(
        services->createInstanceWithContext("com.sun.star.awt.UnoControlDialog", context),
        UNO_QUERY_THROW);
    // The model has to be set before createPeer, which builds the window from it. CentreOn comes
    // after both because it needs the size of a real window.
    dialog->setModel(Reference<awt::XControlModel>(model, UNO_QUERY_THROW));
    dialog->createPeer(Reference<awt::XToolkit>(awt::Toolkit::create(context), UNO_QUERY_THROW),
                       parent);
    CentreOn(parent, Reference<awt::XWindow>(dialog, UNO_QUERY_THROW));
    // Blocks until the user closes the dialog; 1 stands for OK, and anything else leaves the
    // options untouched.
    const sal_Int16 result = Reference<awt::XDialog>(dialog, UNO_QUERY_THROW)->execute();
    if (result == 1) {
        options->switches.moveNext = moveNext->getPropertyValue("State").get<sal_Int16>() == 1;
        options->switches.registerPair =
            registerPair->getPropertyValue("State").get<sal_Int16>() == 1;
        options->targetFont = SjisOfOUString(font->getPropertyValue("Text").get<OUString>());
    }
    // Frees the dialog's window. The control would otherwise hold it beyond the last use here.
    Reference<lang::XComponent>(dialog, UNO_QUERY_THROW)->dispose();
    return result == 1;
}

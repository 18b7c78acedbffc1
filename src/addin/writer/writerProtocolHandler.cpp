// The protocol handler Writer asks for the "vnd.varnel.tolvane:" commands of
// the add-in's toolbar and menu, one per frame; every one hands its commands
// and status listeners to the add-in of the process. Also the library's
// entry point for Writer's component loader.
#include <com/sun/star/frame/XDispatch.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/XInitialization.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/lang/XSingleComponentFactory.hpp>
#include <cppuhelper/factory.hxx>
#include <cppuhelper/implbase4.hxx>
#include <cppuhelper/supportsservice.hxx>
#include <cppuhelper/weakref.hxx>

#include <optional>

#include "addin/writer/writerAddin.h"

using namespace css;
using css::uno::Reference;
using css::uno::UNO_QUERY;

namespace {

// The component loader must ask component_getFactory for exactly this name; with another one it
// gets no factory.
constexpr const char* kImplementationName = "com.varnel.tolvane.writer.ProtocolHandler";
constexpr const char* kServiceName = "com.sun.star.frame.ProtocolHandler";

// Used for both the factory and the handler, so the two report the same service.
uno::Sequence<OUString> ServiceNames() {
    const OUString name = OUString::createFromAscii(kServiceName);
    return uno::Sequence<OUString>(&name, 1);
}

std::optional<EwriterCommand> CommandOf(const util::URL& url) {
    if (url.Protocol != OUString::createFromAscii(std::string(kWriterProtocol).c_str())) {
        return std::nullopt;
    }
    // The view points into a temporary UTF-8 string that lives until the end of this statement.
    // That is long enough, because the result is an enum value and keeps no pointer into it.
    return WriterCommandOfPath(url.Path.toUtf8().getStr());
}

// One object is both the provider and the dispatch it provides: queryDispatch answers with the
// handler itself, and the URL passed to each later call tells the commands apart.
class CwriterProtocolHandler
    : public cppu::WeakImplHelper4<frame::XDispatchProvider, frame::XDispatch,
                                   lang::XInitialization, lang::XServiceInfo> {
  public:
    explicit CwriterProtocolHandler(const Reference<uno::XComponentContext>& context)
        : context_(context) {}

    void SAL_CALL initialize(const uno::Sequence<uno::Any>& arguments) override {
        Reference<frame::XFrame> frame;
        // The frame is expected as the first argument. Without one, frame_ stays empty and
        // commands are posted with an empty frame.
        if (arguments.getLength() > 0 && (arguments[0] >>= frame)) {
            frame_ = frame;
        }
    }

    Reference<frame::XDispatch> SAL_CALL queryDispatch(const util::URL& url, const OUString&,
                                                       sal_Int32) override {
        // Null tells Writer that this handler does not serve the URL. Whether a known command is
        // enabled just now is not decided here but reported through the status listeners.
        return CommandOf(url) ? this : nullptr;
    }

    uno::Sequence<Reference<frame::XDispatch>> SAL_CALL
    queryDispatches(const uno::Sequence<frame::DispatchDescriptor>& requests) override {
        // The answer keeps the length and order of the requests, with null in the place of each
        // URL that is not served.
        uno::Sequence<Reference<frame::XDispatch>> dispatches(requests.getLength());
        for (sal_Int32 i = 0; i < requests.getLength(); ++i) {
            dispatches.getArray()[i] = queryDispatch(requests[i].FeatureURL, requests[i].FrameName,
                                                     requests[i].SearchFlags);
        }
        return dispatches;
    }

    void SAL_CALL dispatch(const util::URL& url,
                           const uno::Sequence<beans::PropertyValue>&) override {
        // Checks the URL again, since dispatch can be called with another one than queryDispatch
        // saw; an unknown command does nothing.
        if (const std::optional<EwriterCommand> command = CommandOf(url)) {
            CwriterAddin::Get(context_).Post(*command, Reference<frame::XFrame>(frame_));
        }
    }

    void SAL_CALL addStatusListener(const Reference<frame::XStatusListener>& listener,
                                    const util::URL& url) override {
        // Listeners are kept by the add-in of the process and not per handler, so a state change
        // can reach the toolbars of several windows.
        CwriterAddin::Get(context_).AddListener(listener, url);
    }

    void SAL_CALL removeStatusListener(const Reference<frame::XStatusListener>& listener,
                                       const util::URL& url) override {
        CwriterAddin::Get(context_).RemoveListener(listener, url);
    }

    OUString SAL_CALL getImplementationName() override {
        return OUString::createFromAscii(kImplementationName);
    }
    sal_Bool SAL_CALL supportsService(const OUString& name) override {
        return cppu::supportsService(this, name);
    }
    uno::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return ServiceNames(); }

  private:
    Reference<uno::XComponentContext> context_;
    // Weak, so that the handler does not keep a closed frame alive; dispatch then passes on an
    // empty reference.
    uno::WeakReference<frame::XFrame> frame_;
};

Reference<uno::XInterface> SAL_CALL
CreateProtocolHandler(const Reference<uno::XComponentContext>& context) {
    // The handler inherits XInterface along several paths, so the cast picks one base to make the
    // conversion unambiguous.
    return static_cast<cppu::OWeakObject*>(new CwriterProtocolHandler(context));
}

}  // namespace

extern "C" SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* implementationName, void*,
                                                           void*) {
    if (OUString::createFromAscii(implementationName) !=
        OUString::createFromAscii(kImplementationName)) {
        return nullptr;
    }
    Reference<lang::XSingleComponentFactory> factory = cppu::createSingleComponentFactory(
        CreateProtocolHandler, OUString::createFromAscii(kImplementationName), ServiceNames());
    // The loader receives a bare pointer and takes over one reference. Without this acquire the
    // factory would be destroyed when the local reference goes out of scope.
    factory->acquire();
    return factory.get();
}

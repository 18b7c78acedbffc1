// The add-in in a Writer process: the host the core's connect object talks
// to (the toolbar's states through the status listeners of its commands, the
// active document, the caption, starting the program, messages) and the
// one place the toolbar's commands and the monitor's notices run. Both go
// through the toolkit's asynchronous callback, so the core always runs on
// Writer's main thread whichever thread a command came from.
#pragma once

#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XStatusListener.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/URL.hpp>
#include <cppuhelper/weakref.hxx>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "addin/tolvane/TolvaneAddin/addinHostApi.h"
#include "addin/writer/writerCommands.h"
#include "addin/writer/writerDocument.h"
#include "lib/settings/registryAccessor.h"

class CConnect;

class CwriterAddin : public CaddinHostApi {
  public:
    // The add-in of this process, made (and connected, on the main thread)
    // at the first call.
    static CwriterAddin& Get(const css::uno::Reference<css::uno::XComponentContext>& context);

    // A command of the toolbar or menu, from the frame it was given in.
    void Post(EwriterCommand command, const css::uno::Reference<css::frame::XFrame>& frame);
    void AddListener(const css::uno::Reference<css::frame::XStatusListener>& listener,
                     const css::util::URL& url);
    void RemoveListener(const css::uno::Reference<css::frame::XStatusListener>& listener,
                        const css::util::URL& url);

    // ---- CaddinHostApi ----
    void SetButtonEnabled(EaddinButton button, bool enabled) override;
    void ShowEditions(const std::vector<std::string>& names, int chosen) override;
    CaddinDocumentApi* ActiveDocument() override;
    bool DocumentCaption(std::string* caption) override;
    bool LaunchProgram(const std::string& path) override;
    void RaiseProgram(const std::string& path) override;
    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    void PostNotice(const DaddinNotice& notice) override;

  private:
    explicit CwriterAddin(const css::uno::Reference<css::uno::XComponentContext>& context);

    struct Listener {
        EwriterCommand command;
        css::util::URL url;
        css::uno::Reference<css::frame::XStatusListener> listener;
    };

    void RunOnMainThread(std::function<void()> work);
    void Connect();
    void Run(EwriterCommand command);
    // Runs core work while connected, on fresh positions, with Writer's
    // refusals shown to the user.
    void Guarded(const std::function<void()>& work);
    void ShowSettings();
    // Tells the listeners of the command its state now.
    void Notify(EwriterCommand command);
    void NotifyListener(const Listener& listener);
    css::uno::Reference<css::frame::XFrame> ActiveFrame();
    short ShowBox(const std::string& text, bool question);

    css::uno::Reference<css::uno::XComponentContext> context_;
    varnel::RegistryAccessor user_;
    const varnel::RegistryAccessor machine_;
    std::unique_ptr<CConnect> connect_;

    std::mutex listenerMutex_;
    std::vector<Listener> listeners_;
    std::map<EaddinButton, bool> enabled_;
    std::vector<std::string> editions_;
    int chosenEdition_ = -1;

    css::uno::WeakReference<css::frame::XFrame> lastFrame_;
    // One object per document, kept while the process lives: the core
    // tells documents apart by these objects' addresses.
    std::vector<std::unique_ptr<CwriterDocument>> documents_;
};

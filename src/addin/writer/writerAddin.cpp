/*
 * Connects the add-in's logic to Writer through UNO. A command enters at Post, is queued to the
 * main thread, and reaches connect_ through Run and Guarded, which drops it unless the add-in is
 * connected and running. In the other direction connect_ uses this class as its host for
 * documents, messages and button states. Button and edition states are stored under listenerMutex_
 * and then sent to the registered status listeners with the lock released, since NotifyListener
 * takes it again.
 */
#include "addin/writer/writerAddin.h"

#include <dlfcn.h>
#include <com/sun/star/awt/AsyncCallback.hpp>
#include <com/sun/star/awt/MessageBoxButtons.hpp>
#include <com/sun/star/awt/MessageBoxResults.hpp>
#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XCallback.hpp>
#include <com/sun/star/awt/XMessageBoxFactory.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/FeatureStateEvent.hpp>
#include <com/sun/star/frame/XTerminateListener.hpp>
#include <cppuhelper/implbase1.hxx>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "addin/tolvane/TolvaneAddin/connect.h"
#include "addin/tolvane/TolvaneAddin/tolvaneAddinCommMgr.h"
#include "addin/writer/writerOptionDialog.h"
#include "addin/writer/writerUnoText.h"
#include "platform/fileSystem.h"
#include "platform/spawnDetached.h"

using namespace css;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

const char* const kTitleUtf8 = "Tolvane アドイン";

// Carries a closure through UNO's callback interface. Reference counting owns the object, so it
// outlives the function that queued it.
class CwriterCallback : public cppu::WeakImplHelper1<awt::XCallback> {
  public:
    explicit CwriterCallback(std::function<void()> work) : work_(std::move(work)) {}
    void SAL_CALL notify(const uno::Any&) override { work_(); }

  private:
    std::function<void()> work_;
};

// Stops the monitor before Writer goes, while the documents are still there.
class CwriterTerminateListener : public cppu::WeakImplHelper1<frame::XTerminateListener> {
  public:
    explicit CwriterTerminateListener(std::function<void()> stop) : stop_(std::move(stop)) {}
    // Nothing stops here, because another listener may still veto the shutdown; notifyTermination
    // comes once it is settled.
    void SAL_CALL queryTermination(const lang::EventObject&) override {}
    void SAL_CALL notifyTermination(const lang::EventObject&) override { stop_(); }
    void SAL_CALL disposing(const lang::EventObject&) override {}

  private:
    std::function<void()> stop_;
};

// The folder of the program's files the extension was built for: named in
// "program-folder" beside this library, so that the add-in finds the
// machine's settings of the program (its editions) wherever unopkg put it.
std::string ProgramBinFolder() {
    Dl_info info{};
    // The address of a function in this library makes dladdr report this library's own path, not
    // that of Writer's executable.
    if (dladdr(reinterpret_cast<void*>(&ProgramBinFolder), &info) == 0 ||
        info.dli_fname == nullptr) {
        return {};
    }
    std::ifstream file(std::filesystem::path(info.dli_fname).parent_path() / "program-folder");
    std::string folder;
    // Only the first line counts. A missing or empty file gives an empty string, and the
    // constructor then sets no override.
    std::getline(file, folder);
    return folder;
}

}  // namespace

// The first call's context is the one kept; later calls ignore theirs.
CwriterAddin& CwriterAddin::Get(const Reference<uno::XComponentContext>& context) {
    // Lives as long as the process: Writer may ask for a command's state
    // while it shuts down, after the monitor has stopped.
    static CwriterAddin* addin = [&] {
        auto* made = new CwriterAddin(context);
        // Queued rather than called, so Get can return while connect_ is still null. Guarded drops
        // commands until Connect has run.
        made->RunOnMainThread([made] { made->Connect(); });
        return made;
    }();
    return *addin;
}

CwriterAddin::CwriterAddin(const Reference<uno::XComponentContext>& context)
    : context_(context),
      user_(plat::SettingsRoot::kCurrentUser, "SOFTWARE\\Varnel\\Tolvane\\Addin", "Setting"),
      machine_(plat::SettingsRoot::kLocalMachine, "SOFTWARE\\Varnel\\Tolvane", "") {
    if (const std::string folder = ProgramBinFolder(); !folder.empty()) {
        plat::SetProgramFolderOverride(folder);
    }
}

// Returns without waiting for the work, so closures passed here must hold their data by value; a
// reference to a caller's local would dangle.
void CwriterAddin::RunOnMainThread(std::function<void()> work) {
    Reference<awt::XRequestCallback> async = awt::AsyncCallback::create(context_);
    async->addCallback(new CwriterCallback(std::move(work)), uno::Any());
}

void CwriterAddin::Connect() {
    connect_ =
        std::make_unique<CConnect>(*this, CtolvaneAddinCommMgr::GetInstance(), user_, machine_);
    connect_->OnConnection();
    // The closure may hold a bare this because the instance is never destroyed.
    frame::Desktop::create(context_)->addTerminateListener(
        new CwriterTerminateListener([this] { connect_->OnDisconnection(); }));
}

void CwriterAddin::Post(EwriterCommand command, const Reference<frame::XFrame>& frame) {
    RunOnMainThread([this, command, frame] {
        // Set inside the queued work, so lastFrame_ changes on the main thread. A command without
        // a frame keeps the previous one for ActiveFrame to fall back on.
        if (frame.is()) {
            lastFrame_ = frame;
        }
        Run(command);
    });
}

// The common gate for commands and notices. Work that arrives before the connection or after the
// stop is dropped without a message.
void CwriterAddin::Guarded(const std::function<void()>& work) {
    if (!connect_ || !connect_->IsRunning()) {
        return;
    }
    // The user may have typed since the last command.
    for (const auto& document : documents_) {
        document->Invalidate();
    }
    // Only UNO exceptions become a message; an exception of another type passes on to the caller.
    try {
        work();
    } catch (const uno::Exception& error) {
        ShowMessage(plat::Sjis("Writer が操作を受け付けませんでした: ") +
                    SjisOfOUString(error.Message));
    }
}

void CwriterAddin::Run(EwriterCommand command) {
    Guarded([this, command] {
        switch (command) {
            case EwriterCommand::kNext:
                connect_->OnNextBtnClick();
                break;
            case EwriterCommand::kPrevious:
                connect_->OnForwardBtnClick();
                break;
            case EwriterCommand::kSend:
                connect_->OnSendBtnClick();
                break;
            case EwriterCommand::kReplace:
                connect_->OnReceiveBtnClick();
                break;
            case EwriterCommand::kRun:
                connect_->OnRunBtnClick();
                break;
            case EwriterCommand::kOptimize:
                connect_->OnOptimizeBtnClick();
                break;
            case EwriterCommand::kSettings:
                ShowSettings();
                break;
            case EwriterCommand::kEdition0:
                connect_->OnEditionClick(0);
                break;
            case EwriterCommand::kEdition1:
                connect_->OnEditionClick(1);
                break;
        }
    });
}

void CwriterAddin::ShowSettings() {
    COptionDlg& option = connect_->OptionDialog();
    DwriterOptions options{option.OnInitDialog(), LoadTargetFont(user_)};
    Reference<frame::XFrame> frame = ActiveFrame();
    Reference<awt::XWindowPeer> parent(frame.is() ? frame->getContainerWindow() : nullptr,
                                       UNO_QUERY);
    // Leaving here on a cancelled dialog keeps both the stored values and the current switches, as
    // OnOK has not been called.
    if (!RunOptionDialog(context_, parent, &options)) {
        return;
    }
    const bool saved = option.OnOK(options.switches) && SaveTargetFont(user_, options.targetFont);
    if (!saved) {
        ShowMessage(plat::Sjis("設定を保存できませんでした。この起動の間だけ有効です。"));
    }
}

void CwriterAddin::AddListener(const Reference<frame::XStatusListener>& listener,
                               const util::URL& url) {
    const std::optional<EwriterCommand> command = WriterCommandOfPath(url.Path.toUtf8().getStr());
    if (!command || !listener.is()) {
        return;
    }
    const Listener entry{*command, url, listener};
    {
        std::lock_guard<std::mutex> guard(listenerMutex_);
        // Registered before the first notification: a state change between the two steps still
        // reaches the listener, whereas the reverse order could miss it.
        listeners_.push_back(entry);
    }
    NotifyListener(entry);
}

void CwriterAddin::RemoveListener(const Reference<frame::XStatusListener>& listener,
                                  const util::URL& url) {
    std::lock_guard<std::mutex> guard(listenerMutex_);
    // The URL is compared too, because one listener may be registered for several commands.
    // Duplicate registrations of the same pair all go at once.
    std::erase_if(listeners_, [&](const Listener& entry) {
        return entry.listener == listener && entry.url.Complete == url.Complete;
    });
}

// Sends one listener the present state of its command. The state is copied under the lock and sent
// after it is released, so a listener that calls back into this class cannot deadlock.
void CwriterAddin::NotifyListener(const Listener& entry) {
    frame::FeatureStateEvent event;
    event.FeatureURL = entry.url;
    event.Requery = false;
    int edition = -1;
    bool chosen = false;
    {
        std::lock_guard<std::mutex> guard(listenerMutex_);
        if (const std::optional<EaddinButton> button = WriterButtonOf(entry.command)) {
            // A button whose state was never set counts as disabled.
            const auto found = enabled_.find(*button);
            event.IsEnabled = found != enabled_.end() && found->second;
        } else {
            edition = entry.command == EwriterCommand::kEdition0 ? 0 : 1;
            // With one edition in the list, item 0 is enabled (0 < 1) and item 1 is not (1 < 1
            // fails), so item 1 gets no name.
            event.IsEnabled = edition < static_cast<int>(editions_.size());
            chosen = edition == chosenEdition_;
            if (event.IsEnabled) {
                // The item's text is the edition's name.
                event.State <<= OUStringOfSjis(editions_[static_cast<std::size_t>(edition)]);
            }
        }
    }
    try {
        // State holds a single value, so an edition item needs two events: its name as a string
        // first, then whether it is down as a boolean.
        if (edition >= 0 && event.State.hasValue()) {
            entry.listener->statusChanged(event);
        }
        if (edition >= 0) {
            // The chosen edition's item is down.
            event.State <<= chosen;
        }
        entry.listener->statusChanged(event);
    } catch (const uno::RuntimeException&) {
        // A listener whose bridge has gone: it is told nothing more.
        RemoveListener(entry.listener, entry.url);
    }
}

void CwriterAddin::Notify(EwriterCommand command) {
    // Works on copies because NotifyListener may remove a failing entry from listeners_, which
    // would break a loop over the list itself.
    std::vector<Listener> listeners;
    {
        std::lock_guard<std::mutex> guard(listenerMutex_);
        for (const Listener& entry : listeners_) {
            if (entry.command == command) {
                listeners.push_back(entry);
            }
        }
    }
    for (const Listener& entry : listeners) {
        NotifyListener(entry);
    }
}

void CwriterAddin::SetButtonEnabled(EaddinButton button, bool enabled) {
    {
        // Stored before the listeners are told, since NotifyListener reads the value back from
        // enabled_.
        std::lock_guard<std::mutex> guard(listenerMutex_);
        enabled_[button] = enabled;
    }
    for (const DwriterCommandName& name : kWriterCommands) {
        // A command without a button yields an empty optional, which never equals a button, so it
        // is skipped.
        if (WriterButtonOf(name.command) == button) {
            Notify(name.command);
        }
    }
}

void CwriterAddin::ShowEditions(const std::vector<std::string>& names, int chosen) {
    {
        std::lock_guard<std::mutex> guard(listenerMutex_);
        editions_ = names;
        chosenEdition_ = chosen;
    }
    // Both items are told even when the list is shorter, so an item that lost its edition becomes
    // disabled.
    Notify(EwriterCommand::kEdition0);
    Notify(EwriterCommand::kEdition1);
}

// Prefers the current component's frame and falls back to that of the last command, for instance
// when the component is no document model. The result may still be null, so callers check it.
Reference<frame::XFrame> CwriterAddin::ActiveFrame() {
    Reference<frame::XDesktop2> desktop = frame::Desktop::create(context_);
    Reference<frame::XModel> model(desktop->getCurrentComponent(), UNO_QUERY);
    if (model.is() && model->getCurrentController().is()) {
        return model->getCurrentController()->getFrame();
    }
    return Reference<frame::XFrame>(lastFrame_);
}

CaddinDocumentApi* CwriterAddin::ActiveDocument() {
    Reference<frame::XFrame> frame = ActiveFrame();
    Reference<frame::XController> controller(frame.is() ? frame->getController() : nullptr);
    Reference<frame::XModel> model(controller.is() ? controller->getModel() : nullptr);
    Reference<text::XTextDocument> document(model, UNO_QUERY);
    if (!document.is()) {
        return nullptr;
    }
    // One wrapper is kept for each model, so the same document gives the same pointer every time.
    // CConnect relies on this when it keeps the pointer in sent_ and asks whether the highlight is
    // on a document. documents_ owns the wrappers, and their addresses hold while the vector
    // grows.
    for (const auto& known : documents_) {
        if (known->Is(model)) {
            return known.get();
        }
    }
    documents_.push_back(std::make_unique<CwriterDocument>(document));
    return documents_.back().get();
}

bool CwriterAddin::DocumentCaption(std::string* caption) {
    Reference<beans::XPropertySet> frame(ActiveFrame(), UNO_QUERY);
    // A frame that shows something other than a text document also fails here, and the caption is
    // left untouched.
    if (!frame.is() || ActiveDocument() == nullptr) {
        return false;
    }
    *caption = SjisOfOUString(frame->getPropertyValue("Title").get<OUString>());
    return true;
}

bool CwriterAddin::LaunchProgram(const std::string& path) {
    return plat::SpawnDetached({plat::Utf8FromSjis(path)});
}

void CwriterAddin::RaiseProgram(const std::string& path) {
    // A second start hands its request to the running program through the
    // single-instance channel, and the running one comes to the front.
    if (!LaunchProgram(path)) {
        ShowMessage(plat::Sjis("Tolvane を前面に出せませんでした。\n") + path);
    }
}

// Shows a modal box and returns the button pressed, or 0 when there is no window to attach it to.
short CwriterAddin::ShowBox(const std::string& text, bool question) {
    // Also on the error output, where a headless Writer's messages go.
    std::fprintf(stderr, "Tolvane add-in: %s\n", plat::Utf8FromSjis(text).c_str());
    Reference<frame::XFrame> frame = ActiveFrame();
    Reference<awt::XWindowPeer> parent(frame.is() ? frame->getContainerWindow() : nullptr,
                                       UNO_QUERY);
    if (!parent.is()) {
        return 0;
    }
    Reference<awt::XMessageBoxFactory> factory(awt::Toolkit::create(context_), UNO_QUERY_THROW);
    Reference<awt::XMessageBox> box = factory->createMessageBox(
        parent, question ? awt::MessageBoxType_QUERYBOX : awt::MessageBoxType_INFOBOX,
        question ? awt::MessageBoxButtons::BUTTONS_YES_NO : awt::MessageBoxButtons::BUTTONS_OK,
        OUStringOfUtf8(kTitleUtf8), OUStringOfSjis(text));
    return box->execute();
}

void CwriterAddin::ShowMessage(const std::string& text) {
    ShowBox(text, false);
}

bool CwriterAddin::AskYesNo(const std::string& text) {
    // Without a window ShowBox gives 0, which is not YES, so an unanswered question counts as no
    // and SendSelection, for example, sends nothing it had to ask about.
    return ShowBox(text, true) == awt::MessageBoxResults::YES;
}

void CwriterAddin::PostNotice(const DaddinNotice& notice) {
    // The notice is copied into the closure because the caller's object may be gone when it runs.
    // Guarded is called inside the queued work, so the running state is checked when the notice is
    // handled, not when it is posted.
    RunOnMainThread(
        [this, notice] { Guarded([this, notice] { connect_->HandleNotice(notice); }); });
}

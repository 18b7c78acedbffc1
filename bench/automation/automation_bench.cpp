// Automation round trip: a client reads a property of the application
// object over the session bus and waits for the answer, next to a bare bus
// round trip to the same server connection (Peer.Ping, answered by the bus
// library itself), which is the floor any member call stands on. The server
// runs on a thread of its own with its own main context, as the program's
// user-interface thread would serve it. Needs a session bus (dbus-run-session).
#include <benchmark/benchmark.h>
#include <gio/gio.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "client/automation/dbus/quorinDbusServer.h"
#include "client/automation/quorinAutomationHost.h"
#include "client/automation/quorinAutomationNames.h"
#include "client/automation/quorinAutomationServer.h"
#include "client/automation/quorinTemplateServer.h"
#include "client/automation/quorinToolScriptsApi.h"
#include "client/modules/data/appParam/dataAppParam.h"

namespace {

// The server claims this name on the session bus and Call addresses it, so both sides must use the
// same string.
const std::string kBusName = "org.varnel.TolvaneBench";

// Only the application object's own properties are read: nothing here is
// asked of the program.
class BenchHost : public CquorinAutomationHost {
  public:
    CdataAppParam& AppParam() override { return app_; }
    CquorinDoc* GetActiveDocument() override { return nullptr; }
    std::vector<CquorinDoc*> GetOpenDocuments(int) override { return {}; }
    CquorinDoc* OpenDocumentOfKind(int) override { return nullptr; }
    bool IsDocumentLimitReached(int) override { return true; }
    bool IsEngineUsable(int) override { return false; }
    void RestoreMainWindowIfMinimized() override {}
    bool IsMainWindowVisible() override { return false; }
    void ShowMainWindow(bool) override {}
    void ShowMainWindowRestored() override {}
    void SetStatusText(const std::string&) override {}
    void ResetTrayIcon() override {}
    bool IsAutomationStart() override { return true; }
    std::unique_ptr<CquorinToolScriptsApi> MakeScriptServices() override { return nullptr; }

  private:
    CdataAppParam app_;
};

// Runs the automation server on its own thread and main context for the object's lifetime. The
// constructor returns only once startup has succeeded or failed, so callers check Started() before
// the first Call.
class ServerThread {
  public:
    ServerThread() {
        // The thread starts in the constructor body, after the default member initializers have
        // run, so the lambda finds context_ and both flags already set.
        thread_ = std::thread([this] {
            GMainContext* context = context_;
            // GDBus delivers callbacks to the thread-default context current at registration, so
            // this push has to come before bus.Start.
            g_main_context_push_thread_default(context);
            {
                // The inner scope destroys bus, then server, then host, each before what it was
                // built on, and all while the context is still the thread default.
                BenchHost host;
                CquorinAutomationServer server;
                server.AddFactory(std::make_unique<CquorinTemplateServer>(2, host));
                CquorinDbusServer bus(server);
                std::string error;
                started_ = bus.Start(kBusName, &error);
                // Owning a name is asynchronous: the context must be iterated for the result to
                // arrive. When Start fails the loop is skipped, and the waiting constructor is
                // still released.
                while (started_ && !bus.OwnsName()) {
                    g_main_context_iteration(context, TRUE);
                }
                // This atomic store publishes the plain bool started_, which was written earlier
                // and is read by the other thread only after it sees ready_ as true.
                ready_ = true;
                while (!stop_) {
                    g_main_context_iteration(context, TRUE);
                }
            }
            g_main_context_pop_thread_default(context);
        });
        while (!ready_) {
            std::this_thread::yield();
        }
    }
    ~ServerThread() {
        stop_ = true;
        // The loop may be blocked inside g_main_context_iteration, where it cannot see stop_. The
        // wakeup makes that call return, or the next one if none is running, so stop_ must be set
        // first.
        g_main_context_wakeup(context_);
        thread_.join();
        g_main_context_unref(context_);
    }
    bool Started() const { return started_; }

    // Blocks for at most 5000 ms and returns a reply the caller must unref, or null on error. A
    // floating args variant is consumed by the call.
    static GVariant* Call(const char* path, const char* interface, const char* method,
                          GVariant* args) {
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        GVariant* reply =
            g_dbus_connection_call_sync(bus, kBusName.c_str(), path, interface, method, args,
                                        nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        g_object_unref(bus);
        return reply;
    }
    static void Ping() {
        if (GVariant* reply = Call("/", "org.freedesktop.DBus.Peer", "Ping", nullptr)) {
            g_variant_unref(reply);
        }
    }

  private:
    GMainContext* context_ = g_main_context_new();
    std::thread thread_;
    std::atomic<bool> ready_ = false;
    std::atomic<bool> stop_ = false;
    bool started_ = false;
};

void BM_AutomationPropertyRead(benchmark::State& state) {
    ServerThread server;
    if (!server.Started()) {
        state.SkipWithError("no session bus");
        return;
    }
    GVariant* created =
        ServerThread::Call(std::string(kAutomationFactoryPath).c_str(),
                           std::string(kAutomationFactoryInterface).c_str(), "CreateObject",
                           g_variant_new("(s)", "StdTolvane.App.18"));
    const gchar* path = nullptr;
    g_variant_get(created, "(&o)", &path);
    // The "&o" format lends a pointer into created, so the path is copied before the unref.
    const std::string app = path;
    g_variant_unref(created);
    const std::string interface = AutomationInterfaceName("App");
    for (auto _ : state) {
        // The arguments are rebuilt on each pass because the call consumes them, so building them
        // is part of the measured time.
        GVariant* reply = ServerThread::Call(app.c_str(), "org.freedesktop.DBus.Properties", "Get",
                                             g_variant_new("(ss)", interface.c_str(), "trpKind"));
        benchmark::DoNotOptimize(reply);
        g_variant_unref(reply);
    }
}
// Real time is reported because the calling thread mostly sleeps while the bus and server work,
// which its CPU time would miss.
BENCHMARK(BM_AutomationPropertyRead)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BusPingPeer(benchmark::State& state) {
    ServerThread server;
    if (!server.Started()) {
        state.SkipWithError("no session bus");
        return;
    }
    for (auto _ : state) {
        ServerThread::Ping();
    }
}
BENCHMARK(BM_BusPingPeer)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

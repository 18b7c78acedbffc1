// The server on the test's own session bus, called by a second connection of
// this process: members and properties under their names, errors as named
// bus errors with their codes, texts refused when they have no Shift-JIS
// form, and a client that leaves the bus releasing its objects.
#include "client/automation/dbus/quorinDbusServer.h"

#include <gio/gio.h>

#include "automationFixture.h"
#include "client/automation/quorinAutomationNames.h"
#include "components/nsview/nsview.h"
#include "platform/fileSystem.h"

namespace {

// The name the server takes in SetUp and to which Client addresses its calls.
const std::string kBusName = "org.varnel.TolvaneTest";

// A failed read marks the test as failed but does not end it; the caller goes on with whatever was
// read.
std::string FileBytes(const std::string& path) {
    std::string bytes;
    EXPECT_EQ(plat::ReadWholeFile(path, &bytes), 0) << path;
    return bytes;
}

// A client with a bus connection of its own.
class Client {
  public:
    // Opens a private connection, since g_bus_get_sync would hand out the one shared within the
    // process. With its own unique name on the bus, each Client is a separate caller to the server
    // and can leave independently.
    Client() {
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        connection_ = g_dbus_connection_new_for_address_sync(
            address,
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        g_free(address);
    }
    ~Client() { Leave(); }
    bool Connected() const { return connection_ != nullptr; }
    // May be called more than once: the pointer is cleared after closing, so the destructor does
    // nothing after an explicit Leave.
    void Leave() {
        if (connection_ != nullptr) {
            g_dbus_connection_close_sync(connection_, nullptr, nullptr);
            g_clear_object(&connection_);
        }
    }

    // A call whose reply is waited for later.
    struct Wait {
        // Set last in the callback, after reply and error. Once it is true exactly one of those
        // two is filled, and whoever waits has to free it.
        bool done = false;
        GVariant* reply = nullptr;
        GError* error = nullptr;
    };
    // Takes over a floating args. The Wait must stay alive until done is set, because the callback
    // writes into it; the reply may take up to 5000 milliseconds.
    void Start(const std::string& path, const std::string& interface, const std::string& method,
               GVariant* args, Wait* wait) {
        // The server answers from this same process, so a blocking call would stop the main loop
        // that has to produce the reply.
        g_dbus_connection_call(
            connection_, kBusName.c_str(), path.c_str(), interface.c_str(), method.c_str(), args,
            nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                auto* w = static_cast<Wait*>(data);
                w->reply =
                    g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &w->error);
                w->done = true;
            },
            wait);
    }

    // The reply, or null with the error's name and text.
    GVariant* Call(const std::string& path, const std::string& interface, const std::string& method,
                   GVariant* args) {
        Wait wait;
        // Cleared first so that a successful call does not leave the error of an earlier one
        // behind.
        errorName.clear();
        errorText.clear();
        Start(path, interface, method, args, &wait);
        RunUntil([&] { return wait.done; });
        if (wait.error != nullptr) {
            // The result is null when the error did not come from the other side, as with a
            // time-out, and the name is then left empty. It has to be read before the next step
            // strips it from the message.
            gchar* name = g_dbus_error_get_remote_error(wait.error);
            errorName = name != nullptr ? name : "";
            g_free(name);
            g_dbus_error_strip_remote_error(wait.error);
            errorText = wait.error->message;
            g_error_free(wait.error);
        }
        return wait.reply;
    }
    // Gives the new object's path, or an empty text when the server refused, with the reason left
    // in errorName and errorText.
    std::string CreateObject(const std::string& progId) {
        return Path(Call(std::string(kAutomationFactoryPath),
                         std::string(kAutomationFactoryInterface), "CreateObject",
                         g_variant_new("(s)", progId.c_str())));
    }
    bool Release(const std::string& path) {
        GVariant* reply =
            Call(std::string(kAutomationFactoryPath), std::string(kAutomationFactoryInterface),
                 "Release", g_variant_new("(o)", path.c_str()));
        if (reply != nullptr) {
            g_variant_unref(reply);
        }
        return reply != nullptr;
    }
    // The property's value as text ("'ej'", "uint16 102", objectpath '...').
    std::string Get(const std::string& path, const std::string& kind, const std::string& name) {
        GVariant* reply =
            Call(path, "org.freedesktop.DBus.Properties", "Get",
                 g_variant_new("(ss)", AutomationInterfaceName(kind).c_str(), name.c_str()));
        return Printed(reply);
    }
    bool Set(const std::string& path, const std::string& kind, const std::string& name,
             GVariant* value) {
        GVariant* reply = Call(
            path, "org.freedesktop.DBus.Properties", "Set",
            g_variant_new("(ssv)", AutomationInterfaceName(kind).c_str(), name.c_str(), value));
        if (reply != nullptr) {
            g_variant_unref(reply);
        }
        return reply != nullptr;
    }
    std::string Method(const std::string& path, const std::string& kind, const std::string& name,
                       GVariant* args) {
        return Printed(Call(path, AutomationInterfaceName(kind), name, args));
    }

    std::string errorName;
    std::string errorText;

    // Uses up the reply. A property arrives inside a variant, which is unwrapped first, so
    // properties and method results print alike; the type is printed too, as in "uint16 102". A
    // reply without exactly one value gives an empty text.
    static std::string Printed(GVariant* reply) {
        if (reply == nullptr) {
            return "<error>";
        }
        std::string text;
        if (g_variant_n_children(reply) == 1) {
            GVariant* child = g_variant_get_child_value(reply, 0);
            if (g_variant_is_of_type(child, G_VARIANT_TYPE_VARIANT)) {
                GVariant* inner = g_variant_get_variant(child);
                g_variant_unref(child);
                child = inner;
            }
            gchar* printed = g_variant_print(child, TRUE);
            text = printed;
            g_free(printed);
            g_variant_unref(child);
        }
        g_variant_unref(reply);
        return text;
    }
    static std::string Path(GVariant* reply) {
        if (reply == nullptr) {
            return {};
        }
        const gchar* path = nullptr;
        // "&o" lends a pointer into the reply, so the path is copied before the reply is released.
        g_variant_get(reply, "(&o)", &path);
        std::string out = path;
        g_variant_unref(reply);
        return out;
    }

  private:
    GDBusConnection* connection_ = nullptr;
};

class Bus : public Automation {
  protected:
    void SetUp() override {
        Automation::SetUp();
        bus = std::make_unique<CquorinDbusServer>(server);
        std::string error;
        ASSERT_TRUE(bus->Start(kBusName, &error)) << error;
        // The name is granted through the main loop some time after Start; a client calling
        // earlier would find nobody under it.
        ASSERT_TRUE(RunUntil([&] { return bus->OwnsName(); }));
    }
    void TearDown() override {
        // The bus server works on the fixture's server, so it has to go before the fixture is
        // taken down.
        bus.reset();
        Automation::TearDown();
    }

    std::unique_ptr<CquorinDbusServer> bus;
};

TEST_F(Bus, MembersAndPropertiesKeepTheirNamesAndErrorsCarryTheirCodes) {
    Client client;
    ASSERT_TRUE(client.Connected());
    const std::string app = client.CreateObject("StdTolvane.App.18");
    // The first object made gets the number 1, which is also the end of its path.
    ASSERT_EQ(AutomationObjectId(app), 1u) << client.errorName;

    EXPECT_EQ(client.Get(app, "App", "trpKind"), "'ej'");
    EXPECT_EQ(client.Method(app, "App", "trmGetVersion", nullptr), "uint16 102");
    EXPECT_FALSE(client.Set(app, "App", "trpKind", g_variant_new_string("xx")));
    EXPECT_EQ(client.errorName, "org.varnel.Tolvane.Error.E1001");
    EXPECT_EQ(client.errorText, "指定された翻訳種別は無効です");
    EXPECT_FALSE(client.Set(app, "App", "trpSysDir", g_variant_new_string("/")));
    EXPECT_EQ(AutomationErrorCode(client.errorName), kAutoErrSetNotSupported);
    // The value has the right type, an object path, so the refusal is about writing the property
    // and not about its type.
    EXPECT_FALSE(client.Set(app, "App", "trpTool", g_variant_new_object_path("/")));
    EXPECT_EQ(AutomationErrorCode(client.errorName), kAutoErrSetNotSupported);

    // A text reaches the object as Shift-JIS and comes back as UTF-8; one
    // with a character Shift-JIS lacks is refused, never turned into "?".
    const std::string tool = client.Get(app, "App", "trpTool");
    ASSERT_EQ(tool.rfind("objectpath '/org/varnel/Tolvane/Object/", 0), 0u) << tool;
    // Cuts the path out of the printed form: "objectpath '" has 12 characters and the closing
    // quote is one more, so size - 13 are kept.
    const std::string toolPath = tool.substr(12, tool.size() - 13);
    EXPECT_TRUE(client.Set(toolPath, "Tool", "trpCharSet", g_variant_new_string("日本語")));
    EXPECT_EQ(client.Get(toolPath, "Tool", "trpCharSet"), "'日本語'");
    EXPECT_FALSE(client.Set(toolPath, "Tool", "trpCharSet", g_variant_new_string("a😀")));
    EXPECT_EQ(AutomationErrorCode(client.errorName), kAutoErrInvalidArgument);
    // The refused write has left the earlier value in place.
    EXPECT_EQ(client.Get(toolPath, "Tool", "trpCharSet"), "'日本語'");
    EXPECT_EQ(client.Method(toolPath, "Tool", "trmRenameFile", g_variant_new("(ss)", "/a😀", "/b")),
              "<error>");
    EXPECT_EQ(AutomationErrorCode(client.errorName), kAutoErrInvalidArgument);

    EXPECT_EQ(client.CreateObject("StdTolvane.Nothing.18"), "");
    EXPECT_EQ(AutomationErrorCode(client.errorName), kAutoErrUnknownName);
    EXPECT_TRUE(client.Release(toolPath));
    // The client's one reference went with the first release, so a second one is an error; just
    // the application object remains.
    EXPECT_FALSE(client.Release(toolPath));
    EXPECT_EQ(server.ObjectCount(), 1u);
}

TEST_F(Bus, AClientThatLeavesReleasesItsObjects) {
    Client stays;
    const std::string kept = stays.CreateObject("StdTolvane.App.18");
    {
        Client leaves;
        const std::string app = leaves.CreateObject("StdTolvane.App.18");
        ASSERT_FALSE(app.empty());
        ASSERT_FALSE(leaves.Get(app, "App", "trpWindow").empty());
        // Two application objects and the window object of the second.
        EXPECT_EQ(server.ObjectCount(), 3u);
        leaves.Leave();
    }
    // The server learns of the closed connection through the bus, so the count falls some time
    // later and has to be waited for.
    EXPECT_TRUE(RunUntil([&] { return server.ObjectCount() == 1; }));
    EXPECT_EQ(host->shownAfterScript, 1);
    // The other client's object must still answer after the clean-up.
    EXPECT_EQ(stays.Get(kept, "App", "trpKind"), "'ej'");
}

// A sed step that runs long (here a script that loops for ever) holds no
// call: the window's thread answers others meanwhile, a second step is
// refused as busy, and the user's stop kills sed, leaves the output file as
// it was and answers the step as stopped, with the reason for
// trmGetErrMsg.
TEST_F(Bus, ALongSedStepLeavesOtherCallsAnsweredAndStopsAtTheUsersWord) {
    host->sedStep = &sedStep;
    Client client;
    const std::string app = client.CreateObject("StdTolvane.App.18");
    const std::string tool = client.Get(app, "App", "trpTool");
    ASSERT_EQ(tool.rfind("objectpath '", 0), 0u) << tool;
    const std::string toolPath = tool.substr(12, tool.size() - 13);
    Write("in.txt", "a\n");
    Write("out.txt", "kept");
    const std::string toolInterface = AutomationInterfaceName("Tool");

    Client::Wait sed;
    // The script jumps back to its own label without end, so the step cannot finish by itself
    // before the test stops it.
    client.Start(
        toolPath, toolInterface, "trmSed",
        g_variant_new("(sss)", File("in.txt").c_str(), File("out.txt").c_str(), ":loop\nb loop\n"),
        &sed);
    // Waiting until sed really runs makes sure the second step below meets a busy one.
    ASSERT_TRUE(RunUntil([&] { return sedStep.IsRunning(); }));
    EXPECT_EQ(client.Get(app, "App", "trpKind"), "'ej'");
    EXPECT_EQ(client.Method(
                  toolPath, "Tool", "trmSed",
                  g_variant_new("(sss)", File("in.txt").c_str(), File("out2.txt").c_str(), "p")),
              "<error>");
    EXPECT_EQ(AutomationErrorCode(client.errorName), kAutoErrServerBusy);
    EXPECT_FALSE(plat::FileExists(File("out2.txt")));
    EXPECT_FALSE(sed.done);
    // One entry so far: the step was shown when it started, and the refused second step added
    // nothing. The false follows when the step ends.
    EXPECT_EQ(stepShown, std::vector<bool>{true});

    // Stop does not itself deliver the answer; that arrives through the main loop, which is why
    // done is waited for.
    sedStep.Stop();
    ASSERT_TRUE(RunUntil([&] { return sed.done; }));
    // The message is read only if the check fails, and then error is not null.
    ASSERT_EQ(sed.error, nullptr) << sed.error->message;
    // The result travels as a 16-bit number, so the constant is narrowed in the same way before
    // comparing.
    EXPECT_EQ(Client::Printed(sed.reply), "int16 " + std::to_string(int16_t(kNsviewStopped)));
    EXPECT_FALSE(sedStep.IsRunning());
    EXPECT_EQ(stepShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(FileBytes(File("out.txt")), "kept");
    EXPECT_EQ(client.Method(toolPath, "Tool", "trmGetErrMsg", nullptr),
              "'sed の実行はユーザーによって中止されました。'");

    // The next step runs as ever.
    EXPECT_EQ(client.Method(toolPath, "Tool", "trmSed",
                            g_variant_new("(sss)", File("in.txt").c_str(), File("out.txt").c_str(),
                                          "s/a/b/")),
              "int16 0");
    EXPECT_EQ(FileBytes(File("out.txt")), "b\n");
}

// A step still running when the program ends is killed with it, and its
// caller is told so instead of waiting until its time-out.
TEST_F(Bus, AStepRunningWhenTheProgramEndsAnswersItsCaller) {
    // A step of the test's own takes the place of the fixture's, so that it can be destroyed in
    // the middle of a run.
    auto step = std::make_unique<CquorinSedStep>(PostToMainContext, nullptr);
    host->sedStep = step.get();
    Client client;
    const std::string app = client.CreateObject("StdTolvane.App.18");
    const std::string tool = client.Get(app, "App", "trpTool");
    const std::string toolPath = tool.substr(12, tool.size() - 13);
    Write("in.txt", "a\n");
    Client::Wait sed;
    client.Start(
        toolPath, AutomationInterfaceName("Tool"), "trmSed",
        g_variant_new("(sss)", File("in.txt").c_str(), File("out.txt").c_str(), ":loop\nb loop\n"),
        &sed);
    ASSERT_TRUE(RunUntil([&] { return step->IsRunning(); }));
    step.reset();
    // The host would otherwise keep a pointer to the destroyed step while the main loop runs on
    // below.
    host->sedStep = nullptr;
    ASSERT_TRUE(RunUntil([&] { return sed.done; }));
    // Here the caller gets an error and no result, unlike a step stopped by the user, which is
    // answered with a number.
    ASSERT_NE(sed.error, nullptr);
    // Started without Call, so the test reads and frees the error itself.
    gchar* name = g_dbus_error_get_remote_error(sed.error);
    EXPECT_EQ(AutomationErrorCode(name), kAutoErrObjectGone);
    g_free(name);
    g_error_free(sed.error);
    EXPECT_FALSE(plat::FileExists(File("out.txt")));
}

}  // namespace

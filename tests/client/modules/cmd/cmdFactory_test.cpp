/*
 * Checks how the command factories turn an id and an argument record into a call on a command that
 * lives only for that call. A recording factory hands its own log to each command it makes, so one
 * list shows the creation, the call and the deletion in order. The real factories are then run
 * without services to pin down the state they answer, and the translation factory is checked for
 * the frame its commands work on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/modules/cmd/attr/cmdAttr.h"
#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/cmd/find/cmdFind.h"
#include "client/modules/cmd/tdic/cmdTdic.h"
#include "client/modules/cmd/tool/cmdTool.h"
#include "client/modules/cmd/trm/cmdTrm.h"
#include "client/modules/cmd/trs/cmdTrs.h"
#include "client/seams/quorinCommandIds.h"
#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinFrames.h"

namespace {

// A command that records its life and its calls in the factory's log.
class RecordingCommand : public CcmdFamilyBase<DcmdEditArgs> {
  public:
    // The log belongs to the factory and is held by reference, because the last entry is written
    // by the destructor, when the command itself can no longer be asked. The factory therefore has
    // to outlive its commands.
    RecordingCommand(const DcmdContext& context, std::vector<std::string>& log, int busy)
        : CcmdFamilyBase(context), log_(log), busy_(busy) {
        log_.push_back("made");
    }
    ~RecordingCommand() override { log_.push_back("deleted"); }
    // Logs one argument beside the id, which shows whether the caller's record arrived or a
    // default one with third at 0.
    int Execute(int commandId, const DcmdEditArgs& args) override {
        log_.push_back("Execute(" + std::to_string(commandId) + "," + std::to_string(args.third) +
                       ")");
        return kCmdDone;
    }
    int IsBusy(int commandId) override {
        log_.push_back("IsBusy(" + std::to_string(commandId) + ")");
        return busy_;
    }

  private:
    std::vector<std::string>& log_;
    int busy_;
};

class RecordingFactory : public CcmdFactory {
  public:
    RecordingFactory() : CcmdFactory(DcmdContext{}) {}
    // Returning null plays a family that cannot make its command; the factory's Execute and
    // GetState have to cope with that.
    std::unique_ptr<CcmdBase> Create() override {
        if (failCreate) {
            return nullptr;
        }
        return std::make_unique<RecordingCommand>(m_context, log, busy);
    }

    bool failCreate = false;
    int busy = 0;
    std::vector<std::string> log;
};

// Three calls give three full lives in the log, each command deleted before the next is made.
// GetState passes on what IsBusy returned, 0 first and then 1.
TEST(CmdFactory, EachCallMakesRunsAndDeletesOneCommand) {
    RecordingFactory factory;
    factory.Execute(36021, DcmdEditArgs{.third = 7});
    EXPECT_EQ(factory.GetState(36022), 0);
    factory.busy = 1;
    EXPECT_EQ(factory.GetState(36023), 1);
    EXPECT_EQ(factory.log, (std::vector<std::string>{"made", "Execute(36021,7)", "deleted", "made",
                                                     "IsBusy(36022)", "deleted", "made",
                                                     "IsBusy(36023)", "deleted"}));
}

// A caller without arguments gives the family its record as made; another
// family's record (a wrong route table) reaches no command.
TEST(CmdFactory, ACommandGetsItsFamilysArgumentsOrNone) {
    RecordingFactory factory;
    factory.Execute(36021);
    // The record is of another family, so the command is made and deleted with no Execute between
    // the two.
    factory.Execute(36022, DcmdTrsArgs{.direction = 1});
    factory.Execute(36023, DcmdTdicArgs{.word = "word"});
    EXPECT_EQ(factory.log, (std::vector<std::string>{"made", "Execute(36021,0)", "deleted", "made",
                                                     "deleted", "made", "deleted"}));

    CcmdFind find(DcmdContext{});
    // Real families behave the same way: a foreign record gives kCmdNotHandled, while empty
    // arguments let the command run on its default record and end with some other result.
    EXPECT_EQ(find.Run(kCmdFindNext, DcmdEditArgs{}), kCmdNotHandled);
    EXPECT_NE(find.Run(kCmdFindNext, {}), kCmdNotHandled);
    CcmdFile file(DcmdContext{});
    EXPECT_EQ(file.Run(kCmdSaveProcess, DcmdTdicArgs{}), kCmdNotHandled);
    EXPECT_NE(file.Run(kCmdSaveProcess, {}), kCmdNotHandled);
}

// The recording command would answer 0 here, since busy is 0, so the 1 can only come from the
// factory itself.
TEST(CmdFactory, WithoutACommandNothingRunsAndTheStateIsTheBaseAnswer) {
    RecordingFactory factory;
    factory.failCreate = true;
    factory.Execute(36021, DcmdEditArgs{});
    EXPECT_EQ(factory.GetState(36021), 1);
    EXPECT_TRUE(factory.log.empty());
}

TEST(CmdFactory, OnlyTheTranslationFactoryAnswersOtherThanOne) {
    const DcmdContext none;
    CcmdFileFactory file(none);
    CcmdEditFactory edit(none);
    CcmdFindFactory find(none);
    CcmdAttrFactory attr(none);
    CcmdTrmFactory trm(none);
    CcmdTdicFactory tdic(none);
    CcmdToolFactory tool(none);
    for (CcmdFactory* factory :
         std::vector<CcmdFactory*>{&file, &edit, &find, &attr, &trm, &tdic, &tool}) {
        // The ids are mixed on purpose, with 0 among them: without services the answer does not
        // depend on the id or on whether the family knows it.
        for (int id : {0, 36021, 57643, 36034}) {
            EXPECT_EQ(factory->GetState(id), 1) << id;
        }
    }
    // No run state can exist yet, so no frame is translating.
    CcmdTrsFactory trs(none, nullptr);
    EXPECT_EQ(trs.GetState(0), 0);
}

// A command made through an editor's translation factory keeps the editor's
// frame; one made without an editor follows whichever frame is active. Both
// get the factory's services.
TEST(CmdFactory, TranslationCommandsStayWithTheEditorsFrame) {
    testsupport::FakeChildFrame own;
    testsupport::FakeChildFrame other;
    testsupport::FakeEdit edit;
    edit.frame = &own;
    testsupport::FakeQuorinAppServices app;
    // Both commands start on the same frame, so they can be told apart only once another frame
    // becomes active.
    app.activeChildFrame = &own;
    DcmdServices services;
    services.app = &app;

    CcmdTrsFactory paneFactory(DcmdContext{&services}, &edit);
    CcmdTrsFactory plainFactory(DcmdContext{&services}, nullptr);
    std::unique_ptr<CcmdBase> pinned = paneFactory.Create();
    std::unique_ptr<CcmdBase> following = plainFactory.Create();
    EXPECT_EQ(&pinned->Services(), &services);
    EXPECT_EQ(&following->Services(), &services);
    EXPECT_EQ(pinned->GetFrame(), &own);
    EXPECT_EQ(following->GetFrame(), &own);

    app.activeChildFrame = &other;
    EXPECT_EQ(pinned->GetFrame(), &own);
    EXPECT_EQ(following->GetFrame(), &other);

    // An editor that has lost its frame gives a command on the active frame.
    edit.frame = nullptr;
    // The temporary command lives until the end of the whole expression, so asking it for its
    // frame here is valid.
    EXPECT_EQ(paneFactory.Create()->GetFrame(), &other);
}

}  // namespace

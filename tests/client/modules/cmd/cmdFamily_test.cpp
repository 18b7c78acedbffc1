#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "client/modules/cmd/attr/cmdAttr.h"
#include "client/modules/cmd/cmdFamily.h"
#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/cmd/find/cmdFind.h"
#include "client/modules/cmd/tdic/cmdTdic.h"
#include "client/modules/cmd/tool/cmdTool.h"
#include "client/modules/cmd/trm/cmdTrm.h"
#include "client/modules/cmd/trs/cmdTrs.h"

namespace {

// No id belongs to two families: a range that overlaps an earlier one would
// lose its ids to that range's family.
TEST(CmdFamily, NoIdBelongsToTwoFamilies) {
    for (const DquorinCommandRange<EcmdFamily>& range : cmdfamily::kRanges) {
        for (int id = range.first; id <= range.last; ++id) {
            EXPECT_EQ(CmdFamilyOf(id), range.value)
                << "id " << id << " of " << CmdFamilyClassName(range.value)
                << " stands in an earlier range too";
        }
    }
    EXPECT_EQ(CmdFamilyOf(0), EcmdFamily::kNone);
}

// One factory of each family, made without services.
struct FamilyFactories {
    const DcmdContext none;
    CcmdFileFactory file{none};
    CcmdEditFactory edit{none};
    CcmdFindFactory find{none};
    CcmdTrsFactory trs{none, nullptr};
    CcmdAttrFactory attr{none};
    CcmdTrmFactory trm{none};
    CcmdTdicFactory tdic{none};
    CcmdToolFactory tool{none};
    const std::pair<EcmdFamily, CcmdFactory*> all[8] = {
        {EcmdFamily::kFile, &file}, {EcmdFamily::kEdit, &edit}, {EcmdFamily::kFind, &find},
        {EcmdFamily::kTrs, &trs},   {EcmdFamily::kAttr, &attr}, {EcmdFamily::kTrm, &trm},
        {EcmdFamily::kTdic, &tdic}, {EcmdFamily::kTool, &tool},
    };
};

// Each family's factory makes its own command class, and that command
// answers "not handled" to foreign ids, and to its own ids while the family
// is not built yet.
template <class Command>
void ExpectFactoryMakes(CcmdFactory& factory, int ownId, EcmdFamily family,
                        std::string_view className, bool built = false) {
    SCOPED_TRACE(className);
    std::unique_ptr<CcmdBase> command = factory.Create();
    ASSERT_NE(command, nullptr);
    const CcmdBase& made = *command;
    EXPECT_EQ(typeid(made), typeid(Command));
    EXPECT_EQ(CmdFamilyClassName(family), className);
    EXPECT_EQ(CmdFamilyOf(ownId), family);
    EXPECT_EQ(command->Run(ownId, {}) == kCmdNotHandled, !built);
    EXPECT_EQ(command->Run(36070, {}), kCmdNotHandled);
}

TEST(CmdFamily, EachFactoryMakesTheCommandOfItsFamily) {
    FamilyFactories f;
    ExpectFactoryMakes<CcmdFile>(f.file, 57601, EcmdFamily::kFile, "CcmdFile", true);
    ExpectFactoryMakes<CcmdEdit>(f.edit, 36166, EcmdFamily::kEdit, "CcmdEdit", true);
    ExpectFactoryMakes<CcmdFind>(f.find, 36211, EcmdFamily::kFind, "CcmdFind", true);
    ExpectFactoryMakes<CcmdTrs>(f.trs, 36139, EcmdFamily::kTrs, "CcmdTrs", true);
    ExpectFactoryMakes<CcmdAttr>(f.attr, 36061, EcmdFamily::kAttr, "CcmdAttr", true);
    ExpectFactoryMakes<CcmdTrm>(f.trm, 36033, EcmdFamily::kTrm, "CcmdTrm", true);
    ExpectFactoryMakes<CcmdTdic>(f.tdic, 36034, EcmdFamily::kTdic, "CcmdTdic", true);
    ExpectFactoryMakes<CcmdTool>(f.tool, 36037, EcmdFamily::kTool, "CcmdTool", true);
}

// Every id of a family's ranges is a case of that family's command and of no
// other's: a range given to the wrong family, or an id whose family's Run has
// no case for it, would leave its menu item enabled and doing nothing. The
// commands run without services, so each one stops before it does anything.
TEST(CmdFamily, EveryIdOfAFamilyIsACaseOfItsCommandAndOfNoOther) {
    FamilyFactories f;
    for (const DquorinCommandRange<EcmdFamily>& range : cmdfamily::kRanges) {
        for (int id = range.first; id <= range.last; ++id) {
            for (const auto& [family, factory] : f.all) {
                const bool handled = factory->Create()->Run(id, {}) != kCmdNotHandled;
                EXPECT_EQ(handled, family == range.value)
                    << "id " << id << " of " << CmdFamilyClassName(range.value) << " run by "
                    << CmdFamilyClassName(family);
            }
        }
    }
}

}  // namespace

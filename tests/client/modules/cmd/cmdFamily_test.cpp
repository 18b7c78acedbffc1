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

struct Route {
    int id;
    EcmdFamily family;
};

// Every range's ends and the gaps between neighbouring families.
constexpr Route kRoutes[] = {
    {57600, EcmdFamily::kFile}, {57601, EcmdFamily::kFile}, {57602, EcmdFamily::kNone},
    {57604, EcmdFamily::kFile}, {57605, EcmdFamily::kFile}, {57606, EcmdFamily::kNone},
    {36000, EcmdFamily::kFile}, {36001, EcmdFamily::kFile}, {36100, EcmdFamily::kFile},
    {36101, EcmdFamily::kFile}, {36163, EcmdFamily::kFile}, {36165, EcmdFamily::kFile},
    {36203, EcmdFamily::kFile}, {38029, EcmdFamily::kNone}, {38030, EcmdFamily::kFile},

    {57643, EcmdFamily::kEdit}, {57634, EcmdFamily::kEdit}, {57635, EcmdFamily::kEdit},
    {57636, EcmdFamily::kNone}, {57637, EcmdFamily::kEdit}, {57642, EcmdFamily::kEdit},
    {36002, EcmdFamily::kEdit}, {36003, EcmdFamily::kEdit}, {36157, EcmdFamily::kEdit},
    {37000, EcmdFamily::kEdit}, {37001, EcmdFamily::kNone}, {37100, EcmdFamily::kEdit},
    {36125, EcmdFamily::kEdit}, {36116, EcmdFamily::kEdit}, {36225, EcmdFamily::kEdit},
    {36226, EcmdFamily::kEdit}, {36227, EcmdFamily::kNone}, {36228, EcmdFamily::kEdit},
    {36181, EcmdFamily::kEdit}, {36184, EcmdFamily::kEdit}, {36185, EcmdFamily::kNone},
    {36229, EcmdFamily::kEdit}, {36236, EcmdFamily::kEdit}, {36237, EcmdFamily::kNone},
    {36241, EcmdFamily::kEdit}, {36250, EcmdFamily::kEdit}, {36280, EcmdFamily::kEdit},
    {36281, EcmdFamily::kNone},

    {36004, EcmdFamily::kFind}, {36007, EcmdFamily::kFind}, {36008, EcmdFamily::kNone},
    {36052, EcmdFamily::kFind}, {36129, EcmdFamily::kFind}, {36155, EcmdFamily::kFind},
    {36211, EcmdFamily::kFind},

    {36020, EcmdFamily::kNone}, {36021, EcmdFamily::kTrs},  {36022, EcmdFamily::kTrs},
    {36023, EcmdFamily::kNone}, {36032, EcmdFamily::kNone}, {36033, EcmdFamily::kTrm},
    {36042, EcmdFamily::kNone}, {36055, EcmdFamily::kTrs},  {36059, EcmdFamily::kTrs},
    {36060, EcmdFamily::kNone}, {36109, EcmdFamily::kTrs},  {36113, EcmdFamily::kTrs},
    {36114, EcmdFamily::kNone}, {36139, EcmdFamily::kTrs},  {36140, EcmdFamily::kTrs},
    {36154, EcmdFamily::kTrs},  {36167, EcmdFamily::kTrs},  {36170, EcmdFamily::kTrs},
    {36171, EcmdFamily::kTrs},  {36172, EcmdFamily::kTrm},  {36179, EcmdFamily::kTrs},
    {36180, EcmdFamily::kTrs},  {36189, EcmdFamily::kTrs},  {36190, EcmdFamily::kTrs},
    {37253, EcmdFamily::kTrs},  {37254, EcmdFamily::kTrs},

    {36061, EcmdFamily::kAttr}, {36069, EcmdFamily::kAttr}, {36070, EcmdFamily::kNone},
    {36071, EcmdFamily::kAttr}, {36080, EcmdFamily::kAttr}, {36081, EcmdFamily::kNone},
    {36199, EcmdFamily::kAttr},

    {36090, EcmdFamily::kTrm},  {36130, EcmdFamily::kTrm},

    {36034, EcmdFamily::kTdic}, {36035, EcmdFamily::kTdic}, {36036, EcmdFamily::kNone},
    {36091, EcmdFamily::kTdic}, {36093, EcmdFamily::kTdic}, {36094, EcmdFamily::kNone},
    {36159, EcmdFamily::kTdic}, {36168, EcmdFamily::kTdic},

    {36037, EcmdFamily::kTool}, {36095, EcmdFamily::kTool}, {36098, EcmdFamily::kTool},
    {36099, EcmdFamily::kNone}, {36102, EcmdFamily::kTool}, {36103, EcmdFamily::kTool},
    {0, EcmdFamily::kNone},     {-1, EcmdFamily::kNone},
};

TEST(CmdFamily, IdsRouteToTheirFamilies) {
    for (const Route& route : kRoutes) {
        EXPECT_EQ(CmdFamilyOf(route.id), route.family) << "id " << route.id;
    }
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

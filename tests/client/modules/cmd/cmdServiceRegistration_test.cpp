#include "client/modules/cmd/cmdServiceRegistration.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/recordingWebWindows.h"

namespace {

TEST(CmdServiceRegistration, FillsTheMemberForItsLifetimeOnly) {
    DcmdServices services;
    testsupport::RecordingWebWindows web;
    {
        const CcmdServiceRegistration registration(services, &DcmdServices::web, &web);
        EXPECT_EQ(services.web, &web);
    }
    EXPECT_EQ(services.web, nullptr);
}

// Moved into a list that grows, a registration ends once, when the list
// lets it go; the moved-from one ends nothing.
TEST(CmdServiceRegistration, EndsOnceWhereverItWasMoved) {
    DcmdServices services;
    testsupport::RecordingWebWindows web;
    std::vector<CcmdServiceRegistration> registrations;
    registrations.emplace_back(services, &DcmdServices::web, &web);
    CcmdServiceRegistration moved(std::move(registrations.front()));
    registrations.clear();
    EXPECT_EQ(services.web, &web);
    moved.End();
    EXPECT_EQ(services.web, nullptr);
    // A seam registered again after an early end is not emptied by the old
    // registration.
    services.web = &web;
    moved = CcmdServiceRegistration{};
    EXPECT_EQ(services.web, &web);
}

}  // namespace

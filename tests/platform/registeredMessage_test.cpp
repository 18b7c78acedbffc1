/*
 * Checks the table that gives each message name a numeric id and finds the name again from the id.
 * The tests run in one process and share that table, so each registers names of its own.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/registeredMessage.h"

namespace {

TEST(RegisteredMessage, OneIdPerNameWithoutCase) {
    unsigned id = plat::RegisterMessage("TEST_MSG_ONE_ID_PER_NAME");
    EXPECT_GE(id, plat::kFirstRegisteredMessage);
    EXPECT_LE(id, plat::kLastRegisteredMessage);
    EXPECT_EQ(plat::RegisterMessage("test_msg_one_id_per_name"), id);
    EXPECT_NE(plat::RegisterMessage("TEST_MSG_ONE_ID_PER_NAME_2"), id);
    // The spelling registered first is kept, although the lower-case one was registered after it.
    EXPECT_EQ(plat::RegisteredMessageName(id), "TEST_MSG_ONE_ID_PER_NAME");
}

TEST(RegisteredMessage, EmptyNamesAndUnknownIdsHaveNothing) {
    EXPECT_EQ(plat::RegisterMessage(""), 0u);
    EXPECT_EQ(plat::RegisteredMessageName(0), "");
    EXPECT_EQ(plat::RegisteredMessageName(0x0111), "");
    // Holds only while registrations have not reached the end of the id range.
    EXPECT_EQ(plat::RegisteredMessageName(plat::kLastRegisteredMessage), "");
}

// Threads that register the same names at once all get the same ids.
TEST(RegisteredMessage, ConcurrentRegistrationAgrees) {
    // Sized before the threads start, so the references they hold stay valid, and each thread
    // fills its own list without a lock.
    std::vector<std::vector<unsigned>> seen(4);
    std::vector<std::thread> threads;
    for (auto& ids : seen) {
        threads.emplace_back([&ids] {
            for (int i = 0; i < 50; ++i) {
                ids.push_back(plat::RegisterMessage("TEST_MSG_RACE_" + std::to_string(i)));
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (const auto& ids : seen) {
        EXPECT_EQ(ids, seen[0]);
    }
    EXPECT_EQ(std::set<unsigned>(seen[0].begin(), seen[0].end()).size(), 50u);
}

}  // namespace

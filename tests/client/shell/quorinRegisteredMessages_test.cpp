/*
 * Checks the table of registered messages: its order, its names, the lookups between message and
 * identifier, and its flags. Lookups by message, by identifier and by name must agree, since
 * modules and other programs meet on the same names.
 */
#include <gtest/gtest.h>

#include <set>

#include "client/wx/messages/quorinRegisteredMessages.h"

namespace {

TEST(QuorinRegisteredMessages, TableFollowsTheEnumAndIdsAreUnique) {
    std::set<unsigned> ids;
    for (std::size_t i = 0; i < kQuorinMessages.size(); ++i) {
        const DquorinMessageInfo& info = kQuorinMessages[i];
        // The position in the table must equal the enum value, so a message added to one must go
        // to the same place in the other.
        EXPECT_EQ(static_cast<std::size_t>(info.message), i) << info.name;
        unsigned id = QuorinMessageId(info.message);
        EXPECT_NE(id, 0u) << info.name;
        EXPECT_EQ(plat::RegisteredMessageName(id), info.name);
        EXPECT_EQ(QuorinMessageOfId(id), info.message);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), kQuorinMessages.size());
    // An identifier that belongs to no table entry gives no message.
    EXPECT_EQ(QuorinMessageOfId(0x0111), std::nullopt);
}

TEST(QuorinRegisteredMessages, NamesAreTheSharedOnesExactly) {
    // Other programs register these names, so they must not drift, the
    // misspelt "NOTYFY" included.
    EXPECT_EQ(QuorinMessageInfo(EquorinMessage::kReceiveDataNotify).name,
              "TOLVANE_MSG_RECEIVE_DATA_NOTIFY");
    EXPECT_EQ(QuorinMessageInfo(EquorinMessage::kCloseAllUserTmdb).name,
              "VN_BROADCAST_CLOSE_ALL_USER_TMDB");
    EXPECT_EQ(QuorinMessageInfo(EquorinMessage::kYougoChangeLiveUpdateModeNotify).name,
              "WM_YOUGO_CHANGE_LIVE_UPDATE_MODE_NOTYFY");
    // A module that registers a name itself meets the program's identifier.
    EXPECT_EQ(plat::RegisterMessage("wm_tmem_search_notify"),
              QuorinMessageId(EquorinMessage::kTmemSearchNotify));
}

// A pointer means nothing in another process, so a message may be shared or carry a pointer, but
// not both.
TEST(QuorinRegisteredMessages, NoMessageOtherProgramsSendCarriesAPointer) {
    for (const DquorinMessageInfo& info : kQuorinMessages) {
        EXPECT_FALSE(info.sharedWithOtherPrograms && info.carriesPointer) << info.name;
    }
    // These two show that each flag is really set somewhere; with all flags false the loop would
    // pass without testing anything.
    EXPECT_TRUE(QuorinMessageInfo(EquorinMessage::kTmemSearchNotify).carriesPointer);
    EXPECT_TRUE(QuorinMessageInfo(EquorinMessage::kCloseAllUserDict).sharedWithOtherPrograms);
}

}  // namespace

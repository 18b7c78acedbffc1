/*
 * Tests a settings store that keeps typed values in a file under backslash-separated keys. The
 * fixture reaches the user's and the machine's stores through ForRoot, and some tests build a
 * second SettingsStore on the same path to act as another writer or to fill the read-only machine
 * store. Most tests write through one store, read back with GetValue or KeyExists, and check the
 * returned StoreStatus as well as the value. An absent key, a refused write and an unreadable file
 * each have a status of their own.
 */
#include "platform/settingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/codePage.h"
#include "support/settingsHome.h"

namespace {

using plat::SettingsRoot;
using plat::SettingsStore;
using plat::SettingsValue;
using plat::SettingsValueType;
using plat::StoreStatus;

// The member a type does not use stays 0 or empty in these three helpers, so tests can compare
// number and bytes whatever the type.
SettingsValue Int(int32_t n) {
    return {SettingsValueType::kInt32, n, {}};
}
SettingsValue Text(std::string s) {
    return {SettingsValueType::kString, 0, std::move(s)};
}
SettingsValue Binary(std::string s) {
    return {SettingsValueType::kBinary, 0, std::move(s)};
}

// GoogleTest builds a new fixture for each test, so home_ is set up before the body first asks for
// a store. User() and Machine() dereference ForRoot's result unchecked, which only works for roots
// that have a store.
class SettingsStoreTest : public testing::Test {
  protected:
    SettingsStore& User() { return *SettingsStore::ForRoot(SettingsRoot::kCurrentUser); }
    SettingsStore& Machine() { return *SettingsStore::ForRoot(SettingsRoot::kLocalMachine); }

    testsupport::SettingsHome home_;
};

TEST_F(SettingsStoreTest, StoresFollowTheEnvironmentAndTheProgramFolder) {
    EXPECT_EQ(SettingsStore::UserStorePath(), home_.UserStore());
    EXPECT_EQ(SettingsStore::MachineStorePath(), home_.MachineStore());
    EXPECT_FALSE(User().IsReadOnly());
    EXPECT_TRUE(Machine().IsReadOnly());
    // The other roots have no store and give null, so a caller with a root from elsewhere has to
    // check the pointer.
    for (SettingsRoot root : {SettingsRoot::kNone, SettingsRoot::kClassesRoot, SettingsRoot::kUsers,
                              SettingsRoot::kCurrentConfig}) {
        EXPECT_EQ(SettingsStore::ForRoot(root), nullptr);
    }
    // Reading creates nothing; the first write creates the folder and file.
    SettingsValue value;
    EXPECT_EQ(User().GetValue("A", "v", &value), StoreStatus::kAbsent);
    EXPECT_FALSE(std::filesystem::exists(home_.UserStore()));
    EXPECT_EQ(User().SetValue("A", "v", Int(1)), StoreStatus::kOk);
    EXPECT_TRUE(std::filesystem::exists(home_.UserStore()));
}

TEST_F(SettingsStoreTest, ValuesKeepTheirType) {
    // The explicit length is needed: the literal begins with a zero byte, and without the 4 the
    // string would be empty.
    const std::string bytes("\x00\x01\xFF\x00", 4);
    // The smallest 32-bit number, written as a subtraction because 2147483648 does not fit an int.
    ASSERT_EQ(User().SetValue("K", "int", Int(-2147483647 - 1)), StoreStatus::kOk);
    ASSERT_EQ(User().SetValue("K", "text", Text(plat::Sjis("日本語"))), StoreStatus::kOk);
    ASSERT_EQ(User().SetValue("K", "empty", Text("")), StoreStatus::kOk);
    // Text ends at its first zero byte: five bytes go in and "ab" comes back. Binary data keeps
    // its zeros, as the "bin" value shows.
    ASSERT_EQ(User().SetValue("K", "cut", Text(std::string("ab\0cd", 5))), StoreStatus::kOk);
    ASSERT_EQ(User().SetValue("K", "bin", Binary(bytes)), StoreStatus::kOk);
    // The empty name is a valid value name, stored beside the named ones.
    ASSERT_EQ(User().SetValue("K", "", Text("unnamed")), StoreStatus::kOk);
    struct Case {
        const char* name;
        SettingsValueType type;
        int32_t number;
        std::string bytes;
    };
    const Case cases[] = {
        {"int", SettingsValueType::kInt32, -2147483647 - 1, ""},
        {"text", SettingsValueType::kString, 0, plat::Sjis("日本語")},
        {"empty", SettingsValueType::kString, 0, ""},
        {"cut", SettingsValueType::kString, 0, "ab"},
        {"bin", SettingsValueType::kBinary, 0, bytes},
        {"", SettingsValueType::kString, 0, "unnamed"},
    };
    for (const Case& c : cases) {
        // A new value for each case, so nothing left from the case before can satisfy a
        // comparison.
        SettingsValue value;
        ASSERT_EQ(User().GetValue("K", c.name, &value), StoreStatus::kOk) << c.name;
        EXPECT_EQ(value.type, c.type) << c.name;
        EXPECT_EQ(value.number, c.number) << c.name;
        EXPECT_EQ(value.bytes, c.bytes) << c.name;
    }
    // A new value of another type replaces the old one.
    ASSERT_EQ(User().SetValue("K", "INT", Text("now text")), StoreStatus::kOk);
    // "INT" and "int" name one value, so the number is gone and reading by the first spelling
    // gives the text.
    SettingsValue value;
    ASSERT_EQ(User().GetValue("K", "int", &value), StoreStatus::kOk);
    EXPECT_EQ(value.type, SettingsValueType::kString);
}

// ア (83 41) and ヂ (83 61) differ only as "A" and "a" do in their trail
// bytes; 表 (95 5C) ends with the byte of "\\".
TEST_F(SettingsStoreTest, NamesMatchWithoutCaseOverAsciiLettersOnly) {
    const std::string a = plat::Sjis("ア");
    const std::string hyo = plat::Sjis("表");
    ASSERT_EQ(User().SetValue("Software\\Maker\\" + a + "Key", "Value", Int(7)), StoreStatus::kOk);
    // The bytes between X and Y are 5C 95 5C 5C: the first and last separate keys, while the
    // middle one belongs to 表.
    ASSERT_EQ(User().SetValue("X\\" + hyo + "\\Y", "v", Int(1)), StoreStatus::kOk);
    SettingsValue value;
    // Leading, doubled and trailing backslashes are ignored, so this path names the same key as
    // the one written above.
    EXPECT_EQ(User().GetValue("\\SOFTWARE\\\\maker\\" + a + "KEY\\", "VALUE", &value),
              StoreStatus::kOk);
    EXPECT_EQ(value.number, 7);
    // Lowering every byte would turn 83 41 into 83 61 and find アKey here by mistake.
    EXPECT_EQ(User().GetValue("Software\\Maker\\" + plat::Sjis("ヂ") + "Key", "Value", &value),
              StoreStatus::kAbsent);
    EXPECT_EQ(User().KeyExists("x\\" + hyo), StoreStatus::kOk);
    // A split at the trail byte of 表 would have left a key named by the lone byte 95.
    EXPECT_EQ(User().KeyExists("x\\\x95"), StoreStatus::kAbsent);
    EXPECT_EQ(User().KeyExists("Software"), StoreStatus::kOk);  // keys on the way were created
}

TEST_F(SettingsStoreTest, DeletingAKeyDeletesItsSubtreeOnly) {
    // A\BC and A\B0 are siblings of A\B that merely begin with the same text. A delete by plain
    // prefix would take them too; the match has to end at a separator.
    for (const char* key : {"A\\B", "A\\B\\C\\D", "A\\BC", "A\\B0"}) {
        ASSERT_EQ(User().SetValue(key, "v", Int(1)), StoreStatus::kOk) << key;
    }
    EXPECT_EQ(User().DeleteKey("a\\b"), StoreStatus::kOk);
    SettingsValue value;
    EXPECT_EQ(User().KeyExists("A\\B"), StoreStatus::kAbsent);
    // This key was never written by name, only created on the way to A\B\C\D, and it goes with the
    // subtree as well.
    EXPECT_EQ(User().KeyExists("A\\B\\C"), StoreStatus::kAbsent);
    EXPECT_EQ(User().GetValue("A\\B\\C\\D", "v", &value), StoreStatus::kAbsent);
    EXPECT_EQ(User().GetValue("A\\BC", "v", &value), StoreStatus::kOk);
    EXPECT_EQ(User().GetValue("A\\B0", "v", &value), StoreStatus::kOk);
    EXPECT_EQ(User().DeleteKey("A\\B"), StoreStatus::kAbsent);
    // A path of separators alone names no key below the root, and the root itself cannot be
    // deleted.
    EXPECT_EQ(User().DeleteKey("\\"), StoreStatus::kBadKey);
    EXPECT_EQ(User().DeleteValue("A\\BC", "V"), StoreStatus::kOk);
    EXPECT_EQ(User().DeleteValue("A\\BC", "v"), StoreStatus::kAbsent);
    EXPECT_EQ(User().KeyExists("A\\BC"), StoreStatus::kOk);  // the key stays without values
}

TEST_F(SettingsStoreTest, MachineStoreIsReadOnly) {
    {
        // The second argument false makes this store writable although the path is the machine's.
        // The scope ends it before Machine() reads the file.
        SettingsStore builder(home_.MachineStore(), false);
        ASSERT_EQ(builder.SetValue("Software\\Dict", "Path", Text("/usr/share/dict")),
                  StoreStatus::kOk);
    }
    SettingsValue value;
    ASSERT_EQ(Machine().GetValue("software\\dict", "path", &value), StoreStatus::kOk);
    EXPECT_EQ(value.bytes, "/usr/share/dict");
    EXPECT_EQ(Machine().SetValue("Software\\Dict", "Path", Text("x")), StoreStatus::kReadOnly);
    EXPECT_EQ(Machine().DeleteKey("Software"), StoreStatus::kReadOnly);
    // Read again to show that the refused write and delete changed nothing.
    ASSERT_EQ(Machine().GetValue("software\\dict", "path", &value), StoreStatus::kOk);
    EXPECT_EQ(value.bytes, "/usr/share/dict");
}

// Several values of one key are written together, creating the key and
// replacing what they held; the machine store refuses them all.
TEST_F(SettingsStoreTest, SeveralValuesOfAKeyAreWrittenTogether) {
    ASSERT_EQ(User().SetValue("Recent\\List", "File1", Text("old")), StoreStatus::kOk);
    // One call mixes a replaced value, a new empty text and a number.
    const std::vector<std::pair<std::string, SettingsValue>> values = {
        {"File1", Text("a.txt")}, {"File2", Text("")}, {"Count", Int(2)}};
    ASSERT_EQ(User().SetValues("Recent\\List", values), StoreStatus::kOk);
    for (const auto& [name, expected] : values) {
        SCOPED_TRACE(name);
        SettingsValue value;
        ASSERT_EQ(User().GetValue("Recent\\List", name, &value), StoreStatus::kOk);
        EXPECT_EQ(value.type, expected.type);
        EXPECT_EQ(value.number, expected.number);
        EXPECT_EQ(value.bytes, expected.bytes);
    }
    EXPECT_EQ(Machine().SetValues("Recent", values), StoreStatus::kReadOnly);
    // The refused call leaves no key behind either.
    EXPECT_EQ(Machine().KeyExists("Recent"), StoreStatus::kAbsent);
}

TEST_F(SettingsStoreTest, SubKeysAreListedOneLevelDownInNameOrder) {
    // "\x95\x5C" is a double-byte character whose trail byte is "\\".
    const std::string kanji = plat::Sjis("表");
    ASSERT_EQ(kanji, "\x95\x5C");
    for (const std::string& key :
         {std::string("Opt\\DicEJ\\Beta\\Deeper"), std::string("Opt\\DicEJ\\alpha"),
          "Opt\\DicEJ\\" + kanji, std::string("Opt\\DicEJX\\Other"),
          std::string("Opt\\DicJE\\Gamma")}) {
        ASSERT_EQ(User().CreateKey(key), StoreStatus::kOk) << key;
    }
    // The old entry shows that the list is replaced rather than appended to.
    std::vector<std::string> names{"stale"};
    ASSERT_EQ(User().ListSubKeys("opt\\dicej", &names), StoreStatus::kOk);
    // The order ignores case: by bytes "Beta" (42) would come before "alpha" (61). Names keep the
    // spelling they were created with, Deeper is a level too low, and DicEJX is another key
    // despite its prefix.
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Beta", kanji}));
    // The empty path lists the top level.
    ASSERT_EQ(User().ListSubKeys("", &names), StoreStatus::kOk);
    EXPECT_EQ(names, (std::vector<std::string>{"Opt"}));
    // A key without subkeys gives kOk and an empty list, which tells it apart from a missing key.
    EXPECT_EQ(User().ListSubKeys("Opt\\DicEJ\\alpha", &names), StoreStatus::kOk);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(User().ListSubKeys("Opt\\None", &names), StoreStatus::kAbsent);
    EXPECT_TRUE(names.empty());
}

TEST_F(SettingsStoreTest, AnUnreadableStoreIsReportedAndKept) {
    // Nothing has been written through a store yet, so the folder is made here first.
    std::filesystem::create_directories(std::filesystem::path(home_.UserStore()).parent_path());
    const std::string garbage(4096, 'x');
    home_.Dir().Write("config/tolvane/UserSettings.db", garbage);
    SettingsValue value;
    EXPECT_EQ(User().GetValue("A", "v", &value), StoreStatus::kUnreadable);
    EXPECT_NE(User().LastError().find("UserSettings.db"), std::string::npos) << User().LastError();
    // A write must fail too instead of starting a new file over the old one, so the contents
    // survive byte for byte.
    EXPECT_EQ(User().SetValue("A", "v", Int(1)), StoreStatus::kUnreadable);
    EXPECT_EQ(home_.Dir().Read("config/tolvane/UserSettings.db"), garbage);
}

TEST_F(SettingsStoreTest, SeesChangesOfAnotherWriter) {
    // A second writable store on the same file stands for another process.
    SettingsStore other(home_.UserStore(), false);
    ASSERT_EQ(User().SetValue("A", "v", Int(1)), StoreStatus::kOk);
    ASSERT_EQ(other.SetValue("A", "v", Int(2)), StoreStatus::kOk);
    SettingsValue value;
    ASSERT_EQ(User().GetValue("A", "v", &value), StoreStatus::kOk);
    EXPECT_EQ(value.number, 2);
    // A read leaves nothing open that another writer would wait for, and
    // the next read sees the write.
    ASSERT_EQ(other.SetValue("A", "v", Int(4)), StoreStatus::kOk);
    ASSERT_EQ(User().GetValue("A", "v", &value), StoreStatus::kOk);
    EXPECT_EQ(value.number, 4);
    // A read that finds nothing must also leave nothing open, or the next write by the other store
    // could not go through.
    EXPECT_EQ(User().GetValue("A", "absent", &value), StoreStatus::kAbsent);
    ASSERT_EQ(other.SetValue("A", "v", Int(5)), StoreStatus::kOk);
    // The file removed and made again: the store follows the new file.
    std::filesystem::remove(home_.UserStore());
    // Absent rather than 5: the store must not go on answering from the removed file.
    EXPECT_EQ(User().GetValue("A", "v", &value), StoreStatus::kAbsent);
    SettingsStore fresh(home_.UserStore(), false);
    ASSERT_EQ(fresh.SetValue("A", "v", Int(3)), StoreStatus::kOk);
    ASSERT_EQ(User().GetValue("A", "v", &value), StoreStatus::kOk);
    EXPECT_EQ(value.number, 3);
}

// A group's writes are one transaction: another connection sees none of
// them until the outermost group ends, and then all of them.
TEST_F(SettingsStoreTest, AGroupsWritesAreKeptTogetherAtItsEnd) {
    SettingsStore other(home_.UserStore(), false);
    EXPECT_EQ(User().EndGroup(), StoreStatus::kOk) << "an end without a group does nothing";
    // Groups nest by count: two begins need two ends, and only the second end makes the writes
    // visible to the other store.
    User().BeginGroup();
    User().BeginGroup();
    ASSERT_EQ(User().SetValue("Frame", "Placement", Int(1)), StoreStatus::kOk);
    ASSERT_EQ(User().SetValues("Recent", {{"File1", Text("a.txt")}}), StoreStatus::kOk);
    // Set and deleted inside the same group, so the other store finds no Placement after the end.
    ASSERT_EQ(User().DeleteValue("Frame", "Placement"), StoreStatus::kOk);
    ASSERT_EQ(User().SetValue("Font", "Size", Int(12)), StoreStatus::kOk);
    SettingsValue value;
    ASSERT_EQ(User().GetValue("Font", "Size", &value), StoreStatus::kOk)
        << "the group reads its own";
    EXPECT_EQ(value.number, 12);
    EXPECT_EQ(User().EndGroup(), StoreStatus::kOk);
    EXPECT_EQ(other.GetValue("Font", "Size", &value), StoreStatus::kAbsent) << "an inner end";
    EXPECT_EQ(User().EndGroup(), StoreStatus::kOk);
    ASSERT_EQ(other.GetValue("Font", "Size", &value), StoreStatus::kOk);
    EXPECT_EQ(value.number, 12);
    ASSERT_EQ(other.GetValue("Recent", "File1", &value), StoreStatus::kOk);
    EXPECT_EQ(value.bytes, "a.txt");
    EXPECT_EQ(other.GetValue("Frame", "Placement", &value), StoreStatus::kAbsent);
    // After the group each write is its own transaction again.
    ASSERT_EQ(User().SetValue("Font", "Size", Int(14)), StoreStatus::kOk);
    // Visible at once without an EndGroup, so the group's state did not outlast its last end.
    ASSERT_EQ(other.GetValue("Font", "Size", &value), StoreStatus::kOk);
    EXPECT_EQ(value.number, 14);
}

}  // namespace

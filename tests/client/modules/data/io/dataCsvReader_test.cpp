/*
 * Checks CsvReader record by record: quoting, blanks, line ends, malformed input, and a quoted
 * field that is cut by the end of a buffer. ReadAll drives the reader over a whole text the way a
 * caller has to, going on at the next line after a malformed record. The last test compares the
 * reader with Python's csv module on 300 generated rows, so python3 must be on the path.
 */
#include "client/modules/data/io/dataCsvReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/tempDir.h"

namespace {

using Fields = std::vector<std::string>;

// records and complete run in parallel, one flag for each record; malformed counts the records
// that were refused.
struct Read {
    std::vector<Fields> records;
    std::vector<bool> complete;
    int malformed = 0;
};

Read ReadAll(const std::string& input) {
    Read r;
    CsvReader reader;
    const char* pos = input.data();
    const char* end = input.data() + input.size();
    while (pos < end) {
        // ReadRecord moves pos past what it has read, which is what ends the loop.
        if (!reader.ReadRecord(pos, end)) {
            ++r.malformed;
            // After a failure the reader has to skip the rest of the line first; only then does
            // its position give the place to go on from. Without this the loop would not get past
            // the bad record.
            reader.SkipLine();
            pos = reader.GetPosition();
            continue;
        }
        // Blank lines give a record without fields. They are left out, so "\n\na,b\n" yields one
        // record.
        if (!reader.GetFields().empty()) {
            r.records.push_back(reader.GetFields());
            r.complete.push_back(reader.IsRecordComplete());
        }
    }
    return r;
}

TEST(CsvReader, EdgeCases) {
    struct Case {
        std::string input;
        std::vector<Fields> records;
        int malformed;
    };
    // Two rules are easy to miss. Blanks around an unquoted field are cut but inner ones stay, so
    // "  one  two  " becomes "one  two". A quote inside an unquoted field, or text after a closing
    // quote, refuses the whole record, including the fields already read.
    const Case cases[] = {
        {"a,\"b,c\"", {{"a", "b,c"}}, 0},
        {"\"say\"\"hi\"\"\"", {{"say\"hi\""}}, 0},
        {"a\"b", {}, 1},
        {"\"a\" x", {}, 1},
        {"a,\n", {{"a", ""}}, 0},
        {"  one  two  ,x", {{"one  two", "x"}}, 0},
        {"\n\na,b\n", {{"a", "b"}}, 0},
        {"a,b\r\nc,\"d\ne\"\r\n", {{"a", "b"}, {"c", "d\ne"}}, 0},
        {"   \t ", {}, 0},
        {"\"a\" , \"b\"  \n", {{"a", "b"}}, 0},
        // After a malformed record reading goes on at the next line.
        {"x\"y,z\nok,1\n", {{"ok", "1"}}, 1},
        {"a,,b", {{"a", "", "b"}}, 0},
        // A CR alone ends a record outside quotes, and a skipped line.
        {"a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}, 0},
        {"\"x\ry\",z\r", {{"x\ry", "z"}}, 0},
        {"x\"y\rok,1", {{"ok", "1"}}, 1},
    };
    for (const Case& c : cases) {
        Read r = ReadAll(c.input);
        EXPECT_EQ(r.records, c.records) << c.input;
        EXPECT_EQ(r.malformed, c.malformed) << c.input;
    }
}

TEST(CsvReader, QuotedFieldCutByTheEndContinuesWithTheNextInput) {
    CsvReader reader;
    std::string first = "x,\"abc";
    const char* pos = first.data();
    // The cut field is no error: the result is true, the text read so far is in the fields, and
    // only IsRecordComplete tells that more must follow.
    EXPECT_TRUE(reader.ReadRecord(pos, first.data() + first.size()));
    EXPECT_FALSE(reader.IsRecordComplete());
    EXPECT_EQ(reader.GetFields(), (Fields{"x", "abc"}));
    std::string second = "\ndef\",y\n";
    // The same reader has to be used with the new buffer, because it holds the open field. "abc"
    // is continued with a line break and "def", and "x" is kept from the first call.
    pos = second.data();
    EXPECT_TRUE(reader.ReadRecord(pos, second.data() + second.size()));
    EXPECT_TRUE(reader.IsRecordComplete());
    EXPECT_EQ(reader.GetFields(), (Fields{"x", "abc\ndef", "y"}));
}

// RFC 4180 text written by Python's csv module reads back as Python reads it.
TEST(CsvReader, AgreesWithPythonCsvModule) {
    testsupport::TempDir dir;
    // Generated fields are stripped of outer blanks because the reader cuts those while Python
    // keeps them. Latin-1 maps each byte to one character, so the bytes 82 and a0 pass through
    // unchanged.
    std::string command =
        "python3 -c \"import csv, random, sys\n"
        "random.seed(7)\n"
        "alphabet = ['a', 'b', 'Z', '1', ' ', ',', '\\\"', '\\n', '\\x82\\xa0']\n"
        "def field():\n"
        "  s = ''.join(random.choice(alphabet) for _ in range(random.randint(0, 8)))\n"
        "  return s.strip(' ')\n"
        "rows = [[field() for _ in range(random.randint(2, 5))] for _ in range(300)]\n"
        "with open(sys.argv[1], 'w', newline='', encoding='latin-1') as f:\n"
        "  csv.writer(f).writerows(rows)\n"
        "with open(sys.argv[1], newline='', encoding='latin-1') as f, "
        "open(sys.argv[2], 'w', encoding='latin-1') as out:\n"
        "  for row in csv.reader(f): out.write(repr(row) + '\\n')\n\" " +
        dir.File("in.csv") + " " + dir.File("expected");
    ASSERT_EQ(std::system(command.c_str()), 0);
    Read r = ReadAll(dir.Read("in.csv"));
    EXPECT_EQ(r.malformed, 0);
    std::string got;
    for (const Fields& record : r.records) {
        got += "[";
        for (size_t i = 0; i < record.size(); ++i) {
            // Rebuilds Python's repr of a list. The alphabet has no apostrophe, so repr puts every
            // field in single quotes.
            got += (i > 0 ? ", '" : "'");
            for (char c : record[i]) {
                // char may be signed, and 0x82 would then be negative and miss the test for 0x80
                // and above.
                auto b = static_cast<unsigned char>(c);
                if (c == '\n') {
                    got += "\\n";
                } else if (c == '\'' || c == '\\') {
                    got += std::string("\\") + c;
                } else if (b >= 0x80) {
                    char hex[8];
                    // repr escapes 82 and a0 because they are not printable. A printable Latin-1
                    // letter added to the alphabet would appear unescaped there and need its own
                    // case here.
                    std::snprintf(hex, sizeof hex, "\\x%02x", b);
                    got += hex;
                } else {
                    got += c;
                }
            }
            got += "'";
        }
        got += "]\n";
    }
    EXPECT_EQ(got, dir.Read("expected"));
}

}  // namespace

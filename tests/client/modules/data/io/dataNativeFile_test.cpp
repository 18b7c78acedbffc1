/*
 * Checks the native file's writer and reader directly on a store, with parts given by hand instead
 * of gathered from a document's owners. Fill and Parts give known contents, Bytes packs them in
 * memory, and Decode takes the bytes apart without the reader. Round trips write, call Open for an
 * empty store, read, and compare Dump() and the parts; Open replaces what the store held, so dumps
 * and bytes to compare with are taken before it. Other tests damage the bytes and expect a refusal
 * that leaves the store and the caller's parts alone, or make a save fail and look at its messages
 * and at what stands on the disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "client/modules/data/io/dataNativeFileReader.h"
#include "client/modules/data/io/dataNativeFileWriter.h"
#include "client/modules/data/store/dataNTypes.h"
#include "client/modules/data/storeFixture.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "support/heldFolderSeam.h"

namespace {

// An independent little-endian decoder of the file, so that the writer is
// checked against the layout rather than against the reader.
struct Cursor {
    // A reference and not a copy, so the string must outlive the cursor.
    const std::string& b;
    size_t at = 0;
    // The lowest byte comes first: 77 00 00 00 gives 0x77, or 119. Running past the end records a
    // failure but still returns, with the absent bytes counted as 0, and the position moves on by
    // n regardless. A short file thus fails the test without an invalid read.
    uint64_t Le(size_t n) {
        EXPECT_LE(at + n, b.size());
        uint64_t v = 0;
        for (size_t i = 0; i < n && at + i < b.size(); ++i) {
            v |= uint64_t{static_cast<unsigned char>(b[at + i])} << (8 * i);
        }
        at += n;
        return v;
    }
    uint16_t W() { return static_cast<uint16_t>(Le(2)); }
    uint32_t D() { return static_cast<uint32_t>(Le(4)); }
    // substr throws when its start lies past the end, so the start is capped and the result may be
    // shorter than n. No failure is recorded here, but the position still moves by n, so the end
    // offset no longer matches the file's size.
    std::string Take(size_t n) {
        std::string s = b.substr(std::min(at, b.size()), n);
        at += n;
        return s;
    }
    // A block is a four-byte length and then that many bytes. D() runs first, as the argument, so
    // Take starts behind the length.
    std::string Block() { return Take(D()); }
};

// One element as stored. Index 0 is the source and 1 the translation; the texts keep their NUL,
// and the phrases keep their leading count word.
struct Record {
    uint16_t option, status;
    std::string memo, text[2], engine;
    std::vector<uint16_t> attrs[2], phrases[2];
};

// headerEnd and end are offsets noted while decoding, not fields of the file. They show where the
// fixed header stops and whether bytes are left over.
struct Decoded {
    uint16_t version, kind;
    std::string extension, title, catalogue;
    std::vector<uint16_t> colours;
    std::string dictId, mode, dict, setup, tm, spell, defword, categories;
    uint32_t currentCategory;
    std::vector<Record> records;
    std::vector<std::pair<uint32_t, uint64_t>> marks;
    size_t headerEnd, end;
};

// The file has no offsets to later sections, so each position follows from the lengths before it
// and the order of the reads is the layout. The fixed header is 2 + 2 + 16 + 16 + 4 = 40 bytes and
// ends with the element count, which is needed only once the parts are past.
Decoded Decode(const std::string& bytes) {
    Cursor c{bytes};
    Decoded d;
    d.version = c.W();
    d.kind = c.W();
    d.extension = c.Take(16);
    d.title = c.Take(16);
    const uint32_t n = c.D();
    d.headerEnd = c.at;
    // Bit 0x10 is the direction and does not count as an import kind: 0x210 has a catalogue block,
    // 0x010 has none.
    if ((d.kind & ~0x10) != 0) {
        d.catalogue = c.Block();
    }
    const uint32_t words = c.D();
    for (uint32_t i = 0; i < words; ++i) {
        d.colours.push_back(c.W());
    }
    d.dictId = c.Block();
    d.mode = c.Block();
    d.dict = c.Block();
    for (uint32_t i = 0; i < n; ++i) {
        Record r;
        r.option = c.W();
        r.status = c.W();
        // Declarators are evaluated from left to right, so each name takes the next four bytes.
        // The record's own header is 2 + 2 + 16 + 2 + 2 = 24 bytes, and the text lengths in it
        // include the NUL.
        const uint32_t memo = c.D(), src = c.D(), trn = c.D(), engine = c.D();
        const uint16_t srcPh = c.W(), trnPh = c.W();
        r.memo = c.Take(memo);
        const uint32_t lengths[2] = {src, trn};
        for (int s = 0; s < 2; ++s) {
            // Each text is followed at once by its attribute words, one for each byte, before the
            // other side begins: "abc" takes 4 bytes with its NUL and then 8 bytes of words.
            r.text[s] = c.Take(lengths[s]);
            for (uint32_t k = 0; k < lengths[s]; ++k) {
                r.attrs[s].push_back(c.W());
            }
        }
        r.engine = c.Take(engine);
        const uint16_t counts[2] = {srcPh, trnPh};
        for (int s = 0; s < 2; ++s) {
            // Without phrases nothing is stored, not even the count word. Otherwise there is one
            // word for the count and five for each phrase, so 1 phrase gives 6 words and 2 give
            // 11.
            for (uint32_t k = 0; counts[s] > 0 && k < counts[s] * 5u + 1; ++k) {
                r.phrases[s].push_back(c.W());
            }
        }
        d.records.push_back(r);
    }
    d.setup = c.Block();
    d.tm = c.Block();
    d.spell = c.Block();
    d.defword = c.Block();
    d.currentCategory = c.D();
    d.categories = c.Block();
    const uint32_t m = c.D();
    for (uint32_t i = 0; i < m; ++i) {
        // An entry has 12 bytes: the element's number, counted from 1, in four and its mark bits
        // in eight.
        const uint32_t index = c.D();
        d.marks.emplace_back(index, c.Le(8));
    }
    d.end = c.at;
    return d;
}

class NativeFileTest : public StoreTest {
  protected:
    // The sizes matter more than the contents: the 4 bytes of ids, 52 of mode and 4 of dictionary
    // block enter the offset that the damage test works out, so changing one here moves that
    // offset. Strings with zero bytes inside are given an explicit length, or they would end at
    // the first zero.
    DdataNativeFileParts Parts() {
        DdataNativeFileParts p;
        p.extension = ".txt";
        p.title = "Tolvane";
        p.colourSlots[0] = 0x1000 | 16;
        p.colourSlots[117] = 0x2000;
        p.dictIdData = std::string("\x10\0\0\0", 4);
        p.modeBlock = std::string(52, '\x01');
        p.dictBlock = "dict";
        p.setupBlock = "#SETUP#";
        p.tmSearchBlock = std::string("\xff\xff\xff\xff\1\0\0\0\0\0\0\0", 12);
        p.spellBlock = std::string("\xff\xff\xff\xff\0\0\0\0\2\0\0\0", 12);
        p.defwordBlock = "DFWD00000";
        return p;
    }

    // Packs the parts together with whatever store the fixture holds at the moment, so the same
    // parts give another file after Open.
    std::string Bytes(const DdataNativeFileParts& p, int quiet = 1) {
        std::string out;
        EXPECT_EQ(CdataNativeFileWriter(*store).BuildBytes(p, quiet, out), 0);
        return out;
    }

    // Sentence pair, separator, marked pair with phrases and engine data,
    // empty pair; two categories.
    void Fill() {
        Add("abc", plat::Sjis("日本"));
        ASSERT_EQ(store->SetMemo(1, "note", nstore::ListMode::kSentences, 1), 0);
        ASSERT_EQ(store->SetOptionCode(1, 3, nstore::ListMode::kSentences, 0), 0);
        // A separator counts as an element but not as a sentence. The pair added after it is
        // therefore element 3 and sentence 2, and the calls below use both numberings.
        ASSERT_EQ(store->InsertSent(1, "\n", "\n", nsent::kSeparator, 0,
                                    nstore::ListMode::kElements, nullptr, 1, 0),
                  0);
        Add("one two", "x", nsent::kTranslated);
        const std::string engine = "engine-data";
        ASSERT_EQ(store->StoreEngineResult(2, nstore::ListMode::kSentences,
                                           static_cast<int>(engine.size()), engine.data(), nullptr,
                                           nullptr, 0),
                  0);
        // The engine result clears the source phrases, so the phrase comes after it.
        ASSERT_EQ(store->AddPhraseAt(2, 0, 2, nstore::ListMode::kSentences, 2, 1), 0);
        Add("");
        // Red is the low byte of a colour: 0x0000FF is written as 255,0,0 and 0xFF8000 as
        // 0,128,255. Categories are numbered from 0, so selecting 1 makes B the current one.
        store->SetCategories({{"A", 0x0000FF}, {"B", 0xFF8000}});
        ASSERT_EQ(store->SelectCategory(1), 1);
        // Sets bits 63 and 1, so that both halves of the 64-bit value have to reach the file.
        ASSERT_EQ(store->GetList()->SetMarks(3, 0x8000000000000002ull, nstore::ListMode::kElements),
                  0);
    }
};

TEST_F(NativeFileTest, WritesTheLayoutFieldByField) {
    Fill();
    const DdataNativeFileParts p = Parts();
    const std::string bytes = Bytes(p);
    const Decoded d = Decode(bytes);

    EXPECT_EQ(d.version, 1);
    EXPECT_EQ(d.kind, 0);  // English to Japanese, no import kind
    EXPECT_EQ(d.extension, std::string(".txt") + std::string(12, '\0'));
    EXPECT_EQ(d.title, std::string("Tolvane") + std::string(9, '\0'));
    EXPECT_EQ(d.headerEnd, 40u);
    // The colour count 0x77, or 119, stands right behind the header. With kind 0 the catalogue
    // block is left out altogether, without a zero length in its place.
    EXPECT_EQ(bytes.substr(40, 4), std::string("\x77\0\0\0", 4));  // no catalogue section
    ASSERT_EQ(d.colours.size(), 119u);
    EXPECT_EQ(d.colours[0], 0x1010);
    EXPECT_EQ(d.colours[117], 0x2000);
    EXPECT_EQ(d.colours[118], 0);
    EXPECT_EQ(d.dictId, p.dictIdData);
    EXPECT_EQ(d.mode, p.modeBlock);
    EXPECT_EQ(d.dict, "dict");
    ASSERT_EQ(d.records.size(), 4u);

    const Record& first = d.records[0];
    EXPECT_EQ(first.option, 3);
    // This element has no marks, so its record must not carry the flag; the third record below
    // shows the opposite case.
    EXPECT_EQ(first.status & nsent::kHasMarks, 0);
    EXPECT_EQ(first.memo, "note");
    EXPECT_EQ(first.text[0], std::string("abc", 4));
    EXPECT_EQ(first.attrs[0].size(), 4u);  // one word per byte and the NUL
    EXPECT_EQ(first.attrs[0][3], nattr::kTerminator);
    EXPECT_EQ(first.text[1], plat::Sjis("日本") + '\0');
    // Two double-byte characters and the NUL make 4 + 1 bytes, so there are five words.
    EXPECT_EQ(first.attrs[1].size(), 5u);
    EXPECT_TRUE(first.phrases[0].empty());
    EXPECT_TRUE(first.engine.empty());

    const Record& separator = d.records[1];
    EXPECT_NE(separator.status & nsent::kSeparator, 0);
    // A length of 2 takes in the newline and the NUL that ends the literal.
    EXPECT_EQ(separator.text[0], std::string("\n", 2));
    EXPECT_EQ(separator.text[1], std::string("\n", 2));

    const Record& marked = d.records[2];
    // The expected word joins the store's status with the flag, so the file has to show the flag
    // whether or not the store's own word does.
    EXPECT_EQ(marked.status, store->GetStatus(3, nstore::ListMode::kElements) | nsent::kHasMarks);
    EXPECT_EQ(marked.engine, "engine-data");
    ASSERT_EQ(marked.phrases[0].size(), 6u);  // count word and one item of five
    EXPECT_EQ(marked.phrases[0][0], 1);
    EXPECT_TRUE(marked.phrases[1].empty());

    const Record& empty = d.records[3];
    EXPECT_EQ(empty.text[0], std::string(1, '\0'));
    EXPECT_EQ(empty.text[1], std::string(1, '\0'));
    EXPECT_EQ(empty.attrs[0].size(), 1u);
    EXPECT_EQ(empty.attrs[1].size(), 1u);
    EXPECT_EQ(empty.memo, "");

    EXPECT_EQ(d.setup, "#SETUP#");
    EXPECT_EQ(d.tm, p.tmSearchBlock);
    EXPECT_EQ(d.spell, p.spellBlock);
    EXPECT_EQ(d.defword, "DFWD00000");  // an empty list still gives 9 bytes
    EXPECT_EQ(d.currentCategory, 1u);
    EXPECT_EQ(d.categories, "A\n255,0,0\nB\n0,128,255\n");
    // Elements without marks have no entry, so four elements give a list of one.
    ASSERT_EQ(d.marks.size(), 1u);
    EXPECT_EQ(d.marks[0].first, 3u);
    EXPECT_EQ(d.marks[0].second, 0x8000000000000002ull);
    EXPECT_EQ(d.end, bytes.size());
}

TEST_F(NativeFileTest, SgmlImportKeepsItsCatalogueAndTheDirectionBit) {
    Add("a");
    DdataNativeFileParts p = Parts();
    // The kind and the direction share one word in the file: 0x200 with bit 0x10 gives the 0x210
    // expected below.
    p.importKind = 0x200;
    p.japaneseToEnglish = true;
    p.catalogue = "/docs/book.cat";
    p.extension = std::string(16, 'x');  // fills the field without a terminator
    p.title = "a title longer than fifteen";
    const std::string bytes = Bytes(p);
    const Decoded d = Decode(bytes);
    EXPECT_EQ(d.kind, 0x210);
    // Fourteen characters and the NUL, which the block's length includes.
    EXPECT_EQ(d.catalogue, std::string("/docs/book.cat", 15));
    EXPECT_EQ(d.extension, std::string(16, 'x'));
    // The title gives its last byte to a NUL, so 15 of its 27 characters remain, while the
    // extension may use all 16 bytes of its field.
    EXPECT_EQ(d.title, std::string("a title longer ") + '\0');
    EXPECT_EQ(d.end, bytes.size());

    // The rest of the title did not reach the file, so the expected parts are brought to the
    // shortened form before the comparison.
    p.title = "a title longer ";
    CdataNBase& original = *store;
    DdataNativeFileParts back;
    ASSERT_EQ(CdataNativeFileReader(original).ReadBytes(bytes, "f", back), 0);
    EXPECT_EQ(back, p);
}

TEST_F(NativeFileTest, WriteReadWriteGivesTheSameBytesAndStore) {
    Fill();
    const DdataNativeFileParts p = Parts();
    const std::string path = dir.Folder() + "doc.edh";
    ASSERT_EQ(CdataNativeFileWriter(*store).WriteNativeFile(path.c_str(), p, 1), 0);
    const std::string dump = Dump();
    const std::string firstBytes = Bytes(p);

    // From here on the store is empty, so what the checks find can come from the file alone.
    Open(0x0100);
    DdataNativeFileParts back;
    ASSERT_EQ(CdataNativeFileReader(*store).ReadNativeFile(path.c_str(), back), 0);
    EXPECT_EQ(back, p);
    EXPECT_EQ(store->GetCurrentCategory(), 1u);
    EXPECT_EQ(store->GetCategoryText(), "A\n255,0,0\nB\n0,128,255\n");
    // Reading fills the store through many changes, but the document must not count as modified
    // afterwards.
    EXPECT_FALSE(store->IsModified());
    char engine[64];
    int32_t length = 0;
    // Element 3 is the pair that Fill addressed as sentence 2. The data comes back as a buffer and
    // a length, and the string is made from both, without relying on a terminator.
    ASSERT_GE(store->GetEngineResult(3, nstore::ListMode::kElements, &length, engine, sizeof engine,
                                     nullptr, 0, nullptr, 0),
              0);
    EXPECT_EQ(std::string(engine, static_cast<size_t>(length)), "engine-data");

    EXPECT_EQ(Dump(), dump);
    // Packs the parts that were read, not the ones that were written, so this covers the parts as
    // well as the store.
    EXPECT_EQ(Bytes(back), firstBytes);
}

// A document in a team's folder that a member swaps for another while it is
// read: the file that was opened is checked and then taken, never the
// contents of one file with the parts of another.
TEST_F(NativeFileTest, BothReadingsTakeTheFileThatWasOpened) {
    namespace fs = std::filesystem;
    fs::create_directory(dir.Path() / "team");
    // Set explicitly, because the umask may take permissions away from a folder when it is
    // created.
    fs::permissions(dir.Path() / "team", fs::perms(0777));
    Add("first document");
    const std::string path = dir.File("team/doc.edh");
    ASSERT_EQ(CdataNativeFileWriter(*store).WriteNativeFile(path.c_str(), Parts(), 1), 0);
    const std::string first = Dump();
    Open(0x0100);
    Add("the other document");
    Add("of two sentences");
    const std::string other = dir.File("team/other.edh");
    ASSERT_EQ(CdataNativeFileWriter(*store).WriteNativeFile(other.c_str(), Parts(), 1), 0);

    Open(0x0100);
    int openings = 0;
    // If the reader opened the path a second time, the rename would put the other document there
    // at that moment, and the dump would show it. The callback is set after both saves, so their
    // openings are not counted.
    plat::HeldFolderSeam::Set([&] {
        if (++openings == 2) {
            fs::rename(other, path);
        }
    });
    DdataNativeFileParts back;
    const short read = CdataNativeFileReader(*store).ReadNativeFile(path.c_str(), back);
    // Cleared before the checks: the callback refers to locals of this test and must not be called
    // once they are gone.
    plat::HeldFolderSeam::Set(nullptr);
    EXPECT_EQ(read, 0);
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(Dump(), first);
}

// A file many times the reader's window, with elements that end across its
// refills and one text longer than the window, reads back whole.
TEST_F(NativeFileTest, AFileLargerThanTheReadWindowReadsBack) {
    // The number grows from one to four digits, so the records differ in size and their ends do
    // not stay in step with the reader's refills.
    for (int i = 0; i < 3000; ++i) {
        Add("sentence " + std::to_string(i), plat::Sjis("文") + std::to_string(i));
    }
    Add(std::string(70000, 'w') + ".");
    // The mark list stands behind all the records, so it comes back right only if the long text
    // before it was consumed to its exact length.
    ASSERT_EQ(store->GetList()->SetMarks(2999, 4, nstore::ListMode::kElements), 0);
    const DdataNativeFileParts p = Parts();
    const std::string path = dir.Folder() + "large.edh";
    ASSERT_EQ(CdataNativeFileWriter(*store).WriteNativeFile(path.c_str(), p, 1), 0);
    const std::string dump = Dump();

    Open(0x0100);
    DdataNativeFileParts back;
    ASSERT_EQ(CdataNativeFileReader(*store).ReadNativeFile(path.c_str(), back), 0);
    EXPECT_EQ(back, p);
    EXPECT_EQ(Dump(), dump);
}

// A file of megabytes goes out in pieces as it is made, never gathered
// whole; a piece that cannot be written ends the making, and its failure
// is handed back for the caller to report.
TEST_F(NativeFileTest, ALargeFileGoesOutInPiecesAndAFailedPieceEndsIt) {
    for (int i = 0; i < 3000; ++i) {
        Add("sentence " + std::to_string(i), plat::Sjis("文") + std::to_string(i));
    }
    const std::string longest = std::string(3 << 20, 'w') + ".";
    Add(longest);
    const DdataNativeFileParts p = Parts();
    std::vector<std::string> pieces;
    // Starts at -1, which is no error number, so that the 0 checked afterwards shows that Produce
    // set it.
    int putError = -1;
    ASSERT_EQ(CdataNativeFileWriter(*store).Produce(
                  p, 1,
                  [&](std::string_view piece) {
                      // The piece is only a view, so its bytes are copied; the test does not count
                      // on the writer keeping that memory.
                      pieces.emplace_back(piece);
                      return 0;
                  },
                  &putError),
              0);
    EXPECT_EQ(putError, 0);
    std::string joined;
    size_t largest = 0;
    for (const std::string& piece : pieces) {
        joined += piece;
        largest = std::max(largest, piece.size());
    }
    // A plain comparison in EXPECT_TRUE, since EXPECT_EQ would print megabytes on a mismatch.
    EXPECT_TRUE(joined == Bytes(p));
    // The extra 1 is the NUL. The attribute words of that text take twice as many bytes as the
    // text, so they have to go out in more than one piece.
    EXPECT_LE(largest, longest.size() + 1) << "more than the longest text was held at once";

    int calls = 0;
    // The second call fails, yet Produce itself still returns 0. The failure arrives through
    // putError, so a caller has to look at both.
    EXPECT_EQ(CdataNativeFileWriter(*store).Produce(
                  p, 1, [&](std::string_view) { return ++calls == 2 ? EIO : 0; }, &putError),
              0);
    EXPECT_EQ(putError, EIO);
    EXPECT_EQ(calls, 2) << "pieces went on after one failed";
}

// Whatever the store holds, the reader takes back as it was: each case
// leaves the store in a state its own operations reach.
TEST_F(NativeFileTest, EveryStateOfTheStoreReadsBack) {
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"category with an empty name",
         [&] {
             // The source list 0, -1 ties the first new category to the earlier category 0 and B
             // to none. The mark is then set while a category with an empty name line is in the
             // file.
             ASSERT_EQ(store->RemapCategories({{"", 0x0000FF}, {"B", 0}}, {0, -1}), 1);
             ASSERT_EQ(store->SetMark(1, 1, nstore::ListMode::kSentences, 1), 0);
         }},
        {"current category gone with a remap",
         [&] {
             // Three categories shrink to one while number 2 is selected, a number the new list
             // does not have. Whatever the store then reports as current has to come back.
             store->SetCategories({{"A", 1}, {"B", 2}, {"C", 3}});
             ASSERT_EQ(store->SelectCategory(2), 1);
             ASSERT_EQ(store->RemapCategories({{"A", 1}}, {0}), 1);
         }},
        {"colour beyond red, green and blue",
         [&] {
             // The three components take 24 bits; here the top byte is set as well.
             store->SetCategories({{"A", 0xFF123456}});
         }},
        {"tag phrase ending one past the text's NUL",
         [&] {
             // The source text has 11 bytes, at 0 to 10, and its NUL is at 11, so an end of 12
             // lies one past it.
             ASSERT_EQ(
                 store->AddTagPhrase(1, 0, 12, 2, 7, nstore::ListMode::kSentences, 0x10 | 2, 1), 0);
         }},
        {"translation phrase the engine could not place",
         [&] {
             // Offsets 2 and 7 are the closing bracket of the first tag and the opening bracket of
             // the second, around the word between them.
             ASSERT_EQ(
                 store->AddTagPhrase(1, 0, 10, 2, 7, nstore::ListMode::kSentences, 0x10 | 2, 1), 0);
             // A count of 1, then three words for the phrase, with -1 for both its start and its
             // end.
             const int16_t positions[] = {1, 6, -1, -1};
             ASSERT_EQ(store->MapEnginePhrases(1, nstore::ListMode::kSentences, positions, 1), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins with a new store that holds one sentence, on which its step then acts.
        Open(0x0100);
        Add("<b>bold</b>", "FETT");
        c.make();
        // The bytes, dump, categories and current category are all taken now, because the second
        // Open discards this store.
        const std::string bytes = Bytes(Parts());
        const std::string dump = Dump();
        const std::vector<BOOKMARK_CATEGORY> categories = store->GetCategories();
        const uint32_t current = store->GetCurrentCategory();

        Open(0x0100);
        DdataNativeFileParts back;
        ASSERT_EQ(CdataNativeFileReader(*store).ReadBytes(bytes, "f", back), 0);
        EXPECT_EQ(Dump(), dump);
        EXPECT_EQ(store->GetCategories(), categories);
        EXPECT_EQ(store->GetCurrentCategory(), current);
        EXPECT_EQ(Bytes(back), bytes);
    }
}

TEST_F(NativeFileTest, DamagedFilesAreRefusedAndTheStoreIsKept) {
    Fill();
    const std::string good = Bytes(Parts());
    const std::string before = Dump();
    // Overwrites bytes without changing the length, so all other fields keep their offsets and the
    // patched one is the only thing wrong.
    auto patched = [&](size_t at, std::string_view with) {
        std::string b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    // Follows the sizes in Parts: the header, the colour count and 119 words in 238 bytes, then a
    // length and data for the ids (4 + 4), the mode (4 + 52) and the dictionaries (4 + 4), 354 in
    // all. Kind 0 adds no catalogue.
    const size_t firstRecord = 40 + 4 + 238 + 4 + 4 + 4 + 52 + 4 + 4;
    // The element count at 36 becomes 65535 and the memo length, 4 bytes into the record, 65536,
    // both more than the file can hold. The NUL of the first text lies behind the record's 24-byte
    // header, the 4 bytes of "note" and the 3 of "abc". The random bytes begin with 01 00, a valid
    // version, so their refusal has to come from what follows.
    std::vector<std::pair<const char*, std::string>> cases = {
        {"version 2", patched(0, std::string("\2\0", 2))},
        {"unknown import kind", patched(2, std::string("\0\3", 2))},
        {"inflated element count", patched(36, std::string("\xff\xff\0\0", 4))},
        {"colour word count", patched(40, std::string("\x76\0\0\0", 4))},
        {"inflated memo length", patched(firstRecord + 4, std::string("\0\0\1\0", 4))},
        {"text without its NUL", patched(firstRecord + 24 + 4 + 3, std::string("d"))},
        {"trailing byte", good + '\0'},
        {"empty file", ""},
        {"random bytes", std::string("\x01\x00\x13\x37 random bytes of no layout", 30)},
    };
    // Cuts at 1, 8, 15 and so on. The odd step shares no factor with field sizes of 2, 4, 8 and
    // 16, so the cuts fall inside fields as well as between them.
    for (size_t cut = 1; cut < good.size(); cut += 7) {
        cases.emplace_back("truncated", good.substr(0, cut));
    }
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        ClearMessages();
        DdataNativeFileParts parts;
        // A value to watch: if the reader handed over parts before its last check, the title would
        // change although the file was refused.
        parts.title = "untouched";
        EXPECT_EQ(CdataNativeFileReader(*store).ReadBytes(bytes, "/docs/damaged.edh", parts),
                  CdataNativeFileReader::kDamaged);
        EXPECT_EQ(parts.title, "untouched");
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].text.find("/docs/damaged.edh"), std::string::npos);
        // A file is read as a stream: it refuses the same bytes the same way.
        const std::string path = dir.Folder() + "damaged.edh";
        ASSERT_EQ(plat::ReplaceFileContents(path, bytes), 0);
        EXPECT_EQ(CdataNativeFileReader(*store).ReadNativeFile(path.c_str(), parts),
                  CdataNativeFileReader::kDamaged);
        EXPECT_EQ(parts.title, "untouched");
    }
    // The store is not reopened between the cases, so a change made by an earlier one would still
    // show here.
    EXPECT_EQ(Dump(), before);
}

TEST_F(NativeFileTest, MarksMustAgreeWithTheRecordsFlag) {
    Add("a");
    Add("b");
    ASSERT_EQ(store->GetList()->SetMarks(2, 1, nstore::ListMode::kElements), 0);
    std::string bytes = Bytes(Parts());
    DdataNativeFileParts parts;
    // The mark list names element 2; point it at element 1, whose record is unmarked.
    bytes[bytes.size() - 12] = 1;
    EXPECT_EQ(CdataNativeFileReader(*store).ReadBytes(bytes, "f", parts),
              CdataNativeFileReader::kDamaged);
}

TEST_F(NativeFileTest, ProgressEveryTenElementsUnlessQuiet) {
    for (int i = 0; i < 25; ++i) {
        Add("s");
    }
    const std::string path = dir.Folder() + "doc.edh";
    ASSERT_EQ(CdataNativeFileWriter(*store).WriteNativeFile(path.c_str(), Parts(), 0), 0);
    const auto shown = Messages();
    // With 25 elements there is one message after 10, one after 20 and one for the finished save.
    // The first names 10 and the 15 that remain.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].id, 40323u);
    EXPECT_NE(shown[0].text.find("10"), std::string::npos);
    EXPECT_NE(shown[0].text.find("15"), std::string::npos);
    EXPECT_EQ(shown[1].id, 40323u);
    EXPECT_EQ(shown[2].id, 40012u);

    ClearMessages();
    ASSERT_EQ(CdataNativeFileWriter(*store).WriteNativeFile(path.c_str(), Parts(), 1), 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(NativeFileTest, FailedSavesAreReportedAndKeepThePreviousFile) {
    Add("a");
    CdataNativeFileWriter writer(*store);
    // An empty path has its own code and gives one message, unlike the failures below, which share
    // another code and are checked for two.
    EXPECT_EQ(writer.WriteNativeFile("", Parts(), 1), CdataNativeFileWriter::kCreateFailed);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].id, 40222u);

    ClearMessages();
    const std::string missing = dir.Folder() + "no/such/folder/doc.edh";
    // The same code as every other save (not the system's error number),
    // with the reason and what to do in the message.
    EXPECT_EQ(writer.WriteNativeFile(missing.c_str(), Parts(), 1),
              CdataNativeFileWriter::kWriteFailed);
    // The order is checked too: 40007 comes first, and the message with the path and the reason is
    // the second.
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].id, 40007u);
    EXPECT_EQ(Messages()[1].id, 40230u);
    EXPECT_NE(Messages()[1].text.find(missing), std::string::npos);
    EXPECT_NE(Messages()[1].text.find(plat::Sjis("保存先のフォルダがありません。")),
              std::string::npos)
        << Messages()[1].text;

    // A folder standing where the file should be cannot be replaced.
    const std::string folder = dir.Folder() + "taken.edh";
    ASSERT_EQ(plat::MakeFolder(folder), 0);
    EXPECT_EQ(writer.WriteNativeFile(folder.c_str(), Parts(), 1),
              CdataNativeFileWriter::kWriteFailed);
    std::string none;
    // EISDIR shows that the folder still stands there and was not replaced by a file.
    EXPECT_EQ(plat::ReadWholeFile(folder, &none), EISDIR);

    DdataNativeFileParts parts;
    // A file that is not there has its own code, so callers can tell it from a damaged one.
    EXPECT_EQ(CdataNativeFileReader(*store).ReadNativeFile(missing.c_str(), parts),
              CdataNativeFileReader::kOpenFailed);
}

// The writer keeps the reader's rules: a document that breaks one (as a
// faulty edit would leave it) is refused before anything is replaced, and
// the message names the sentence.
TEST_F(NativeFileTest, ADocumentTheReaderWouldRefuseIsNotWritten) {
    const std::string path = dir.Folder() + "kept.edh";
    const std::string previous = "the previous file";
    struct Case {
        const char* what;
        int side;           // the side whose table is broken, -1 for the parts
        uint16_t kind;      // the parts' import kind
        const char* names;  // what the message names
    };
    // Sentence 1 is sound in each case, so a message that names 2 shows that the number was worked
    // out for the broken sentence.
    const Case cases[] = {
        {"a source phrase past its text", 0, 0, "2 文目"},
        {"a translation phrase past its text", 1, 0, "2 文目"},
        {"an unknown import kind", -1, 0x300, "文書の種類"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called again by hand, so that each case starts without the sentences and tables of the
        // one before.
        SetUp();
        Add("first", "erste");
        Add("Hi.", "one two three four");
        if (c.side >= 0) {
            // A count of 1 and one item of five words, the second and third being its start 4 and
            // end 17. "Hi." has 3 bytes, so in the source this lies past the text. The list's own
            // SetPhrases takes the table without refusing it, which is what makes such a state
            // possible.
            const int16_t table[] = {1, 5, 4, 17, 0, 0};
            ASSERT_EQ(store->GetList()->SetPhrases(2, nstore::SideOf(c.side), table,
                                                   nstore::ListMode::kSentences),
                      0);
            // In the translation 4 to 17 would fit, since its 18 bytes run from 0 to 17, so this
            // case sets an end of 40 instead. The source gets a phrase at 0 to 1, inside "Hi.",
            // which leaves the translation as the only thing wrong.
            if (c.side == 1) {
                const int16_t inside[] = {1, 5, 0, 1, 0, 0};
                ASSERT_EQ(store->GetList()->SetPhrases(2, nstore::Side::kSource, inside,
                                                       nstore::ListMode::kSentences),
                          0);
                const int16_t past[] = {1, 5, 4, 40, 0, 0};
                ASSERT_EQ(store->GetList()->SetPhrases(2, nstore::Side::kTarget, past,
                                                       nstore::ListMode::kSentences),
                          0);
            }
        }
        DdataNativeFileParts parts = Parts();
        // For the two phrase cases this is 0. The third sets 0x300, the kind the reader refuses in
        // the damage test, on a store whose tables are sound.
        parts.importKind = c.kind;
        ASSERT_EQ(plat::ReplaceFileContents(path, previous), 0);
        ClearMessages();
        EXPECT_EQ(CdataNativeFileWriter(*store).WriteNativeFile(path.c_str(), parts, 1),
                  CdataNativeFileWriter::kWriteFailed);
        std::string kept;
        ASSERT_EQ(plat::ReadWholeFile(path, &kept), 0);
        EXPECT_EQ(kept, previous);
        ASSERT_EQ(Messages().size(), 2u);
        EXPECT_EQ(Messages()[1].id, 40230u);
        EXPECT_NE(Messages()[1].text.find(plat::Sjis(c.names)), std::string::npos)
            << Messages()[1].text;
    }
}

}  // namespace

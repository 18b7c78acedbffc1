/*
 * Saves whole documents to a native file, reads them into other documents and compares the two,
 * once for each direction. A Document wires a store, io, colour table, app parameters and document
 * parameters to one CdataNativeFileDocument, and State() turns all of that into file bytes, so a
 * single string comparison covers it. One test uses the values set by Fill, one damages good parts
 * case by case and expects the target to stay as it was, and one builds documents from seeded
 * random edits. There RandomText supplies the draws and RandomDocument applies them to the store,
 * sentences first and categories after, because marks need elements.
 */
#include "client/modules/data/io/dataNativeFileDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "client/modules/data/fakePane.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/io/dataNativeFileReader.h"
#include "client/modules/data/io/dataNativeFileWriter.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharPos.h"
#include "client/modules/data/store/dataNTypes.h"
#include "client/modules/defword/defwordLineFields.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "support/sharedDictLists.h"

namespace {

// One open document with every owner of a native file's parts.
struct Document {
    // The order follows the dependencies: io is set up with an initialised store, and the file
    // object at the end is built from all the others. The checks are EXPECT because gtest's fatal
    // ASSERT cannot be used in a constructor. Direction 0 opens the store with 0x0100 and gets the
    // EJ parameters; any other value opens it with 0 and gets the JE ones.
    Document(FakeDocParamAppLink& link, int direction, uint32_t id) {
        const std::string folder = link.Dir().Folder();
        EXPECT_EQ(store.Init(&pane, direction == 0 ? 0x0100 : 0, "/", folder.c_str(), id), 0);
        store.SetMsgApi(&link.GetMsgApi());
        io = std::make_unique<CdataNIo>(link.GetMsgApi());
        EXPECT_EQ(io->Setup(&store, "/data/", folder.c_str(), id), 0);
        store.AttachIo(io.get());
        if (direction == 0) {
            param = std::make_unique<CdataDocParamEJ>(link, nullptr);
        } else {
            param = std::make_unique<CdataDocParamJE>(link, nullptr);
        }
        colours.SetDefaults();
        file = std::make_unique<CdataNativeFileDocument>(store, *io, colours, app, *param);
    }
    // Members are destroyed in reverse order of declaration, so io goes before the store.
    // Detaching it first keeps the store from holding a pointer to a destroyed io in its own
    // destructor.
    ~Document() { store.AttachIo(nullptr); }

    // Every part the owners hold and every element, for whole comparisons.
    std::string State() {
        // Builds the bytes in memory, without a file. The 1 asks the writer to be quiet, so no
        // progress messages join those a test counts on the display.
        DdataNativeFileParts parts;
        EXPECT_TRUE(file->GatherParts(parts));
        std::string out;
        EXPECT_EQ(CdataNativeFileWriter(store).BuildBytes(parts, 1, out), 0);
        return out;
    }

    // The order of declaration matters: file stands last and is destroyed first, while the objects
    // it was built from still exist.
    FakePane pane;
    CdataNBase store;
    std::unique_ptr<CdataNIo> io;
    CeditNColorTable colours;
    CdataAppParam app;
    std::unique_ptr<CdataDocParam> param;
    std::unique_ptr<CdataNativeFileDocument> file;
};

// The id is left to the caller: Fill gives the basic dictionary the fixed id 1 and has the
// document's id manager number the user dictionary.
CmtBridgeDataDict ColouredDict(const std::string& path, const std::string& name, int kind) {
    CmtBridgeDataDict d;
    d.SetPathName(path);
    d.SetDictName(name);
    d.SetKind(kind);
    d.SetColor(0x00FF00);
    d.SetUsed(true);
    return d;
}

class NativeFileDocument : public ::testing::TestWithParam<int> {
  protected:
    // Fill adds an entry to the shared dictionary list, so the lists are emptied before each test
    // to keep that entry out of the next one.
    void SetUp() override { testsupport::ClearSharedDictLists(); }

    // A document that differs from a fresh one in every part the file keeps.
    void Fill(Document& doc) {
        const int direction = GetParam();
        // Insertion takes a position counted from 0, while marks number the elements from 1:
        // position 0 here is element 1 in SetMark. The second pair is empty on both sides, so the
        // file holds an ordinary and a minimal record.
        ASSERT_EQ(doc.store.InsertSent(0, "Hello.", plat::Sjis("こんにちは。").c_str(), 0, 0,
                                       nstore::ListMode::kElements, nullptr, 1, 0),
                  0);
        ASSERT_EQ(doc.store.InsertSent(1, "", "", 0, 0, nstore::ListMode::kElements, nullptr, 1, 0),
                  0);
        ASSERT_EQ(doc.store.SetMark(1, 1, nstore::ListMode::kElements, 1), 0);
        // The catalogue path reaches the file only with an import kind: the layout has a catalogue
        // section when bits other than the direction bit 0x10 are set.
        doc.io->SetImportKind(0x100);
        doc.io->SetExtension(".sgm");
        doc.io->SetCataloguePath(link.Dir().File("doc.cat"));
        ASSERT_EQ(doc.colours.SetColor(1, 500, 0x123456), 1);
        // The round trip later looks for number 17 in slot 11.
        ASSERT_EQ(doc.colours.SetColor(1, 17, 0x654321), 1);
        doc.app.SetStyleName(direction, "Mine");

        // The mode type differs by direction, so one of the two casts gives null and its block is
        // skipped.
        if (auto* ej = dynamic_cast<CdataDocParamEJ*>(doc.param.get())) {
            ej->Mode().Up = 1;
            ej->Mode().Long = 0;
            ej->Mode().Desumasu = 1;
            ej->Mode().ApostropheS = 1;
        }
        if (auto* je = dynamic_cast<CdataDocParamJE*>(doc.param.get())) {
            je->Mode().Syugo = 0;
            je->Mode().SyugoStr = "[X]";
            je->Mode().Article = 1;
        }
        doc.param->TmSearch() = {1, 0, 1, 0, 1};
        doc.param->Spell() = {1, 2};

        // The dictionaries the direction knows keep their ids in the file.
        CmtBridgeDataDictList& list = doc.param->DictInfo().m_dictList;
        // Emptied first, so that the list ends with exactly the two entries added below, which the
        // round trip counts.
        list.Clear();
        CmtBridgeDataDict basic = ColouredDict("", "basic", kDictKindBasic);
        basic.SetID(1);
        list.Add(basic);
        std::string user = link.Touch(direction == 0 ? "user/ej/mine.udc" : "user/je/mine.jdc");
        // Drops the extension, four characters in both directions: a path ending in mine.udc then
        // ends in mine.
        user.resize(user.size() - 4);
        CmtBridgeDataDict mine = ColouredDict(user, plat::Sjis("自分の辞書"), kDictKindUser);
        // The id is assigned before the entry is added anywhere, so both lists receive it already
        // numbered.
        mine.AssignDictID(*doc.param->GetDictIDManager());
        list.Add(mine);
        doc.param->GetSharedDictList()->Add(mine);
        // One more id is issued and left without a dictionary, so the manager's saved data cannot
        // be worked out from the list alone.
        doc.param->GetDictIDManager()->IssueID();

        CdefwordMgr& words = *doc.param->GetDefwordMgr();
        words.SetInUse(1);
        // One complete entry, and one with an empty translation and a value in the third field, so
        // that empty strings have to survive in either place.
        words.GetList().AddCopy({"Tolvane", plat::Sjis("トルヴァン"), ""});
        words.GetList().AddCopy({"x", "", "P"});
    }

    FakeDocParamAppLink link;
};

// The chain is fill, write, read into a fresh document, write again. The single getters come first
// so that a failure names the owner that lost its part; the whole comparisons at the end cover
// what they leave out.
TEST_P(NativeFileDocument, EveryOwnerGetsItsPartBackAndWritesTheSameBytes) {
    const int direction = GetParam();
    Document saved(link, direction, 1);
    Fill(saved);
    const std::string first = link.Dir().File("first.edh");
    ASSERT_EQ(saved.file->WriteNativeFile(first.c_str(), 1), 0);

    Document opened(link, direction, 2);
    // Shows that Fill made a real difference. If a fresh document already had the same state, the
    // comparison at the end would prove nothing.
    ASSERT_NE(opened.State(), saved.State());
    ASSERT_EQ(opened.file->ReadNativeFile(first.c_str()), 0);

    EXPECT_EQ(opened.store.GetElementCount(), 2);
    EXPECT_NE(opened.store.GetMarks(1, nstore::ListMode::kElements), 0u);
    EXPECT_EQ(opened.io->GetImportKind(), 0x100);
    EXPECT_EQ(opened.io->GetExtension(), ".sgm");
    EXPECT_EQ(opened.io->GetCataloguePath(), link.Dir().File("doc.cat"));
    EXPECT_EQ(opened.colours.GetColorSlot(17), 11);
    EXPECT_EQ(opened.app.GetStyleName(direction), "Mine");
    EXPECT_EQ(opened.param->TmSearch().Exact, 1);
    EXPECT_EQ(opened.param->Spell(), (DdataDocParamSpell{1, 2}));
    EXPECT_EQ(opened.param->DictInfo().m_dictList.GetCount(), 2);
    EXPECT_EQ(opened.param->GetDefwordMgr()->GetList().GetCount(), 2);
    EXPECT_EQ(opened.param->GetDefwordMgr()->GetInUse(), 1);
    if (auto* je = dynamic_cast<CdataDocParamJE*>(opened.param.get())) {
        EXPECT_EQ(je->Mode().SyugoStr, "[X]");
    }
    // The second file is made from the opened document, so equal bytes mean that what the first
    // file carries was taken in and handed back unchanged.
    const std::string second = link.Dir().File("second.edh");
    ASSERT_EQ(opened.file->WriteNativeFile(second.c_str(), 1), 0);
    std::string a, b;
    ASSERT_EQ(plat::ReadWholeFile(first, &a), 0);
    ASSERT_EQ(plat::ReadWholeFile(second, &b), 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(opened.State(), saved.State());
}

// The writer packs the damaged parts as it would good ones, so the layout around them stays well
// formed and the refusal has to come from the damaged part itself. One target serves all cases, so
// each refusal must leave it fit for the next.
TEST_P(NativeFileDocument, AnyRefusedBlockRefusesTheFileAndChangesNothing) {
    const int direction = GetParam();
    Document saved(link, direction, 1);
    Fill(saved);
    DdataNativeFileParts good;
    ASSERT_TRUE(saved.file->GatherParts(good));

    struct Case {
        const char* what;
        std::function<void(DdataNativeFileParts&)> damage;
    };
    // The damages are of two sorts: wrong contents at the right length, such as the last colour
    // slot, which the layout test expects to be 0, and wrong lengths, such as a setup block of 3
    // bytes. The first case flips the direction, which the file stores as bit 0x10 of its kind.
    const std::vector<Case> cases = {
        {"other direction", [](auto& p) { p.japaneseToEnglish = !p.japaneseToEnglish; }},
        {"colour reserved word", [](auto& p) { p.colourSlots.back() = 1; }},
        {"dictionary ids", [](auto& p) { p.dictIdData[0] = 'X'; }},
        {"defined words", [](auto& p) { p.defwordBlock.pop_back(); }},
        {"mode block",
         [direction](auto& p) {
             // The mode block differs by direction, and so does the damage. In EJ, 13 words of 4
             // bytes make 52, and the added zeros make 56; in JE the block is cut to 4 bytes.
             if (direction == 0) {
                 p.modeBlock.append(4, '\0');  // a fourteenth word
             } else {
                 p.modeBlock.resize(4);
             }
         }},
        {"setup block", [](auto& p) { p.setupBlock.resize(3); }},
        {"translation memory block", [](auto& p) { p.tmSearchBlock.assign(12, '\0'); }},
        {"English check block", [](auto& p) { p.spellBlock.assign(12, '\0'); }},
        {"dictionary block", [](auto& p) { p.dictBlock.resize(10); }},
    };

    Document target(link, direction, 2);
    // The target gets its own sentence, style name, dictionary id, defined word and colour. A
    // reader that applied some parts before it met the bad one would overwrite one of these, and
    // the comparison would show it.
    ASSERT_EQ(target.store.InsertSent(0, "Keep me.", "", 0, 0, nstore::ListMode::kElements, nullptr,
                                      1, 0),
              0);
    target.app.SetStyleName(direction, "Kept");
    target.param->GetDictIDManager()->IssueID();
    target.param->GetDefwordMgr()->GetList().AddCopy({"kept", "k", ""});
    ASSERT_EQ(target.colours.SetColor(1, 900, 0), 1);
    const std::string before = target.State();
    const std::string path = link.Dir().File("damaged.edh");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that damages do not add up and each refusal has one
        // cause.
        DdataNativeFileParts parts = good;
        c.damage(parts);
        std::string bytes;
        // The sentences come from the saved document's store and are sound. The writer is expected
        // to accept these parts, so the refusal tested is the reader's.
        ASSERT_EQ(CdataNativeFileWriter(saved.store).BuildBytes(parts, 1, bytes), 0);
        ASSERT_EQ(plat::ReplaceFileContents(path, bytes), 0);
        // Emptied so that the count below covers this read alone: one refusal gives one message,
        // and the path is in it.
        link.Display().Clear();
        EXPECT_EQ(target.file->ReadNativeFile(path.c_str()), CdataNativeFileReader::kDamaged);
        ASSERT_EQ(link.Display().Messages().size(), 1u);
        EXPECT_NE(link.Display().Messages()[0].text.find(path), std::string::npos);
        EXPECT_EQ(target.State(), before);
        EXPECT_EQ(target.app.GetStyleName(direction), "Kept");
    }
}

// Random text of the kinds a document meets: control characters, the edges
// of the code page (single bytes, lead and trail ranges, the NEC and IBM
// rows, user-defined codes, a lead byte left alone), words, and nothing.
class RandomText {
  public:
    // The same seed repeats the same draws within one standard library. The standard does not fix
    // how uniform_int_distribution maps the generator's values, so another library may build other
    // documents from the same seed.
    explicit RandomText(unsigned seed) : random_(seed) {}

    // Gives 0 to below - 1, both included. The argument must be at least 1, because the
    // distribution needs a lower bound that is not above the upper one; callers keep their lengths
    // large enough for that.
    int Number(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    // Joins 0 to maxPieces pieces, so the text can be empty. Joining makes codes that are not in
    // the table: the lone lead byte 81 followed by "word" gives 81 77, a double-byte code with the
    // w as its trail byte. The longest piece has four bytes, so Text(400) stays within 1600.
    std::string Text(size_t maxPieces) {
        static const char* const kPieces[] = {
            "\x01",     "\t",       "\n",       "\r",       "\v",       "\f",       "\x1B",
            "\x1F",     "\x7F",     "\x80",     "\xA0",     "\xA1",     "\xDF",     "\xFD",
            "\xFF",     " ",        "\x81\x40", "\x81\x7E", "\x81\x80", "\x81\xFC", "\x9F\xFC",
            "\xE0\x40", "\xEA\xA4", "\x87\x40", "\xED\x40", "\xFA\x40", "\xFC\x4B", "\xF0\x40",
            "\x81",     "word",     "\\[",      ",",        "\"",
        };
        std::string text;
        const size_t pieces = static_cast<size_t>(Number(static_cast<int>(maxPieces) + 1));
        for (size_t i = 0; i < pieces; ++i) {
            text += kPieces[Number(std::size(kPieces))];
        }
        return text;
    }

  private:
    std::mt19937 random_;
};

// A random document through every edit that leaves something in the file:
// texts up to past the phrases' 16-bit positions, several phrases a side on
// both sides (the translation's carried by the engine's positions), stored
// attribute words, status words, option codes, engine results, memos, empty
// and full category lists with marks in any category, and each field at its
// shortest and longest. Edits the store refuses leave nothing behind.
class RandomDocument {
  public:
    // Keeps references, so the store and the generator must outlive it. The test draws from the
    // same generator, and each draw moves it on: adding, removing or reordering one changes what
    // the rest of that seed produces.
    RandomDocument(CdataNBase& store, RandomText& random, unsigned seed)
        : store_(store), random_(random), seed_(seed) {}

    // Call it with i = 0, 1, 2 and so on: i is the insert position and i + 1 the number the edits
    // use. A failed ASSERT ends this method alone, so the caller has to check HasFatalFailure
    // afterwards.
    void Sentence(int i) {
        // Every tenth seed has one sentence that runs past the limit of
        // phrase positions.
        const bool longOne = i == 0 && seed_ % 10 == 0;
        std::string source = random_.Text(i == 0 ? 400 : 12);
        // Gives 33000 to 40999 bytes, past the 32767 that a signed 16-bit position can hold. The
        // filler adds at least 15 bytes a round even when the random text is empty, so the loop
        // ends.
        const size_t longLength = 33000 + static_cast<size_t>(random_.Number(8000));
        while (longOne && source.size() < longLength) {
            source += random_.Text(4) + "word word word ";
        }
        const std::string translation = random_.Text(12);
        ASSERT_EQ(store_.InsertSent(i, source.c_str(), translation.c_str(), 0, 0,
                                    nstore::ListMode::kElements, nullptr, 1, 0),
                  0);
        const int n = i + 1;
        // The first sentence of seeds 1 to 4 holds every field at an edge.
        const bool edge = i == 0 && seed_ <= 4;
        // When edge is true the draw is skipped, so the first sentence of seeds 1 to 4 gets all
        // four optional fields: memo, option code, engine result and status.
        if (edge || random_.Number(2) == 0) {
            ASSERT_EQ(
                store_.SetMemo(n, Edge(i, 0, 3000, 8).c_str(), nstore::ListMode::kSentences, 1), 0);
        }
        if (edge || random_.Number(3) == 0) {
            ASSERT_EQ(store_.SetOptionCode(n, Word(), nstore::ListMode::kSentences, 0), 0);
        }
        if (edge || random_.Number(3) == 0) {
            // At the edge, seeds 2 and 4 store the largest engine result and seeds 1 and 3 an
            // empty one. The bytes may be zero, so the length and not a terminator has to mark the
            // end.
            const int length =
                edge ? (seed_ % 2 == 0 ? CdataNBase::kMaxEngineResult : 0) : random_.Number(200);
            std::string data(static_cast<size_t>(length), '\0');
            for (char& c : data) {
                c = static_cast<char>(random_.Number(256));
            }
            // The result replaces the source's phrases, so it comes first.
            ASSERT_EQ(store_.StoreEngineResult(n, nstore::ListMode::kSentences, length, data.data(),
                                               nullptr, nullptr, 0),
                      0);
        }
        Attributes(n);
        // Storing normalises the text: its length may differ from the source's.
        Phrases(n, store_.GetTextLength(n, nstore::Side::kSource, nstore::ListMode::kSentences),
                longOne);
        if (edge || random_.Number(3) == 0) {
            // Last: a lock bit refuses later edits, and a separator bit would
            // renumber the sentences after it.
            ASSERT_EQ(
                store_.SetStatus(n, Word() & ~nsent::kSeparator, nstore::ListMode::kSentences, 0),
                0);
        }
    }

    // Categories, at most 32, with empty names among them; marks set in
    // several of them before the current one is chosen.
    void Categories() {
        std::vector<BOOKMARK_CATEGORY> categories;
        // All sources are -1, so none of the new categories points at an earlier one.
        std::vector<int> sources;
        const int count = seed_ == 3 ? 32 : 1 + random_.Number(4);
        for (int i = 0; i < count; ++i) {
            // The first two categories take the ends of the 24-bit colour range, 0 and 0xFFFFFF;
            // later ones take a random value within it.
            const auto colour = static_cast<uint32_t>(i == 0   ? 0
                                                      : i == 1 ? 0xFFFFFF
                                                               : random_.Number(0x1000000));
            categories.push_back({random_.Number(3) == 0 ? "" : random_.Text(4), colour});
            sources.push_back(-1);
        }
        ASSERT_EQ(store_.RemapCategories(categories, sources), 1);
        // SetMark has no category argument and works on the selected one, so a selection comes
        // before each mark. Without elements, as in seed 5, the loop does not run, and Number is
        // not called with 0.
        for (int marks = random_.Number(6); marks > 0 && store_.GetElementCount() > 0; --marks) {
            ASSERT_EQ(store_.SelectCategory(random_.Number(count)), 1);
            ASSERT_EQ(store_.SetMark(1 + random_.Number(store_.GetElementCount()), 1,
                                     nstore::ListMode::kElements, 1),
                      0);
        }
        ASSERT_EQ(store_.SelectCategory(random_.Number(count)), 1);
    }

  private:
    // Text at its shortest, at its longest on the first sentence of seed 1,
    // or random.
    std::string Edge(int i, int shortest, int longest, int pieces) {
        // The longest text goes to the first sentence of seed 1 alone, while all sentences of seed
        // 4 get the shortest, which for a memo is the empty string.
        if (seed_ == 1 && i == 0) {
            return std::string(static_cast<size_t>(longest), 'm');
        }
        return seed_ == 4 ? std::string(static_cast<size_t>(shortest), 'm') : random_.Text(pieces);
    }

    uint16_t Word() {
        // Seeds 1 and 3 give 0xFFFF and seeds 2 and 4 give 0, without a draw. Later seeds pick one
        // of four: 0, 0xFFFF, or in two of the four a random 16-bit word.
        const int pick = seed_ <= 4 ? static_cast<int>(seed_ % 2) : random_.Number(4);
        return static_cast<uint16_t>(pick == 0 ? 0 : pick == 1 ? 0xFFFF : random_.Number(0x10000));
    }

    // Colours and the other stored bits on some bytes of a side, the word's
    // whole range among them.
    void Attributes(int n) {
        for (int side = 0; side < 2; ++side) {
            if (random_.Number(3) != 0) {
                continue;
            }
            const NSideView v =
                store_.GetSideView(n, nstore::SideOf(side), nstore::ListMode::kSentences);
            // Copies length + 1 words, the extra one belonging to the NUL. The copy is changed and
            // handed back through SetAttrs, which takes the whole side at once.
            std::vector<uint16_t> words(v.attrs, v.attrs + v.length + 1);
            for (size_t k = 0; k < words.size(); ++k) {
                // About a quarter of the words change. The last one, the terminator's, only gains
                // bits within 0x3FF and keeps its others; the rest may also be replaced outright
                // by Word().
                if (random_.Number(4) == 0) {
                    words[k] = k + 1 == words.size() || random_.Number(3) != 0
                                   ? static_cast<uint16_t>(words[k] | random_.Number(0x400))
                                   : Word();
                }
            }
            ASSERT_EQ(store_.SetAttrs(n, nstore::SideOf(side), words.data(),
                                      nstore::ListMode::kSentences, 1),
                      0);
        }
    }

    // Plain and tag phrases on the source, some past the 16-bit limit when
    // the sentence is long, then the engine's positions carry them into the
    // translation.
    void Phrases(int n, int length, bool longOne) {
        // The draws below need two bytes: length 2 leads to Number(1), but length 1 would lead to
        // Number(0).
        if (length < 2) {
            return;
        }
        // The last byte a phrase may end on, and phrases beyond it, which
        // the store refuses.
        if (longOne) {
            // This phrase ends on 32767, the largest int16_t value, and has to be accepted. The
            // check before it makes sure that the text, after normalising, still reaches that far.
            ASSERT_GT(length, 32767);
            ASSERT_EQ(store_.AddPhraseAt(n, 32760, 32767, nstore::ListMode::kSentences, 2, 1), 0);
        }
        const int wanted = longOne ? 12 : random_.Number(5);
        for (int k = 0; k < wanted; ++k) {
            // In a long sentence even rounds start at 32700 or later, around the limit, and odd
            // rounds within the first 32000 bytes. The end lies at most 89 bytes on and not past
            // the last byte. Results are ignored, since a refusal is a valid outcome here.
            const int at = longOne && k % 2 == 0 ? 32700 + random_.Number(length - 32700)
                                                 : random_.Number(std::min(length, 32000) - 1);
            const int last = std::min(length - 1, at + random_.Number(90));
            if (last - at >= 4 && random_.Number(3) == 0) {
                // Keeps at < value < value2 < last. With at 10 and last 14, value is 11 and value2
                // is 12 or 13, which is why a tag phrase needs a distance of at least 4. The form
                // with 0x20 passes value - 1, which may equal at.
                const int value = at + 1 + random_.Number(last - at - 3);
                const int value2 = value + 1 + random_.Number(last - value - 1);
                const bool paired = random_.Number(2) == 0;
                store_.AddTagPhrase(n, at, last, paired ? value : value - 1, value2,
                                    nstore::ListMode::kSentences,
                                    (paired ? 0x10 : 0x20) | random_.Number(9), 1);
            } else {
                store_.AddPhraseAt(n, at, last, nstore::ListMode::kSentences, random_.Number(9), 1);
            }
        }
        const int16_t* table =
            store_.GetPhrases(n, nstore::Side::kSource, nstore::ListMode::kSentences);
        // Word 0 of the table is the count of phrases. With none there is nothing to carry over,
        // and otherwise half the sentences keep a translation without phrases.
        if (table[0] == 0 || random_.Number(2) == 0) {
            return;
        }
        const int visible = NVisibleLength(
            store_.GetSideView(n, nstore::Side::kTarget, nstore::ListMode::kSentences), false);
        // Builds the count and then three words for each phrase: the first word of its table item,
        // a start and an end. Both draws run from -1 to the visible length, and min and max put
        // them in order, so a phrase may be placed, unplaced with -1 twice, or have -1 for its
        // start alone.
        std::vector<int16_t> positions(1, table[0]);
        for (int k = 0; k < table[0]; ++k) {
            const int a = random_.Number(visible + 2) - 1;  // -1: not placed
            const int b = random_.Number(visible + 2) - 1;
            positions.insert(positions.end(), {table[1 + k * nphrase::kItemWords],
                                               static_cast<int16_t>(std::min(a, b)),
                                               static_cast<int16_t>(std::max(a, b))});
        }
        store_.MapEnginePhrases(n, nstore::ListMode::kSentences, positions.data(), 1);
    }

    CdataNBase& store_;
    RandomText& random_;
    unsigned seed_;
};

TEST_P(NativeFileDocument, RandomDocumentsReadBackEqual) {
    const int direction = GetParam();
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Twice the seed plus the direction gives each pair its own sequence: seed 1 uses 2 and 3,
        // seed 2 uses 4 and 5.
        RandomText random(seed * 2 + static_cast<unsigned>(direction));
        Document saved(link, direction, 1);
        RandomDocument document(saved.store, random, seed);
        // Seed 5 has no sentences, so a document without elements is written and read as well; the
        // others have 1 to 7.
        const int sentences = seed == 5 ? 0 : 1 + random.Number(7);
        for (int i = 0; i < sentences; ++i) {
            document.Sentence(i);
            // Stops the test at the first fatal failure in the helper instead of going on with a
            // half-made document.
            ASSERT_FALSE(HasFatalFailure());
        }
        document.Categories();
        ASSERT_FALSE(HasFatalFailure());
        // The file's extension field has 16 bytes. Seed 1 fills it to the last with a dot and 15
        // characters, and seed 4 leaves it empty.
        saved.io->SetExtension(seed == 1 ? ".0123456789abcde" : seed == 4 ? "" : ".sgm");

        // Defined words come in as the editor, the paste and the import take
        // them: through the input rules.
        CdefwordMgr& words = *saved.param->GetDefwordMgr();
        words.SetInUse(random.Number(2));
        // Seed 1 fills the list to its limit with texts of up to 200 pieces; the other seeds have
        // 0 to 5 words.
        const int count = seed == 1 ? CdefwordMgr::DefinedWordLimit : random.Number(6);
        for (int i = 0; i < count; ++i) {
            std::string headword = random.Text(seed == 1 ? 200 : 10);
            std::string translation = random.Text(seed == 1 ? 200 : 10);
            // Both functions work on the string in place and depend on the direction, so the list
            // receives the text as the rules leave it, and that is what the file must carry.
            FixDefwordHeadword(headword, direction);
            FixDefwordTranslation(translation, direction);
            words.GetList().AddCopy({headword, translation, random.Number(2) == 0 ? "" : "P"});
        }

        const std::string path = link.Dir().File("random.edh");
        ASSERT_EQ(saved.file->WriteNativeFile(path.c_str(), 1), 0);
        // A new target for each seed, so that nothing of the previous document can stand in for a
        // part the file lost.
        Document opened(link, direction, 2);
        ASSERT_EQ(opened.file->ReadNativeFile(path.c_str()), 0);
        EXPECT_EQ(opened.State(), saved.State());
        // Compared as values too, without going through the writer as State() does.
        EXPECT_EQ(opened.store.GetCategories(), saved.store.GetCategories());
    }
}

// Each test runs twice, reported as EJ for 0 and JE for 1.
INSTANTIATE_TEST_SUITE_P(Directions, NativeFileDocument, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "EJ" : "JE"; });

}  // namespace

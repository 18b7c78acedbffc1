/*
 * Tests phrases, the marked byte ranges on a sentence's text, and the engine results stored beside
 * them. A phrase table holds inclusive 16-bit byte positions that have to follow each edit of the
 * text, so the tests edit, read the table back and compare whole entries. Tag phrases also hide
 * their tags from the visible text and are carried into a translation. The engine tests build
 * encoded word links with EncodeJe and check the colours they give, the record's place and size,
 * and that one combined store equals its separate steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "client/modules/data/store/dataNCharPos.h"
#include "client/modules/data/store/dataNTypes.h"
#include "client/modules/data/storeFixture.h"
#include "platform/codePage.h"

namespace {

// Entries of a side's phrase table as (kind, start, end, value, value2).
std::vector<std::vector<int>> Table(CdataNBase& store, int sentence, int side) {
    // The table is one run of 16-bit values: the number of entries, then five values for each
    // entry.
    const int16_t* t =
        store.GetPhrases(sentence, nstore::SideOf(side), nstore::ListMode::kSentences);
    std::vector<std::vector<int>> out;
    for (int k = 0; k < t[0]; ++k) {
        const int16_t* it = t + 1 + k * 5;
        out.push_back({it[0], it[1], it[2], it[3], it[4]});
    }
    return out;
}

std::vector<unsigned> Ids(const std::vector<CmsgMessage>& messages) {
    std::vector<unsigned> ids;
    for (const auto& m : messages) {
        ids.push_back(m.id);
    }
    return ids;
}

// Gives these tests a suite name of their own on the common store fixture.
class PhraseTest : public StoreTest {};

TEST_F(PhraseTest, AddingPhrasesOrdersAndRefuses) {
    Add("abcdefghij", "x", 0x0003);
    // Byte ranges, code 2 (plain).
    EXPECT_EQ(store->AddPhraseAt(1, 2, 5, nstore::ListMode::kSentences, 2, 1), 0);
    // Phrases may nest but not cross. 2..5 lies inside 2..8, and the outer one comes first in the
    // table although it was added later.
    EXPECT_EQ(store->AddPhraseAt(1, 2, 8, nstore::ListMode::kSentences, 2, 1),
              0);  // same start, longer: first
    EXPECT_EQ(Table(*store, 1, 0),
              (std::vector<std::vector<int>>{{2, 2, 8, 0, 0}, {2, 2, 5, 0, 0}}));
    EXPECT_EQ(store->GetStatus(1, nstore::ListMode::kSentences) & 0x0001,
              0);  // adding clears the translated bit
    // 4..9 starts inside 2..8 and ends outside it, so the two would cross.
    EXPECT_EQ(store->AddPhraseAt(1, 4, 9, nstore::ListMode::kSentences, 2, 1),
              -1);  // overlaps the end of 2..8
    EXPECT_EQ(store->AddPhraseAt(1, 2, 5, nstore::ListMode::kSentences, 2, 1), -1);  // same range
    // Code 1 refuses phrases inside it, and a code-1 phrase around another.
    EXPECT_EQ(store->AddPhraseAt(1, 0, 1, nstore::ListMode::kSentences, 1, 1), 0);
    EXPECT_EQ(store->AddPhraseAt(1, 0, 0, nstore::ListMode::kSentences, 2, 1), -1);
    EXPECT_EQ(store->AddPhraseAt(1, 2, 9, nstore::ListMode::kSentences, 1, 1), -1);
    // One id for each refusal, in order: crossing, same range, inside a code 1 phrase, and code 1
    // around another phrase.
    EXPECT_EQ(Ids(Messages()), (std::vector<unsigned>{40100, 40101, 40102, 40102}));
    // Positions per entry in characters and the phrases covering a position.
    int16_t out[1 + 32 * 3];
    // This form takes a count and three values for each phrase, so the buffer has room for the 32
    // phrases a sentence can hold. The three here are 0..1, 2..8 and 2..5.
    ASSERT_EQ(store->GetPhrasePositions(1, nstore::Side::kSource, nstore::ListMode::kSentences, out,
                                        std::size(out)),
              3);
    EXPECT_EQ(out[1], 4);  // code 1 is kind 4 in an English-to-Japanese document
    int16_t kinds[4], indexes[4];
    // Position 3 lies in 2..8 and 2..5 but not in 0..1. The indexes count from 1 in table order,
    // which gives 2 and 3.
    EXPECT_EQ(store->GetPhrasesAt(1, 3, nstore::Side::kSource, nstore::ListMode::kSentences, kinds,
                                  indexes, 4),
              2);
    EXPECT_EQ(indexes[0], 2);  // the outer one first
    EXPECT_EQ(indexes[1], 3);
}

TEST_F(PhraseTest, TheThirtyThirdPhraseIsRefused) {
    Add(std::string(70, 'a'));
    // One-byte phrases at 0, 2, 4 and so on up to 62, with a free byte between them so that none
    // overlap.
    for (int k = 0; k < 32; ++k) {
        ASSERT_EQ(store->AddPhraseAt(1, 2 * k, 2 * k, nstore::ListMode::kSentences, 2, 1), 0) << k;
    }
    // 66..67 is free and inside the 70 bytes, so the number of phrases is the one reason to refuse
    // it.
    EXPECT_EQ(store->AddPhraseAt(1, 66, 67, nstore::ListMode::kSentences, 2, 1), -1);
    EXPECT_EQ(Messages().back().id, 40105u);
}

// A phrase's positions are 16-bit: every edit that would put one past byte
// 32,767 is refused with a message and leaves the document as it was.
TEST_F(PhraseTest, NoEditPutsAPhrasePastTheSixteenBitLimit) {
    constexpr int kLast = 32767;
    Add(std::string(70000, 'a'), "x");
    // The phrase covers 32,757 to 32,767. A single byte put in before it would move its end past
    // the limit.
    ASSERT_EQ(store->AddPhraseAt(1, kLast - 10, kLast, nstore::ListMode::kSentences, 2, 1),
              0);                      // ends on the last byte
    Add(std::string(kLast - 1, 'b'));  // a blank and "cc" would end at 32,768
    Add("cc");
    ASSERT_EQ(store->AddPhraseAt(3, 0, 1, nstore::ListMode::kSentences, 2, 1), 0);
    // The translation has 32,762 bytes. With the seven bytes of <b> and </b> it would have 32,769.
    Add("<b>bold</b>", std::string(kLast - 5, 'f'));
    ASSERT_EQ(store->AddTagPhrase(4, 0, 10, 2, 7, nstore::ListMode::kSentences, 0x10 | 2, 1), 0);
    // Taken once for all the cases: a refused edit changes nothing, so each case starts from this
    // same document.
    const std::string before = Dump();

    const int16_t positions[] = {1, 0, 0, 3};
    // Each edit is kept as a function, so that one loop can make the same checks on all of them.
    struct Case {
        const char* what;
        std::function<short()> edit;
    };
    const std::vector<Case> cases = {
        {"phrase past the limit",
         [&] { return store->AddPhraseAt(1, 33000, 33010, nstore::ListMode::kSentences, 2, 1); }},
        {"phrase past 65,535",
         [&] { return store->AddPhraseAt(1, 65540, 65550, nstore::ListMode::kSentences, 2, 1); }},
        {"phrase across the limit",
         [&] { return store->AddPhraseAt(1, 0, kLast + 1, nstore::ListMode::kSentences, 2, 1); }},
        {"phrase by characters",
         [&] {
             // Here the range is given in characters; the text has one byte for each, so the limit
             // is passed at the same numbers.
             return store->AddPhrase(1, 40000, 40010, nstore::Side::kSource,
                                     nstore::ListMode::kSentences, 6, 1, 1, 1);
         }},
        {"tag phrase",
         [&] {
             return store->AddTagPhrase(1, 40000, 40010, 40002, 40007, nstore::ListMode::kSentences,
                                        0x12, 1);
         }},
        {"typing before a phrase",
         [&] {
             // The offset is left out and so is 0: the typed character goes in before the phrase.
             return store->InsertChar({.sentence = 1, .side = nstore::Side::kSource}, 'z', 0x0801,
                                      nstore::ListMode::kSentences);
         }},
        {"pasting before a phrase",
         [&] {
             return store->InsertText({.sentence = 1, .offset = 5, .side = nstore::Side::kSource},
                                      "zz", 2, nstore::ListMode::kSentences, 1);
         }},
        {"joining behind a long sentence", [&] { return store->JoinRange(2, 3); }},
        {"tags carried past the limit",
         [&] { return store->MapEnginePhrases(4, nstore::ListMode::kSentences, positions, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the message of the case before could satisfy the check on the last
        // message.
        ClearMessages();
        EXPECT_EQ(c.edit(), -1);
        EXPECT_TRUE(Dump() == before);  // a long dump: not printed
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().back().id, 40106u);
    }
    // Text after the last phrase, and phrases before the limit, still go in.
    EXPECT_EQ(store->InsertText({.sentence = 1, .offset = kLast + 1, .side = nstore::Side::kSource},
                                "zz", 2, nstore::ListMode::kSentences, 1),
              0);
    EXPECT_EQ(store->AddPhraseAt(1, 0, 5, nstore::ListMode::kSentences, 2, 1), 0);
}

// A sentence loads byte for byte: a double-byte character whose second byte
// lies in the half-width katakana's range leaves the text, and so every
// phrase position, as it was stored.
TEST_F(PhraseTest, PhrasesKeepTheirBytesWhenTheSentenceLoadsAgain) {
    // "cd" is at 4..5, since the carriage return and the line feed take a byte each.
    Add("ab\r\ncd", "x");
    ASSERT_EQ(store->AddPhraseAt(1, 4, 5, nstore::ListMode::kSentences, 2, 1), 0);
    // Two bytes go in at the start, so the phrase moves from 4..5 to 6..7.
    ASSERT_EQ(store->InsertText({.sentence = 1, .side = nstore::Side::kSource}, "\x81\xA1", 2,
                                nstore::ListMode::kSentences, 1),
              0);
    // The text is saved before the memo is changed, so that the second edit works on the stored
    // sentence and not on the first edit's copy.
    ASSERT_EQ(store->CommitCurrent(), 0);
    ASSERT_EQ(store->SetMemo(1, "loaded again", nstore::ListMode::kSentences, 1), 0);
    ASSERT_EQ(store->CommitCurrent(), 0);
    // The literal is split because 'a' and 'b' are hexadecimal digits and would be read as part of
    // the \xA1 escape.
    EXPECT_EQ(Text(1, 0),
              "\x81\xA1"
              "ab\r\ncd");
    EXPECT_EQ(Table(*store, 1, 0), (std::vector<std::vector<int>>{{2, 6, 7, 0, 0}}));
}

TEST_F(PhraseTest, DeletingTextShortensOrDropsPhrases) {
    Add("abcdefghij");
    ASSERT_EQ(store->AddPhraseAt(1, 2, 5, nstore::ListMode::kSentences, 2, 1), 0);
    // Byte 3 lies inside 2..5, so the start stays and the end moves down to 4.
    ASSERT_EQ(store->DeleteChar({.sentence = 1, .offset = 3, .side = nstore::Side::kSource},
                                nstore::ListMode::kSentences),
              0);  // inside: shortened
    EXPECT_EQ(Table(*store, 1, 0), (std::vector<std::vector<int>>{{2, 2, 4, 0, 0}}));
    ASSERT_EQ(store->DeleteChars({.sentence = 1, .side = nstore::Side::kSource}, 1,
                                 nstore::ListMode::kSentences, 1),
              0);  // before: moved
    EXPECT_EQ(Table(*store, 1, 0), (std::vector<std::vector<int>>{{2, 1, 3, 0, 0}}));
    // Bytes 1 to 3 are the whole phrase by now, and a phrase with nothing left is removed, not
    // kept empty.
    ASSERT_EQ(store->DeleteChars({.sentence = 1, .offset = 1, .side = nstore::Side::kSource}, 3,
                                 nstore::ListMode::kSentences, 1),
              0);  // all of it: dropped
    EXPECT_TRUE(Table(*store, 1, 0).empty());
}

TEST_F(PhraseTest, TagPhrasesHideTheirTagsUntilRemoved) {
    Add("<b>bold</b> x");
    // Paired tag: opening tag 0..2, closing tag 7..10.
    ASSERT_EQ(store->AddTagPhrase(1, 0, 10, 2, 7, nstore::ListMode::kSentences, 0x10 | 2, 1), 0);
    EXPECT_EQ(Visible(1, 0), "bold x");
    EXPECT_EQ(store->GetPhraseClass(1, nstore::Side::kSource, nstore::ListMode::kSentences), 2);
    EXPECT_EQ(store->IsPhraseOpenAt(1, 1, nstore::Side::kSource, nstore::ListMode::kSentences), 1);
    // A position at the start of the content lands before the opening tag.
    EXPECT_EQ(store->CharToByte(1, nstore::Side::kSource, 0, nstore::ListMode::kSentences, 2), 0);
    // Removing the phrase leaves the text alone: the tags become visible again as plain
    // characters, and a message says so.
    ASSERT_EQ(store->RemovePhrase({.sentence = 1, .offset = 1, .side = nstore::Side::kSource},
                                  nstore::ListMode::kSentences, 1),
              0);
    EXPECT_EQ(Visible(1, 0), "<b>bold</b> x");
    EXPECT_EQ(Messages().back().id, 40104u);
    // Out-of-range tag positions are refused.
    EXPECT_EQ(store->AddTagPhrase(1, 0, 99, 2, 7, nstore::ListMode::kSentences, 0x10 | 2, 1), -1);
    ASSERT_EQ(store->AddTagPhrase(1, 0, 10, 2, 7, nstore::ListMode::kSentences, 0x10 | 2, 1), 0);
    ASSERT_EQ(store->RemoveTagPhrases(1, nstore::ListMode::kSentences, 1, 1), 0);
    EXPECT_EQ(Visible(1, 0), "<b>bold</b> x");
    EXPECT_EQ(store->GetPhraseClass(1, nstore::Side::kSource, nstore::ListMode::kSentences), 0);
}

TEST_F(PhraseTest, PossessiveStaysOutsideAKind4Phrase) {
    Add("John's book");
    // Selection "John's" (characters 0..6, end exclusive).
    ASSERT_EQ(
        store->AddPhrase(1, 0, 6, nstore::Side::kSource, nstore::ListMode::kSentences, 4, 0, 1, 1),
        0);
    EXPECT_EQ(Table(*store, 1, 0), (std::vector<std::vector<int>>{{1, 0, 3, 0, 0}}));
    // The next selection gives the range 0..3 again, which would be refused while the first phrase
    // is there.
    ASSERT_EQ(store->ClearPhrases(1, nstore::Side::kSource, nstore::ListMode::kSentences, 1), 0);
    // A selection that itself ends at the apostrophe keeps its end.
    ASSERT_EQ(
        store->AddPhrase(1, 0, 4, nstore::Side::kSource, nstore::ListMode::kSentences, 4, 1, 1, 1),
        0);
    EXPECT_EQ(Table(*store, 1, 0), (std::vector<std::vector<int>>{{1, 0, 3, 0, 0}}));
    // Snapping widens a partial selection to whole words.
    ASSERT_EQ(store->ClearPhrases(1, nstore::Side::kSource, nstore::ListMode::kSentences, 1), 0);
    // Characters 8 and 9 are the "oo" of "book"; the stored range 7..10 is the whole word. Kind 5
    // is stored as code 0.
    ASSERT_EQ(
        store->AddPhrase(1, 8, 10, nstore::Side::kSource, nstore::ListMode::kSentences, 5, 0, 1, 1),
        0);
    EXPECT_EQ(Table(*store, 1, 0), (std::vector<std::vector<int>>{{0, 7, 10, 0, 0}}));
    // The selection ends before it starts.
    EXPECT_EQ(
        store->AddPhrase(1, 5, 4, nstore::Side::kSource, nstore::ListMode::kSentences, 5, 1, 1, 1),
        -1);
    EXPECT_EQ(Messages().back().id, 40053u);
}

TEST_F(PhraseTest, KindMappingRoundTrips) {
    for (int direction : {0, 1}) {
        for (int kind = 4; kind <= 12; ++kind) {
            const int code = CdataNBase::PhraseKindToCode(kind, direction);
            // The direction is tested too, because code 0 is a real code in the other one: kind 5
            // was stored under it above.
            if (direction == 1 && code == 0) {
                continue;  // kinds 4-7 have no code of their own here
            }
            EXPECT_EQ(CdataNBase::PhraseCodeToKind(code, direction, 0), kind)
                << direction << " " << kind;
        }
    }
    EXPECT_EQ(CdataNBase::PhraseCodeToKind(0, 1, 0x10), 15);
}

TEST_F(PhraseTest, EngineResultsAreStoredInPlaceOrMoved) {
    Open(0);  // Japanese to English: the store decodes the data itself
    Add("abc", "xyz", 0x0101);
    const std::string data(100, 'r');
    ASSERT_EQ(store->StoreEngineResult(1, nstore::ListMode::kSentences, 100, data.data(), nullptr,
                                       nullptr, 0),
              0);
    const int32_t offset = store->GetBlobOffset(1, nstore::ListMode::kSentences);
    EXPECT_GE(offset, 0);
    // The second result is shorter and fits where the first one was, so the offset stays the same.
    ASSERT_EQ(store->StoreEngineResult(1, nstore::ListMode::kSentences, 50, data.data(), nullptr,
                                       nullptr, 0),
              0);
    EXPECT_EQ(store->GetBlobOffset(1, nstore::ListMode::kSentences), offset);
    char buf[200];
    int32_t length = 0;
    // The return value is not the data length: 140 is returned here, while the length comes back
    // as 50.
    EXPECT_EQ(store->GetEngineResult(1, nstore::ListMode::kSentences, &length, buf, sizeof buf,
                                     nullptr, 0, nullptr, 0),
              140);
    EXPECT_EQ(length, 50);
    // Without data or positions the result and both tables go.
    ASSERT_EQ(
        store->StoreEngineResult(1, nstore::ListMode::kSentences, 0, nullptr, nullptr, nullptr, 0),
        0);
    EXPECT_EQ(store->GetBlobOffset(1, nstore::ListMode::kSentences), -1);
    EXPECT_EQ(store->GetEngineResult(1, nstore::ListMode::kSentences, &length, buf, sizeof buf,
                                     nullptr, 0, nullptr, 0),
              0);
    EXPECT_EQ(length, 0);
}

// Each phrase table is read within its own capacity: one that does not fit
// is left empty and the read fails, and nothing past it is written.
TEST_F(PhraseTest, EngineResultTablesStayWithinTheirOwnCapacities) {
    Add("abcdefghij", "x", 0x0003);
    ASSERT_EQ(store->AddPhraseAt(1, 0, 1, nstore::ListMode::kSentences, 2, 1), 0);
    ASSERT_EQ(store->AddPhraseAt(1, 4, 6, nstore::ListMode::kSentences, 2, 1), 0);
    char buf[16];
    int32_t length = 0;
    int16_t source[8];
    int16_t translation[4];
    // -7 is a marker that shows which elements the calls leave unwritten.
    std::fill(std::begin(source), std::end(source), int16_t{-7});
    std::fill(std::begin(translation), std::end(translation), int16_t{-7});
    // Two phrases need 1 + 2 * 3 = 7 elements. With a capacity of 4 the table gets a count of 0,
    // the call fails, and the elements from 4 on keep their marker.
    EXPECT_EQ(store->GetEngineResult(1, nstore::ListMode::kSentences, &length, buf, sizeof buf,
                                     source, 4, translation, 4),
              -1);
    EXPECT_EQ(source[0], 0);
    EXPECT_EQ(std::vector<int16_t>(source + 4, source + 8), std::vector<int16_t>(4, -7));

    // 7 is exactly enough for the source. One element is enough for the empty translation table,
    // as that is just its count.
    EXPECT_EQ(store->GetEngineResult(1, nstore::ListMode::kSentences, &length, buf, sizeof buf,
                                     source, 7, translation, 1),
              0);
    EXPECT_EQ(source[0], 2);
    EXPECT_EQ(source[7], -7);
    EXPECT_EQ(translation[0], 0);
    EXPECT_EQ(translation[1], -7);
}

// Analysis data in the Japanese-to-English encoding: header, count, codes,
// two texts.
std::string EncodeJe(const std::vector<int>& values) {
    std::string out = "\x01\x02";
    // Writes a value in one to three bytes, with the first byte telling the length: up to 0x7F as
    // it is, then 0x80 to 0xBF with one more byte, then 0xC0 to 0xDF with two more. 300 (0x12C)
    // becomes 81 2C and 0x8009 becomes C0 80 09; -1 has the byte FF to itself.
    auto code = [&](int v) {
        if (v == -1) {
            out += '\xFF';
        } else if (v < 0x80) {
            out += static_cast<char>(v);
        } else if (v < 0x4000) {
            out += static_cast<char>(0x80 | (v >> 8));
            out += static_cast<char>(v & 0xFF);
        } else {
            out += static_cast<char>(0xC0 | ((v >> 16) & 0x1F));
            out += static_cast<char>((v >> 8) & 0xFF);
            out += static_cast<char>(v & 0xFF);
        }
    };
    // The count goes through the same code as the values, so it too can take more than one byte.
    code(static_cast<int>(values.size()));
    for (int v : values) {
        code(v);
    }
    // The zero bytes are added as characters, because a literal with a zero inside would be cut
    // off there when made into a string.
    out += std::string("src") + '\0' + "trn" + '\0';
    return out;
}

// Word links of a six-character pair: one record (two source ranges, one
// translation range, code 2) and one with bit 15 set; records at byte 8,
// ranges at byte 36.
std::string SixCharacterLinks() {
    // The values are 16-bit words, so byte offset 8 is index 4 and byte offset 36 is index 18. Two
    // records of seven words fill 4 to 17, and three ranges of start and length follow.
    std::vector<int> t(18 + 8, 0);
    t[0] = 2;
    t[2] = 8;
    t[3] = 36;
    const int r0 = 4;  // word index of record 0
    // Starting at range 0, two source ranges and one translation range; the word at + 5 is the
    // colour code.
    t[r0 + 0] = 0, t[r0 + 1] = 2, t[r0 + 2] = 1, t[r0 + 5] = 2;
    const int r1 = 11;
    // This record points at the same first range. Its 9 must not show up in the colours, and
    // source byte 0 keeps the 2 of the first record.
    t[r1 + 0] = 0, t[r1 + 1] = 1, t[r1 + 2] = 0, t[r1 + 5] = 0x8000 + 9;
    const int g = 18;
    t[g + 0] = 0, t[g + 1] = 1;  // source "a"
    t[g + 2] = 3, t[g + 3] = 2;  // source "de"
    t[g + 4] = 4, t[g + 5] = 1;  // translation "y"
    return EncodeJe(t);
}

TEST_F(PhraseTest, WordLinksColourCorrespondingRanges) {
    Open(0);
    Add("abcdef", "uvwxyz", 0x0101);
    const std::string data = SixCharacterLinks();
    // No ApplyWordLinks call comes after this one: with 1 as the last argument, storing the result
    // colours the texts as well.
    ASSERT_EQ(
        store->StoreEngineResult(1, nstore::ListMode::kSentences, static_cast<int>(data.size()),
                                 data.data(), nullptr, nullptr, 1),
        0);
    const uint16_t* src = store->GetAttrs(1, nstore::Side::kSource, nstore::ListMode::kSentences);
    const uint16_t* trn = store->GetAttrs(1, nstore::Side::kTarget, nstore::ListMode::kSentences);
    std::string srcColours, trnColours;
    for (int i = 0; i < 6; ++i) {
        // The low seven bits hold the colour. Unlinked characters have 1, and the linked ones,
        // source bytes 0, 3 and 4 and translation byte 4, have 2.
        srcColours += std::to_string(src[i] & 0x7F);
        trnColours += std::to_string(trn[i] & 0x7F);
    }
    EXPECT_EQ(srcColours, "211221");
    EXPECT_EQ(trnColours, "111121");
}

// A translation stored in one edit leaves the sentence as storing its text,
// word links, engine result, status and option code in turn does: with the
// engine's data, without it, and over a record of an earlier translation.
TEST_F(PhraseTest, ATranslationStoredInOneEditEqualsItsPartsStoredInTurn) {
    Open(0);
    // Writes everything the two ways of storing could leave different into one string: status,
    // option code, both texts with their attributes and phrases, and the engine record.
    auto element = [this](int s) {
        std::string out = std::to_string(store->GetStatus(s, nstore::ListMode::kSentences)) + "/" +
                          std::to_string(store->GetOptionCode(s, nstore::ListMode::kSentences));
        for (int side = 0; side < 2; ++side) {
            out += "|" + Text(s, side);
            const uint16_t* a =
                store->GetAttrs(s, nstore::SideOf(side), nstore::ListMode::kSentences);
            // Runs up to and including the text length, so that the attribute of the terminator is
            // compared as well.
            for (int k = 0;
                 k <= store->GetTextLength(s, nstore::SideOf(side), nstore::ListMode::kSentences);
                 ++k) {
                out += "." + std::to_string(a[k]);
            }
            for (const auto& entry : Table(*store, s, side)) {
                for (int v : entry) {
                    out += ":" + std::to_string(v);
                }
            }
        }
        char record[400] = {};
        int32_t length = 0;
        const int32_t read = store->GetEngineResult(s, nstore::ListMode::kSentences, &length,
                                                    record, sizeof record, nullptr, 0, nullptr, 0);
        return out + "|" + std::to_string(read) + std::string(record, length);
    };
    const std::string links = SixCharacterLinks();
    // One entry whose range 0 to 5 covers the six characters between the tags.
    const int16_t sourcePositions[] = {1, 6, 0, 5};
    const int16_t translationPositions[] = {1, 6, 0, 5};
    // The empty string still has a non-null data pointer, so the second round tests a length of 0
    // and not missing data.
    for (const std::string& info : {links, std::string(), std::string(300, 'x')}) {
        const bool earlier = info.size() == 300;
        // Two equal sentences are made in each round, one for each way of storing. In the last
        // round both already hold a record of 20 bytes, which the 300 new ones replace.
        for (int copy = 0; copy < 2; ++copy) {
            Add("<b>abcdef</b>", "old", 0x0101);
            const int s = store->GetElementCount();
            ASSERT_EQ(
                store->AddTagPhrase(s, 0, 12, 2, 9, nstore::ListMode::kSentences, 0x10 | 2, 1), 0);
            if (earlier) {
                ASSERT_EQ(store->StoreEngineResult(s, nstore::ListMode::kSentences, 20,
                                                   links.data(), sourcePositions, nullptr, 0),
                          0);
            }
        }
        const int inTurn = store->GetElementCount() - 1;
        const int inOne = inTurn + 1;
        const int length = static_cast<int>(info.size());
        // The text has to come first, because the links colour the characters of the new
        // translation.
        ASSERT_EQ(store->SetTextTranslated(inTurn, nstore::Side::kTarget, "uvwxyz",
                                           nstore::ListMode::kSentences, 1),
                  0);
        ASSERT_EQ(store->ApplyWordLinks(inTurn, nstore::ListMode::kSentences, info.data(), length,
                                        translationPositions),
                  0);
        ASSERT_EQ(store->StoreEngineResult(inTurn, nstore::ListMode::kSentences, length,
                                           info.data(), sourcePositions, translationPositions, 0),
                  0);
        ASSERT_EQ(store->SetStatus(inTurn, 0x0301, nstore::ListMode::kSentences, 1), 0);
        ASSERT_EQ(store->SetOptionCode(inTurn, 3, nstore::ListMode::kSentences, 1), 0);
        ASSERT_EQ(store->CommitCurrent(), 0);

        NEngineTranslation translation;
        translation.text = "uvwxyz";
        translation.info = info.data();
        translation.infoLength = length;
        translation.sourcePhrases = sourcePositions;
        translation.translationPhrases = translationPositions;
        translation.status = 0x0301;
        translation.optionCode = 3;
        ASSERT_EQ(store->StoreTranslation(inOne, nstore::ListMode::kSentences, translation), 0);
        // The record has to be written out before it is read back in the comparison.
        ASSERT_EQ(store->FlushEngineRecords(), 0);
        EXPECT_EQ(element(inOne), element(inTurn)) << info.size();
        // Neither way was given the tags: they are carried over from the source phrase.
        EXPECT_EQ(Text(inOne, 1), "<b>uvwxyz</b>");
        EXPECT_EQ(store->GetUndoType(), 0);
    }
}

TEST_F(PhraseTest, TranslationMemoryOriginColoursTheTranslation) {
    Add("abc", "xyz", 0x0201);
    // There is no link data here, so colour 7 on the translation comes from the state of the
    // sentence.
    ASSERT_EQ(store->ApplyWordLinks(1, nstore::ListMode::kSentences, nullptr, 0, nullptr), 0);
    const uint16_t* trn = store->GetAttrs(1, nstore::Side::kTarget, nstore::ListMode::kSentences);
    EXPECT_EQ(trn[0] & 0x7F, 7);
    EXPECT_EQ(trn[2] & 0x7F, 7);
}

TEST_F(PhraseTest, TagsAreCarriedIntoTheTranslation) {
    Add("<b>bold</b>", "FETT");
    ASSERT_EQ(store->AddTagPhrase(1, 0, 10, 2, 7, nstore::ListMode::kSentences, 0x10 | 2, 1), 0);
    // One entry, with the range 0 to 3 for the four letters of "FETT". The three bytes of <b> go
    // in front and the four of </b> behind, which gives 0..10 with the inner positions 2 and 7.
    const int16_t positions[] = {1, 6, 0, 3};
    ASSERT_EQ(store->MapEnginePhrases(1, nstore::ListMode::kSentences, positions, 1), 0);
    EXPECT_EQ(Text(1, 1), "<b>FETT</b>");
    EXPECT_EQ(Visible(1, 1), "FETT");
    EXPECT_EQ(Table(*store, 1, 1), (std::vector<std::vector<int>>{{0x12, 0, 10, 2, 7}}));
    // Two entries against the single phrase of the source: the counts must agree.
    const int16_t wrongCount[] = {2, 6, 0, 3, 6, 0, 1};
    EXPECT_EQ(store->MapEnginePhrases(1, nstore::ListMode::kSentences, wrongCount, 1), -1);
}

// One walk of a side finds, for every position and placement, the byte a
// walk for each position finds: over hidden tag bytes, double-byte
// characters, a leading hidden byte and positions past the end.
TEST(PhraseVisibleBytes, FindWhatNCharToByteFinds) {
    using namespace nattr;
    const uint16_t shown = kVisible;
    // Visible are bytes 1, 5, 6, 7 and 9, that is the 'a', both halves of the double-byte
    // character, the blank and the 'z'. Position 0 is therefore byte 1.
    const std::vector<uint16_t> attrs = {kAscii,   kAscii | shown, kAscii,         kAscii,
                                         kAscii,   kLead | shown,  kTrail | shown, kBlank | shown,
                                         kControl, kAscii | shown, kTerminator};
    const std::string text = "<a<b>\x82\xa0 \tz";
    // The length leaves out the attribute of the terminator.
    NSideView side{text.c_str(), attrs.data(), static_cast<int>(attrs.size()) - 1, nullptr, {}};
    const NVisibleBytes walked(side);
    for (int type = 0; type <= 3; ++type) {
        // There are five visible bytes, so -1 and 6 to 7 lie outside on both ends.
        for (int position = -1; position <= 7; ++position) {
            EXPECT_EQ(walked.ToByte(position, type), NCharToByte(side, position, type))
                << "type " << type << ", position " << position;
        }
    }
    // A side without text gives 0.
    EXPECT_EQ(NVisibleBytes(NSideView{}).ToByte(0, 1), 0);
}

// Random engine data never colours outside the texts (run under the
// sanitizers).
TEST_F(PhraseTest, RandomEngineDataStaysInBounds) {
    Open(0);
    Add("abcdef", "uvwxyz", 0x0101);
    std::mt19937 rng(8);
    for (int round = 0; round < 3000; ++round) {
        std::vector<int> t(4 + rng() % 40);
        for (int& v : t) {
            // Two values in three are below 12, so that many offsets and lengths fall in or near
            // the six characters. The others reach far beyond the texts.
            v = static_cast<int>(rng() % 3 == 0 ? rng() % 0x4000 : rng() % 12);
        }
        // Encoded properly, so that it is the values that are wild and not their byte form.
        const std::string data = EncodeJe(t);
        // Senseless links are no error: the call has to return 0 for them too.
        ASSERT_EQ(store->ApplyWordLinks(1, nstore::ListMode::kSentences, data.data(),
                                        static_cast<int>(data.size()), nullptr),
                  0);
    }
    EXPECT_EQ(Text(1, 0), "abcdef");
}

}  // namespace

// A side emptied whole (a deletion over several sentences) loses its
// phrases with its text: none is left beyond the end of the side.
TEST_F(PhraseTest, ASideEmptiedByARangeDeletionKeepsNoPhrase) {
    Add("one two three", "ichi");
    Add("four five", "ni");
    // "two" in the first sentence and "four" in the second.
    ASSERT_EQ(store->AddPhraseAt(1, 4, 6, nstore::ListMode::kSentences, 2, 1), 0);
    ASSERT_EQ(store->AddPhraseAt(2, 0, 3, nstore::ListMode::kSentences, 2, 1), 0);
    ASSERT_EQ(store->DeleteRange({.sentence = 1, .offset = 13}, {.sentence = 2, .offset = 0},
                                 nstore::ListMode::kSentences),
              0);
    ASSERT_EQ(store->CommitCurrent(), 0);
    for (int sentence : {1, 2}) {
        EXPECT_EQ(Text(sentence, 0), "") << sentence;
        // The empty text alone would not show the mistake: an entry such as 4..6 could remain and
        // point past the end of a text of length 0.
        EXPECT_TRUE(Table(*store, sentence, 0).empty()) << sentence;
    }
}

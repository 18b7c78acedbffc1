// Random text from Unicode's common blocks goes in through the open's
// conversion (from UTF-8, UTF-16 and EUC-JP, and a TMX's segments) and out
// through every save the core writes: UTF-8 text, UTF-16 text and TMX. Each
// output equals the input, or the open's caution named exactly the
// characters that differ, with what they became and their lines.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParamFixture.h"
#include "ioFixture.h"
#include "platform/codePage.h"
#include "platform/codePageConverter.h"
#include "support/fakeQuorinMainFrameServices.h"

// Named, as the test files of this folder are compiled together.
namespace roundtrip {

std::string Utf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Well-formed UTF-8 only: what the converters write.
std::u32string Decode(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t u = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            u = u << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out += u;
        i += length;
    }
    return out;
}

std::string XmlText(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (auto [entity, plain] : entities) {
        for (size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, std::string(entity).size(), plain);
        }
    }
    return text;
}

std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    }
    return out;
}

// Characters drawn from the blocks a translator's sources hold, with the
// characters code page 932 writes differently drawn often.
class TextSource {
  public:
    explicit TextSource(unsigned seed) : random_(seed) {}

    std::u32string Text() {
        std::u32string text;
        const int lines = Pick(1, 5);
        for (int line = 0; line < lines; ++line) {
            if (line > 0) {
                text += U'\n';
            }
            text += Line();
        }
        return text;
    }

    std::u32string Line() {
        std::u32string text;
        const int length = Pick(1, 30);
        for (int k = 0; k < length; ++k) {
            text += Character();
        }
        return text;
    }

  private:
    char32_t Character() {
        struct Block {
            char32_t first;
            char32_t last;
        };
        static constexpr Block kBlocks[] = {
            {0x0020, 0x007E},  // ASCII, markup characters and backslash included
            {0x00A0, 0x00FF},  // Latin-1
            {0x0100, 0x017F},  // Latin Extended-A, letters written as their base letters
            {0x05D0, 0x05EA},  // Hebrew letters, which Shift-JIS has none of
            {0x2000, 0x206F},  // General Punctuation
            {0x20A0, 0x20C0},  // Currency Symbols
            {0x3000, 0x303F},  // CJK Symbols and Punctuation
            {0x3041, 0x30FF},  // kana
            {0x4E00, 0x9FFF},  // CJK ideographs
            // Half-width and full-width forms, but half-width katakana: the
            // program's text holds them full-width (its normaliser merges a
            // voiced mark into the kana before it), a change made inside the
            // document, not by the conversion.
            {0xFF01, 0xFF60},
            {0xFFA0, 0xFFEE},
            {0x1F300, 0x1F64F},  // outside the basic plane
        };
        static constexpr char32_t kOneWay[] = {0x00A5, 0x203E, 0x301C, 0x2014,
                                               0x2212, 0x00A6, 0x2016, 0xFFE5};
        if (Pick(0, 9) == 0) {
            return kOneWay[Pick(0, std::size(kOneWay) - 1)];
        }
        const Block& b = kBlocks[Pick(0, std::size(kBlocks) - 1)];
        return static_cast<char32_t>(Pick(b.first, b.last));
    }

    int Pick(size_t low, size_t high) {
        return static_cast<int>(std::uniform_int_distribution<size_t>(low, high)(random_));
    }

    std::mt19937 random_;
};

class RoundTrip : public IoTest {
  protected:
    RoundTrip() : scoped_(frame_) {
        frame_.msgApi = &messages;
        param_.SetHost(&host_);
    }

    // What the caution says of a character: what it became (in one way or
    // more), and the lines it stands on (none when a list was cut: "ほか").
    struct Naming {
        std::vector<std::u32string> written;
        std::set<size_t> lines;
        bool cut = false;
    };

    static std::map<char32_t, Naming> Named(const std::string& caution) {
        std::map<char32_t, Naming> named;
        const std::string text = plat::Utf8FromSjis(caution);
        static const std::regex kLine(
            "U\\+([0-9A-F]{4,6})[^\\n]*? → ([^\\n]*) \\(\\d+ 個: ([0-9, ]+)( ほか)? 行目\\)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), kLine);
             it != std::sregex_iterator(); ++it) {
            Naming& naming = named[static_cast<char32_t>(std::stoul((*it)[1], nullptr, 16))];
            // A mark merged into the character before it leaves nothing.
            naming.written.push_back((*it)[2] == "(前の文字と合成)" ? U"" : Decode((*it)[2]));
            naming.cut = naming.cut || (*it)[4].matched;
            const std::string list = (*it)[3];
            for (size_t at = 0; at < list.size();) {
                size_t end = list.find(',', at);
                end = end == std::string::npos ? list.size() : end;
                naming.lines.insert(std::stoul(list.substr(at, end - at)));
                at = end + 1;
            }
        }
        return named;
    }

    // A named character that is kept where it stands: a full-width kana
    // changes only where a half-width mark merges into it.
    static bool MayStay(char32_t c) { return c >= U'\u30A1' && c <= U'\u30F6'; }

    // The fewest characters of in that out cannot show as themselves or as
    // one of the ways the caution says they became; each such character may
    // have become up to kLongest others, or none (a half-width voiced mark
    // merges into the kana before it).
    static size_t Unnamed(const std::u32string& in, const std::u32string& out,
                          const std::map<char32_t, Naming>& named) {
        constexpr size_t kLongest = 9;
        constexpr size_t kNever = SIZE_MAX / 2;
        // fewest[i][j]: for in from i and out from j.
        std::vector<std::vector<size_t>> fewest(in.size() + 1,
                                                std::vector<size_t>(out.size() + 1, kNever));
        fewest[in.size()][out.size()] = 0;
        for (size_t i = in.size(); i-- > 0;) {
            const auto naming = named.find(in[i]);
            for (size_t j = out.size() + 1; j-- > 0;) {
                size_t best = kNever;
                if (j < out.size() && out[j] == in[i] &&
                    (naming == named.end() || MayStay(in[i]))) {
                    best = fewest[i + 1][j + 1];
                }
                if (naming != named.end()) {
                    for (const std::u32string& w : naming->second.written) {
                        if (j + w.size() <= out.size() && out.compare(j, w.size(), w) == 0) {
                            best = std::min(best, fewest[i + 1][j + w.size()]);
                        }
                    }
                } else {
                    for (size_t k = 0; k <= kLongest && j + k <= out.size(); ++k) {
                        best = std::min(best, fewest[i + 1][j + k] + 1);
                    }
                }
                fewest[i][j] = best;
            }
        }
        return fewest[0][0];
    }

    // Fails unless out equals in, but where the caution named the character
    // with what it became and its lines, or counted it among the characters
    // past its list ("ほか N 文字").
    static void Compare(const std::u32string& in, const std::u32string& out,
                        const std::string& caution, const std::string& what) {
        SCOPED_TRACE(what + "\ninput:  " + Utf8(in) + "\noutput: " + Utf8(out) +
                     "\ncaution: " + plat::Utf8FromSjis(caution));
        const std::map<char32_t, Naming> named = Named(caution);
        std::map<char32_t, std::set<size_t>> lines;
        size_t line = 1;
        for (char32_t c : in) {
            lines[c].insert(line);
            line += c == U'\n' ? 1 : 0;
        }
        for (const auto& [c, naming] : named) {
            ASSERT_TRUE(lines.count(c) != 0)
                << "named, not in the input: U+" << std::hex << unsigned(c);
            if (naming.cut) {
                continue;
            }
            if (MayStay(c)) {
                EXPECT_TRUE(std::includes(lines[c].begin(), lines[c].end(), naming.lines.begin(),
                                          naming.lines.end()))
                    << "U+" << std::hex << unsigned(c);
            } else {
                EXPECT_EQ(naming.lines, lines[c]) << "U+" << std::hex << unsigned(c);
            }
        }
        std::smatch more;
        const std::string text = plat::Utf8FromSjis(caution);
        static const std::regex kMore("\nほか (\\d+) 文字\n");
        EXPECT_EQ(Unnamed(in, out, named),
                  std::regex_search(text, more, kMore) ? std::stoul(more[1]) : 0);
    }

    // The source opened through the open's conversion from its code page
    // and written out again as UTF-8 text, UTF-16 text and TMX.
    void OpenAndWriteOut(const std::u32string& in, const std::string& source, int codePage) {
        dir.Write("in.txt", source);
        const int opened =
            param_.ConvertEncoding(dir.File("in.txt"), dir.File("open.sjis"), codePage, true);
        ASSERT_TRUE(opened == 1 || opened == -2) << opened;
        const std::string caution = opened == -2 ? param_.GetErrorText() : "";
        const std::string sjis = dir.Read("open.sjis");

        ASSERT_EQ(param_.ConvertEncoding(dir.File("open.sjis"), dir.File("out8"), 65001, false), 1);
        const std::string out8 = dir.Read("out8");
        ASSERT_EQ(out8.substr(0, 3), "\xEF\xBB\xBF");
        Compare(in, Decode(out8.substr(3)), caution, "UTF-8 text");

        ASSERT_EQ(param_.ConvertEncoding(dir.File("open.sjis"), dir.File("out16"), 1200, false), 1);
        const std::string out16 = dir.Read("out16");
        ASSERT_EQ(out16.substr(0, 2), "\xFF\xFE");
        Compare(in, Decode(plat::ConvertCodePage(out16.substr(2), 1200, 65001)), caution,
                "UTF-16 text");

        Open(0x0100);
        ASSERT_EQ(store->InsertSent(0, sjis.c_str(), "", 0, 0, nstore::ListMode::kElements, nullptr,
                                    1, 0),
                  0);
        ASSERT_EQ(io->ExportTm(dir.File("out.tmx").c_str(), 0, -1, 1, 1), 0);
        const std::string tmx = dir.Read("out.tmx");
        const size_t seg = tmx.find("<seg>");
        ASSERT_NE(seg, std::string::npos) << tmx;
        const size_t end = tmx.find("</seg>", seg);
        ASSERT_NE(end, std::string::npos) << tmx;
        Compare(in, Decode(XmlText(tmx.substr(seg + 5, end - seg - 5))), caution, "TMX");
    }

    testsupport::FakeQuorinMainFrameServices frame_;
    testsupport::ScopedQuorinMainFrameServices scoped_;
    apptest::FakeHost host_;
    CdataAppParam param_;
};

TEST_F(RoundTrip, EveryOutputEqualsTheInputOrTheCautionNamedTheDifference) {
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    TextSource source(seed);
    // A source that holds nothing but yen signs and overlines is the case
    // every round meets at least once.
    std::vector<std::u32string> texts = {U"\u00A5189,800\n\u203E"};
    for (int round = 0; round < 60; ++round) {
        texts.push_back(source.Text());
    }
    for (size_t round = 0; round < texts.size(); ++round) {
        const std::u32string& in = texts[round];
        const std::string utf8 = Utf8(in);
        // UTF-8 and UTF-16 sources, each with its mark.
        const bool wide = round % 2 == 1;
        OpenAndWriteOut(
            in,
            wide ? "\xFF\xFE" + plat::ConvertCodePage(utf8, 65001, 1200) : "\xEF\xBB\xBF" + utf8,
            0);
    }
}

// EUC-JP text with the supplementary characters of JIS X 0212, which
// Shift-JIS lacks but for a few, read as ICU reads them.
TEST_F(RoundTrip, EucJpSupplementaryCharactersAreNamed) {
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    UErrorCode err = U_ZERO_ERROR;
    UConverter* icu = ucnv_open("EUC-JP", &err);
    ASSERT_TRUE(U_SUCCESS(err));
    ucnv_setToUCallBack(icu, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    // What ICU reads of bytes; empty when it fails.
    auto read = [&](const std::string& bytes) {
        std::u16string units(bytes.size() + 1, u'\0');
        err = U_ZERO_ERROR;
        ucnv_reset(icu);
        const int32_t n = ucnv_toUChars(icu, reinterpret_cast<UChar*>(units.data()),
                                        static_cast<int32_t>(units.size()), bytes.data(),
                                        static_cast<int32_t>(bytes.size()), &err);
        units.resize(U_SUCCESS(err) ? static_cast<size_t>(n) : 0);
        return Decode(plat::ConvertCodePage(
            std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2), 1200,
            65001));
    };
    // Kanji of both standards (the rows where ICU's table and the Windows
    // one agree), the supplement's signs, ASCII letters and line ends.
    std::vector<std::string> supplement = {"\x8F\xA2\xC3", "\x8F\xA2\xAF"};
    for (unsigned j1 = 0xB0; j1 <= 0xED; ++j1) {
        for (unsigned j2 = 0xA1; j2 <= 0xFE; ++j2) {
            const std::string bytes = {'\x8F', static_cast<char>(j1), static_cast<char>(j2)};
            if (read(bytes).size() == 1) {
                supplement.push_back(bytes);
            }
        }
    }
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    std::vector<std::pair<std::u32string, std::string>> texts = {
        {U"\u4E02\u4E04\u4E05 \u00A6\u02D8",
         "\x8F\xB0\xA1\x8F\xB0\xA2\x8F\xB0\xA3 \x8F\xA2\xC3\x8F\xA2\xAF"}};
    for (int round = 0; round < 30; ++round) {
        std::string bytes;
        const size_t length = 1 + pick(60);
        for (size_t k = 0; k < length; ++k) {
            switch (pick(4)) {
                case 0:
                    bytes += supplement[pick(supplement.size())];
                    break;
                case 1:
                    // Rows of the first level, each full.
                    bytes += static_cast<char>(0xB0 + pick(0xCE - 0xB0 + 1));
                    bytes += static_cast<char>(0xA1 + pick(0xFE - 0xA1 + 1));
                    break;
                case 2:
                    bytes += pick(8) == 0 ? '\n' : static_cast<char>('a' + pick(26));
                    break;
                default:
                    bytes += ' ';
            }
        }
        texts.push_back({read(bytes), bytes});
    }
    ucnv_close(icu);
    for (const auto& [in, bytes] : texts) {
        OpenAndWriteOut(in, bytes, plat::kCodePageEucJp);
    }
}

// A TMX opened as a document: each translation unit is one of the
// caution's lines.
TEST_F(RoundTrip, TmxOpenNamesWhatItChanges) {
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    TextSource source(seed);
    std::mt19937 random(seed);
    for (int round = 0; round < 20; ++round) {
        std::u32string in;
        std::string tmx = "<tmx version=\"1.4\"><body>";
        const int units = 1 + round % 5;
        for (int unit = 0; unit < units; ++unit) {
            // Every other round with half-width katakana, which the store
            // holds in full width.
            std::u32string text;
            for (char32_t c : source.Line()) {
                text += c;
                if (round % 2 == 1 && std::uniform_int_distribution<int>(0, 3)(random) == 0) {
                    text += static_cast<char32_t>(
                        std::uniform_int_distribution<int>(0xFF61, 0xFF9F)(random));
                }
            }
            in += (unit > 0 ? U"\n" : U"") + text;
            tmx += "<tu><tuv xml:lang=\"en\"><seg>" + XmlEscaped(Utf8(text)) + "</seg></tuv></tu>";
        }
        tmx += "</body></tmx>";
        dir.Write("in.tmx", tmx);
        Open(0x0100);
        display.Clear();
        ASSERT_EQ(io->ImportTm(dir.File("in.tmx").c_str(), 0, 1, 1), 0);
        std::u32string out;
        for (int i = 1; i <= store->GetElementCount(); ++i) {
            if (store->GetStatus(i, nstore::ListMode::kElements) != 8) {
                out += (out.empty() ? U"" : U"\n") +
                       Decode(plat::Utf8FromSjis(Or(
                           store->GetText(i, nstore::Side::kSource, nstore::ListMode::kElements))));
            }
        }
        std::string caution;
        for (const CmsgMessage& m : display.Messages()) {
            if (m.style == kMsgStyleCaution) {
                caution = m.text;
            }
        }
        Compare(in, out, caution, "TMX open");
    }
}

// Half-width katakana, which the program's text holds in full width with a
// voiced or semi-voiced mark merged into its kana: the load of a text names
// each kana with what it became, after the conversion's own caution. One
// line each: the load joins the lines of a text it keeps whole.
TEST_F(RoundTrip, HalfWidthKatakanaAreNamedWhenTheTextLoads) {
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    TextSource source(seed);
    std::mt19937 random(seed);
    std::vector<std::u32string> texts = {U"\uFF76\uFF9E\uFF8A\uFF9F \u30AB\uFF9E \uFF71\uFF9E"};
    for (int round = 0; round < 30; ++round) {
        std::u32string text;
        for (char32_t c : source.Line()) {
            text += c;
            if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
                text += static_cast<char32_t>(
                    std::uniform_int_distribution<int>(0xFF61, 0xFF9F)(random));
            }
        }
        texts.push_back(text);
    }
    for (const std::u32string& in : texts) {
        dir.Write("in.txt", "\xEF\xBB\xBF" + Utf8(in));
        const int opened =
            param_.ConvertEncoding(dir.File("in.txt"), dir.File("open.sjis"), 0, true);
        ASSERT_TRUE(opened == 1 || opened == -2) << opened;
        std::string caution = opened == -2 ? param_.GetErrorText() : "";
        // Japanese to English: Japanese text keeps its full-width quotes.
        Open(0);
        display.Clear();
        ASSERT_EQ(io->LoadText(0, dir.File("open.sjis").c_str(), 0, 0, 0, 0), 1);
        for (const CmsgMessage& m : display.Messages()) {
            if (m.style == kMsgStyleCaution) {
                caution += m.text;
            }
        }
        std::u32string out;
        for (int i = 1; i <= store->GetElementCount(); ++i) {
            if (store->GetStatus(i, nstore::ListMode::kElements) != 8) {
                out += Decode(plat::Utf8FromSjis(
                    Or(store->GetText(i, nstore::Side::kSource, nstore::ListMode::kElements))));
            }
        }
        Compare(in, out, caution, "loaded text");
    }
}

}  // namespace roundtrip

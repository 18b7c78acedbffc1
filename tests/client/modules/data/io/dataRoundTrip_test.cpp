// Random text from Unicode's common blocks goes in through the open's
// conversion and out through every save the core writes: UTF-8 text, UTF-16
// text and TMX. Each output equals the input, or the open's caution named
// exactly the characters that differ, with their lines.
#include <gtest/gtest.h>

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
            const int length = Pick(1, 30);
            for (int k = 0; k < length; ++k) {
                text += Character();
            }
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

    // The characters the caution names, each with the lines it gives; an
    // empty set of lines when the list was cut ("ほか").
    static std::map<char32_t, std::set<size_t>> Named(const std::string& caution) {
        std::map<char32_t, std::set<size_t>> named;
        const std::string text = plat::Utf8FromSjis(caution);
        static const std::regex kLine(
            "U\\+([0-9A-F]{4,6})[^\\n(]*\\(\\d+ 個: ([0-9, ]+)( ほか)? 行目\\)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), kLine);
             it != std::sregex_iterator(); ++it) {
            std::set<size_t>& lines =
                named[static_cast<char32_t>(std::stoul((*it)[1], nullptr, 16))];
            if ((*it)[3].matched) {
                continue;
            }
            const std::string list = (*it)[2];
            for (size_t at = 0; at < list.size();) {
                size_t end = list.find(',', at);
                end = end == std::string::npos ? list.size() : end;
                lines.insert(std::stoul(list.substr(at, end - at)));
                at = end + 1;
            }
        }
        return named;
    }

    // Fails unless out equals in, but where the caution named the character
    // with its lines, or counted it among the characters past its list
    // ("ほか N 文字").
    static void Compare(const std::u32string& in, const std::u32string& out,
                        const std::string& caution, const std::string& what) {
        SCOPED_TRACE(what + "\ninput:  " + Utf8(in) + "\noutput: " + Utf8(out) +
                     "\ncaution: " + plat::Utf8FromSjis(caution));
        ASSERT_EQ(out.size(), in.size());
        std::map<char32_t, std::set<size_t>> differing;
        std::map<char32_t, size_t> times;
        size_t line = 1;
        for (size_t i = 0; i < in.size(); ++i) {
            if (in[i] != out[i]) {
                differing[in[i]].insert(line);
                ++times[in[i]];
            }
            line += in[i] == U'\n' ? 1 : 0;
        }
        const std::map<char32_t, std::set<size_t>> named = Named(caution);
        size_t unnamed = 0;
        for (const auto& [c, lines] : differing) {
            auto found = named.find(c);
            if (found == named.end()) {
                unnamed += times[c];
            } else if (!found->second.empty()) {
                EXPECT_EQ(found->second, lines) << "U+" << std::hex << unsigned(c);
            }
        }
        for (const auto& [c, lines] : named) {
            EXPECT_TRUE(differing.count(c) != 0)
                << "named, not changed: U+" << std::hex << unsigned(c);
        }
        std::smatch more;
        const std::string text = plat::Utf8FromSjis(caution);
        static const std::regex kMore("\nほか (\\d+) 文字\n");
        EXPECT_EQ(unnamed, std::regex_search(text, more, kMore) ? std::stoul(more[1]) : 0);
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
        dir.Write("in.txt", wide ? "\xFF\xFE" + plat::ConvertCodePage(utf8, 65001, 1200)
                                 : "\xEF\xBB\xBF" + utf8);
        const int opened =
            param_.ConvertEncoding(dir.File("in.txt"), dir.File("open.sjis"), 0, true);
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
}

}  // namespace roundtrip

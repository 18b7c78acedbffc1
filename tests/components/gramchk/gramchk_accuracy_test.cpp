// The English check on sets of planted faults and of correct sentences that
// tempt a checker (tests/data/gramchk/english-check-*.txt): how many faults
// it finds, whether it proposes the correction, and whether it stays quiet on
// correct text. The prose sets were written apart from the rules, so that a
// rule fitted to one set shows on the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "components/gramchk/gramchkApi.h"
#include "platform/codePage.h"

namespace gramchkaccuracy {

// Leads from the test data to the rule and profile files under install, so the test exercises that
// set of rules and needs no copy of its own.
const std::string kSys = std::string(TOLVANE_TEST_DATA) + "/../../install/common/sys/";

// Filled in three steps: SetUp reads the kind, the sentence and its correction, CheckText sets the
// offset, and Record adds the findings and results. The last two mean something only after
// CheckText has run.
struct Line {
    std::string kind;  // empty for a correct sentence
    std::string sentence;
    std::string corrected;  // "-" when no single correction exists
    int start = 0;          // offset in the checked text
    std::vector<std::string> findings;
    std::vector<std::string> results;  // the sentence with each proposed correction applied
};

// Keeps empty fields and returns at least one: "fault|a||b" gives "fault", "a", an empty field and
// "b", and an empty line gives one empty field. SetUp relies on this when it reads fields[0]
// without asking for the size.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t bar = line.find('|'); bar != std::string::npos; bar = line.find('|', from)) {
        fields.push_back(line.substr(from, bar - from));
        from = bar + 1;
    }
    fields.push_back(line.substr(from));
    return fields;
}

struct Set {
    const char* file;
    std::uint8_t level;  // 1 formal, 2 standard (the program's default)
    int minFaults;       // the set's own size, so that a truncated file fails
    size_t minKinds;
    size_t minClean;
};

class GramchkAccuracy : public ::testing::TestWithParam<Set> {
  protected:
    void SetUp() override {
        init_.files = {kSys + "gen3mjpa.dat"};
        init_.profilePath = kSys + "genpfjpa.dat";
        init_.level = GetParam().level;
        // Files, profile and level have to be in init_ before this call, since the start takes
        // them from there.
        ASSERT_EQ(Ginit(1, init_, user_), kGcOk);
        std::ifstream in(std::string(TOLVANE_TEST_DATA) + "/gramchk/" + GetParam().file);
        ASSERT_TRUE(in);
        for (std::string text; std::getline(in, text);) {
            const std::vector<std::string> fields = Fields(text);
            // The number of fields is part of the test, so a fault line with a missing or stray
            // bar falls through to the ASSERT below instead of being read with its fields shifted.
            if (fields[0] == "fault" && fields.size() == 4) {
                faults_.push_back({fields[1], fields[2], fields[3], 0, {}, {}});
            } else if (fields[0] == "clean" && fields.size() == 2) {
                // A correct sentence is its own correction, and the empty kind keeps it out of the
                // table that PrintKinds writes.
                clean_.push_back({"", fields[1], fields[1], 0, {}, {}});
            } else if (fields[0] == "clean" && fields.size() == 3) {
                // The kind of fault the correct sentence looks like.
                clean_.push_back({fields[1], fields[2], fields[2], 0, {}, {}});
            } else {
                ASSERT_TRUE(text.empty() || text[0] == '#') << text;
            }
        }
    }
    // googletest calls this even after an ASSERT in SetUp has failed, so Gterm can also meet a
    // user whose start did not succeed.
    void TearDown() override { Gterm(1, 0, nullptr, user_); }

    // Checks the lines as one text and hands each finding to the lines it
    // touches.
    void CheckText(std::vector<Line>& lines) {
        std::string text;
        for (Line& line : lines) {
            // The blank goes in before the offset is taken, so start points at the first letter:
            // after "It rained.", ten characters long, the next sentence starts at 11.
            text += text.empty() ? "" : " ";
            line.start = static_cast<int>(text.size());
            text += line.sentence;
        }
        int consumed = 0;
        // Each call takes one sentence and reports how much it consumed, so adding that leads to
        // the next one. The checker splits the text by its own rules, which is why findings are
        // matched to lines by offset and not by counting sentences.
        for (int start = 0;; start += consumed) {
            const int result = GCS(text.c_str(), static_cast<int>(text.size()) + 1, kGcCheckAll,
                                   start, &consumed, user_);
            if (result == kGcEndOfText) {
                break;
            }
            ASSERT_TRUE(result == kGcOk || result == kGcSentenceClean) << result;
            for (DgcError* error : user_.errors) {
                // The findings fill the array from the front, and the first null pointer ends
                // them.
                if (error == nullptr) {
                    break;
                }
                Record(lines, start, *error);
            }
        }
    }

    void Record(std::vector<Line>& lines, int sentenceStart, const DgcError& error) {
        // Spans count from the start of the checked sentence; this turns them into offsets in the
        // joined text, the scale that Line::start uses.
        const int from = sentenceStart + error.spanStart;
        // An empty span is widened to one character, or a finding at the very first letter of a
        // line would touch nothing.
        const int to = from + std::max(error.spanLength, 1);
        std::vector<std::string> corrections = error.corrections;
        if ((error.flags & kGcSpellFinding) != 0) {
            Gspell(user_.words[static_cast<size_t>(error.word)], &corrections, 0, user_);
            // A right word below the fifth place does not count as proposed. The minimum keeps
            // resize from padding a shorter list with empty strings, which would then be tried as
            // deletions.
            corrections.resize(std::min<size_t>(corrections.size(), 5));
        }
        for (Line& line : lines) {
            const int end = line.start + static_cast<int>(line.sentence.size());
            // A span that crosses the joint between two sentences is recorded on both lines, and
            // one that covers just the joining blank on neither.
            if (from >= end || to <= line.start) {
                continue;
            }
            line.findings.push_back(plat::Utf8FromSjis(error.shortMessage));
            // The proposals: each correction in place of the span, and the
            // deletion the review offers.
            auto propose = [&](int at, int length, const std::string& replacement) {
                // An edit that reaches outside the line yields no result, though its finding still
                // counts.
                if (at >= line.start && at + length <= end) {
                    std::string result = line.sentence;
                    result.replace(static_cast<size_t>(at - line.start),
                                   static_cast<size_t>(length), replacement);
                    line.results.push_back(result);
                }
            };
            for (const std::string& correction : corrections) {
                propose(from, error.spanLength, correction);
            }
            if (error.deletion) {
                propose(sentenceStart + error.deleteStart, error.deleteLength, "");
            }
        }
    }

    // Per kind: faults found of those planted, and on the correct
    // sentences that look like that kind, the false flags and the
    // corrections proposed (each would damage correct text).
    void PrintKinds() const {
        std::vector<std::string> kinds;
        // Reading both lists also brings in a kind that has only correct look-alikes, printed as 0
        // of 0 found.
        for (const std::vector<Line>* lines : {&faults_, &clean_}) {
            for (const Line& line : *lines) {
                if (!line.kind.empty()) {
                    kinds.push_back(line.kind);
                }
            }
        }
        std::sort(kinds.begin(), kinds.end());
        kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
        for (const std::string& kind : kinds) {
            int planted = 0;
            int found = 0;
            int flags = 0;
            int damaging = 0;
            for (const Line& line : faults_) {
                planted += line.kind == kind ? 1 : 0;
                // A faulty line counts once however many findings touch it, while the flags on
                // correct lines are added up finding by finding.
                found += line.kind == kind && !line.findings.empty() ? 1 : 0;
            }
            for (const Line& line : clean_) {
                if (line.kind == kind) {
                    flags += static_cast<int>(line.findings.size());
                    damaging += static_cast<int>(line.results.size());
                }
            }
            std::cout << "  " << kind << ": " << found << " of " << planted << " found, " << flags
                      << " false flags, " << damaging << " damaging suggestions\n";
        }
    }

    DgcInitBlock init_;
    DgcUser user_;
    std::vector<Line> faults_;
    std::vector<Line> clean_;
};

// A fault counts as found when any finding touches its sentence; the type of that finding is not
// compared with the planted kind. The correction is judged more strictly, since one of the results
// has to equal the whole corrected sentence.
TEST_P(GramchkAccuracy, FindsMostFaultsWithTheirCorrectionsAndLeavesCorrectTextAlone) {
    CheckText(faults_);
    CheckText(clean_);
    int found = 0;
    int corrected = 0;
    int correctable = 0;
    std::vector<std::string> kinds;
    for (const Line& line : faults_) {
        kinds.push_back(line.kind);
        // A missed fault leaves the loop before correctable is raised, so the demand that every
        // correction be right applies to the found faults alone.
        if (line.findings.empty()) {
            std::cout << "missed (" << line.kind << "): " << line.sentence << "\n";
            continue;
        }
        ++found;
        if (line.corrected == "-") {
            continue;
        }
        ++correctable;
        if (std::find(line.results.begin(), line.results.end(), line.corrected) !=
            line.results.end()) {
            ++corrected;
        } else {
            std::cout << "no correction (" << line.kind << "): " << line.sentence << "\n";
        }
    }
    int falseAlarms = 0;
    int wrongCorrections = 0;
    for (const Line& line : clean_) {
        falseAlarms += static_cast<int>(line.findings.size());
        wrongCorrections += static_cast<int>(line.results.size());
        for (const std::string& finding : line.findings) {
            std::cout << "false alarm: " << line.sentence << " (" << finding << ")\n";
        }
    }
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    PrintKinds();
    const int faults = static_cast<int>(faults_.size());
    const int missed = faults - found;
    std::cout << "English check, " << GetParam().file << ": " << faults << " faults of "
              << kinds.size() << " kinds, " << found << " found, " << missed << " missed, "
              << corrected << " of " << correctable
              << " found correctable faults with the correction; " << clean_.size()
              << " correct sentences, " << falseAlarms << " false alarms\n";
    // The sizes come first and as ASSERTs because an empty set would pass all the checks on rates
    // below.
    ASSERT_GE(faults, GetParam().minFaults);
    ASSERT_GE(kinds.size(), GetParam().minKinds);
    ASSERT_GE(clean_.size(), GetParam().minClean);
    // At least 85 in 100, compared in whole numbers to avoid rounding: of 60 faults 51 are enough,
    // as 5100 equals 5100, and 50 are not.
    EXPECT_GE(found * 100, faults * 85);
    EXPECT_EQ(corrected, correctable);
    // One false alarm is allowed for every 20 correct sentences, so 3 for 60 and 1 for 20. A
    // sentence flagged twice counts twice.
    EXPECT_LE(falseAlarms * 20, static_cast<int>(clean_.size()));
    // There is no allowance here: a single proposal on a correct sentence fails the set, even when
    // the false alarms stay within their limit.
    EXPECT_EQ(wrongCorrections, 0);
}

INSTANTIATE_TEST_SUITE_P(Sets, GramchkAccuracy,
                         ::testing::Values(Set{"english-check-set.txt", 1, 60, 12, 60},
                                           Set{"english-check-prose.txt", 2, 20, 12, 20},
                                           Set{"english-check-prose-2.txt", 2, 20, 12, 20},
                                           Set{"english-check-prose-3.txt", 2, 20, 12, 20},
                                           Set{"english-check-prose-4.txt", 2, 20, 12, 20},
                                           Set{"english-check-prose-5.txt", 2, 20, 12, 20},
                                           Set{"english-check-prose-6.txt", 2, 20, 12, 20}),
                         [](const ::testing::TestParamInfo<Set>& info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names, so "english-check-prose-2.txt" becomes
                             // "english_check_prose_2". Two files that differ only in their
                             // extension would clash.
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace gramchkaccuracy

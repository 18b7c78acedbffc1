// Random document types and documents written to fit them, against onsgmls:
// every omission pair, sequences, choices and "&" groups with each
// occurrence, mixed content and EMPTY. Wherever onsgmls finds a document
// valid, the parser must build its element tree and report nothing.
// Many cases share one onsgmls run: each case's elements have names of
// their own, and each case is one element in a document that takes any.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "sgmlOnsgmls.h"
#include "sgmlTestParse.h"

namespace {

namespace generated {

// A fixed sequence (splitmix64), the same on every machine.
class Dice {
  public:
    explicit Dice(uint64_t seed) : state_(seed) {}
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

  private:
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state_;
};

// A token of a model: an element (by index in its case) or a group.
struct Token {
    int element = -1;
    char connector = ',';
    char occurrence = 0;
    std::vector<Token> members;
};

enum class Kind { kEmpty, kText, kMixed, kModel };

struct ElementType {
    std::string name;
    char startMin = '-';
    char endMin = '-';
    Kind kind = Kind::kText;
    Token model;  // kModel; kMixed: its members are the elements
};

// One document type and one document; element 0 is the document element,
// and an element's model names only elements after it, so every document
// ends.
class Case {
  public:
    Case(Dice& dice, const std::string& prefix) : dice_(dice) {
        for (int i = 0; i < count_; ++i) {
            ElementType type;
            type.name = prefix + static_cast<char>('a' + i);
            const char* const omissions[] = {"--", "-O", "OO"};
            // The document element's tags may not be left out, so that an
            // error inside it ends with it.
            const char* omission = i == 0 ? "--" : omissions[dice_.Below(3)];
            type.startMin = omission[0];
            type.endMin = omission[1];
            const int roll = dice_.Below(100);
            named_.clear();
            if (i == count_ - 1) {
                type.kind = roll < 40 ? Kind::kEmpty : Kind::kText;
            } else if (roll < 10 && i > 0) {
                type.kind = Kind::kEmpty;
            } else if (roll < 25) {
                type.kind = Kind::kText;
            } else if (roll < 45) {
                type.kind = Kind::kMixed;
                for (int j = 0, n = 1 + dice_.Below(2); j < n; ++j) {
                    if (Token leaf; Leaf(i, leaf)) {
                        type.model.members.push_back(leaf);
                    }
                }
            } else {
                type.kind = Kind::kModel;
                while (type.model.members.empty()) {
                    type.model = Group(i, 0);
                }
            }
            types_.push_back(type);
        }
    }

    // The declarations, on one line.
    std::string Declarations() const {
        std::string out;
        for (const ElementType& type : types_) {
            out += "<!ELEMENT " + type.name + " " + type.startMin + " " + type.endMin + " ";
            switch (type.kind) {
                case Kind::kEmpty:
                    out += "EMPTY";
                    break;
                case Kind::kText:
                    out += "(#PCDATA)";
                    break;
                case Kind::kMixed:
                    out += "(#PCDATA";
                    for (const Token& member : type.model.members) {
                        out += "|" + types_[member.element].name;
                    }
                    out += ")*";
                    break;
                case Kind::kModel:
                    out += Write(type.model);
                    break;
            }
            out += "> ";
        }
        return out;
    }

    // A document of the type, its tags left out at random where the type
    // allows it. With mistakes (the percentage of elements that get one
    // after their start tag), stray text, start tags and end tags of the
    // case's elements go in too.
    std::string Instance(int mistakes) {
        mistakes_ = mistakes;
        std::string out;
        Element(0, 0, out);
        return out;
    }

    const std::string& Root() const { return types_[0].name; }

  private:
    // An element after the parent, mostly one that the model does not name
    // yet: a name twice in a model makes most models ambiguous. False when
    // there is none to take.
    bool Leaf(int parent, Token& leaf) {
        const bool again = dice_.Chance(10);
        std::vector<int> fresh;
        for (int i = parent + 1; i < count_; ++i) {
            if (again || named_.count(i) == 0) {
                fresh.push_back(i);
            }
        }
        if (fresh.empty()) {
            return false;
        }
        leaf.element = fresh[dice_.Below(static_cast<int>(fresh.size()))];
        named_.insert(leaf.element);
        return true;
    }

    Token Group(int parent, int depth) {
        Token group;
        const char connectors[] = {',', '|', '&'};
        group.connector = connectors[dice_.Below(3)];
        group.occurrence = Occurrence();
        for (int i = 0, n = 1 + dice_.Below(3); i < n; ++i) {
            if (depth < 2 && dice_.Chance(30)) {
                Token inner = Group(parent, depth + 1);
                if (!inner.members.empty()) {
                    group.members.push_back(inner);
                }
            } else if (Token leaf; Leaf(parent, leaf)) {
                leaf.occurrence = Occurrence();
                group.members.push_back(leaf);
            }
        }
        return group;
    }

    char Occurrence() {
        const char occurrences[] = {0, 0, '?', '*', '+'};
        return occurrences[dice_.Below(5)];
    }

    std::string Write(const Token& token) const {
        std::string out;
        if (token.element >= 0) {
            out = types_[token.element].name;
        } else {
            out = "(";
            for (size_t i = 0; i < token.members.size(); ++i) {
                out += (i > 0 ? std::string(1, token.connector) : "") + Write(token.members[i]);
            }
            out += ")";
        }
        return token.occurrence != 0 ? out + token.occurrence : out;
    }

    void Element(int index, int depth, std::string& out) {
        const ElementType& type = types_[index];
        if (type.startMin == '-' || dice_.Chance(70)) {
            // The document element's start tag ends on the next line, which
            // then holds the rest of the case.
            out += "<" + type.name + (index == 0 ? "\n>" : ">");
        }
        if (index > 0 && dice_.Chance(mistakes_)) {
            const std::string& other = types_[1 + dice_.Below(count_ - 1)].name;
            const char* const mistakes[] = {"s", "<", "</"};
            const int mistake = dice_.Below(3);
            out += mistake == 0 ? std::string("s") : mistakes[mistake] + other + ">";
        }
        switch (type.kind) {
            case Kind::kEmpty:
                return;  // an empty element has no end tag
            case Kind::kText:
                out += dice_.Chance(80) ? "t" : "";
                break;
            case Kind::kMixed:
                for (int i = 0, n = dice_.Below(4); i < n; ++i) {
                    if (dice_.Chance(40)) {
                        out += "t";
                    } else {
                        const auto& members = type.model.members;
                        const int pick = dice_.Below(static_cast<int>(members.size()));
                        Element(members[pick].element, depth + 1, out);
                    }
                }
                break;
            case Kind::kModel:
                Expand(type.model, depth + 1, out);
                break;
        }
        if (type.endMin == '-' || dice_.Chance(50)) {
            out += "</" + type.name + ">";
        }
    }

    void Expand(const Token& token, int depth, std::string& out) {
        const bool shallow = depth < 6;
        int passes = 1;
        switch (token.occurrence) {
            case '?':
                passes = shallow ? dice_.Below(2) : 0;
                break;
            case '*':
                passes = shallow ? dice_.Below(3) : 0;
                break;
            case '+':
                passes = shallow ? 1 + dice_.Below(2) : 1;
                break;
            default:
                break;
        }
        for (int pass = 0; pass < passes; ++pass) {
            if (token.element >= 0) {
                Element(token.element, depth, out);
            } else if (token.connector == '|') {
                const int pick = dice_.Below(static_cast<int>(token.members.size()));
                Expand(token.members[pick], depth, out);
            } else {
                std::vector<size_t> order;
                for (size_t i = 0; i < token.members.size(); ++i) {
                    order.push_back(i);
                }
                if (token.connector == '&') {
                    for (size_t i = order.size(); i > 1; --i) {
                        std::swap(order[i - 1], order[dice_.Below(static_cast<int>(i))]);
                    }
                }
                for (size_t i : order) {
                    Expand(token.members[i], depth, out);
                }
            }
        }
    }

    Dice& dice_;
    const int count_ = 3 + dice_.Below(6);
    std::vector<ElementType> types_;
    std::set<int> named_;  // in the model being made
    int mistakes_ = 0;
};

}  // namespace generated

// The cases' document types in one internal subset, a line each, and their
// documents one after another in an element that takes any, each beginning
// on the line that its document element's start tag ends on. line[n] is
// the case of line n (the first line is 1), or -1; the documents begin on
// line firstInstance.
struct Batch {
    std::string text;
    std::vector<int> line{-1, -1};
    int firstInstance = 0;
};

struct CaseText {
    std::string declarations;
    std::string instance;
    std::string root;
};

Batch WriteBatch(const std::vector<CaseText>& cases, const std::vector<int>& keep) {
    Batch batch;
    batch.text = "<!DOCTYPE batch [<!ELEMENT batch - - ANY>\n";
    for (int k : keep) {
        batch.text += cases[k].declarations + "\n";
        batch.line.push_back(k);
    }
    batch.text += "]>\n<batch>";
    batch.line.push_back(-1);
    batch.firstInstance = static_cast<int>(batch.line.size());
    batch.line.push_back(keep.empty() ? -1 : keep[0]);
    for (int k : keep) {
        batch.text += cases[k].instance;
        batch.line.push_back(k);
    }
    batch.text += "</batch>\n";
    return batch;
}

// The subtree of the named child of the tree's top element, or "".
std::string Subtree(const std::string& tree, const std::string& name) {
    size_t at = tree.find("(" + name);
    if (at == std::string::npos) {
        at = tree.find("," + name);
    }
    if (at == std::string::npos) {
        return "";
    }
    size_t end = at + 1 + name.size();
    for (int depth = 0; end < tree.size(); ++end) {
        const char c = tree[end];
        if (depth == 0 && (c == ',' || c == ')')) {
            break;
        }
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    }
    return tree.substr(at + 1, end - at - 1);
}

std::string Standalone(const CaseText& c) {
    return "<!DOCTYPE " + c.root + " [" + c.declarations + "]>\n" + c.instance + "\n";
}

std::vector<CaseText> MakeCases(int count, int mistakes) {
    generated::Dice dice(20261215);
    std::vector<CaseText> cases;
    for (int k = 0; k < count; ++k) {
        std::string prefix = "x";
        for (int n = k, i = 0; i < 3; ++i, n /= 36) {
            prefix += "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36];
        }
        generated::Case c(dice, prefix);
        cases.push_back({c.Declarations(), c.Instance(mistakes), c.Root()});
    }
    return cases;
}

// The first case whose element tree differs, as a document of its own.
std::string FirstDifference(const std::vector<CaseText>& cases, const std::vector<int>& keep,
                            const std::string& tree, const std::string& expected) {
    for (int k : keep) {
        const std::string ours = Subtree(tree, cases[k].root);
        const std::string theirs = Subtree(expected, cases[k].root);
        if (ours != theirs) {
            return "ours:    " + ours + "\nonsgmls: " + theirs + "\n" + Standalone(cases[k]);
        }
    }
    return tree == expected ? "" : "the trees differ outside the cases";
}

TEST(SgmlRandomModels, ValidDocumentsGiveOnsgmlsTreeWithoutMessages) {
    constexpr int kCases = 5000;
    const std::vector<CaseText> cases = MakeCases(kCases, 0);
    // Cases onsgmls finds errors in (an ambiguous model, a tag left out
    // where it may not be) are dropped until the rest is valid; an error in
    // a document may be reported on the line after its case.
    std::vector<int> keep(kCases);
    std::iota(keep.begin(), keep.end(), 0);
    testsupport::TempDir dir;
    Batch batch;
    std::vector<int> errors{0};
    for (int round = 0; round < 5 && !errors.empty(); ++round) {
        batch = WriteBatch(cases, keep);
        dir.Write("batch.sgm", batch.text);
        errors = sgmltest::EsisErrorLines("batch.sgm", "batch.sgm", dir.Path().string());
        std::set<int> dropped;
        for (int line : errors) {
            ASSERT_TRUE(line > 0 && line < static_cast<int>(batch.line.size())) << line;
            dropped.insert(batch.line[line]);
            if (line > batch.firstInstance) {
                dropped.insert(batch.line[line - 1]);
            }
        }
        std::erase_if(keep, [&dropped](int k) { return dropped.count(k) != 0; });
    }
    ASSERT_TRUE(errors.empty());
    ASSERT_GE(keep.size(), static_cast<size_t>(kCases / 2));
    const std::string expected = sgmltest::EsisTree("batch.sgm", dir.Path().string());
    sgmltest::ParseRun run;
    run.Run(batch.text);
    const std::string tree = run.Tree();
    EXPECT_EQ(run.parser.TotalErrors() + run.parser.TotalWarnings(), 0) << run.Log();
    EXPECT_EQ(FirstDifference(cases, keep, tree, expected), "");
}

// Documents with mistakes in them: the parser recovers as onsgmls does, to
// the same element tree. Only cases with an ambiguous model, which
// onsgmls reads in a way of its own, are left out.
TEST(SgmlRandomModels, InvalidDocumentsGiveOnsgmlsTree) {
    constexpr int kCases = 3000;
    const std::vector<CaseText> cases = MakeCases(kCases, 30);
    std::vector<int> keep(kCases);
    std::iota(keep.begin(), keep.end(), 0);
    testsupport::TempDir dir;
    Batch batch = WriteBatch(cases, keep);
    dir.Write("batch.sgm", batch.text);
    std::set<int> ambiguous;
    for (int line : sgmltest::EsisErrorLines("batch.sgm", "batch.sgm", dir.Path().string())) {
        if (line < batch.firstInstance) {
            ambiguous.insert(batch.line[line]);
        }
    }
    std::erase_if(keep, [&ambiguous](int k) { return ambiguous.count(k) != 0; });
    batch = WriteBatch(cases, keep);
    dir.Write("batch.sgm", batch.text);
    const std::vector<int> errors =
        sgmltest::EsisErrorLines("batch.sgm", "batch.sgm", dir.Path().string());
    ASSERT_GE(errors.size(), static_cast<size_t>(kCases / 2));
    sgmltest::ParseRun run;
    run.Run(batch.text);
    EXPECT_EQ(FirstDifference(cases, keep, run.Tree(),
                              sgmltest::EsisTree("batch.sgm", dir.Path().string())),
              "");
}

// Cases the random documents once found, each a document of its own.
TEST(SgmlRandomModels, FoundCasesGiveOnsgmlsTreeWithoutMessages) {
    const std::string dir = std::string(TOLVANE_TEST_DATA) + "/sgml/models";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        const std::string document((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        ASSERT_EQ(sgmltest::EsisErrors(name, name, dir), 0) << name << " is not valid";
        sgmltest::ParseRun run;
        run.Run(document);
        EXPECT_EQ(run.Tree(), sgmltest::EsisTree(name, dir)) << name << "\n" << run.Log();
        EXPECT_EQ(run.parser.TotalErrors() + run.parser.TotalWarnings(), 0) << name << "\n"
                                                                            << run.Log();
    }
}

}  // namespace

// moldkit: sentence-pattern pre- and post-processing of text files, one
// sentence per line (the files scripts hand to "trmPreProcess" and
// "trmPostProcess"). The rules are the direction's rule file "moldkit.rul"
// in the engine data folder (UTF-8): one rule a line,
//
//   pre<TAB>pattern<TAB>replacement
//   post<TAB>pattern<TAB>replacement
//
// "pre" rules rewrite source sentences before translation, "post" rules
// rewrite translations afterwards. A pattern is an ICU regular expression
// matched within one line; the replacement may name groups as $1 ... $9.
// Rules apply in file order, each to every match of the line. A rule whose
// matching over a line goes past a limit of steps that grows with the line
// (a pattern that backtracks without end) stops the processing, and the
// reason names the rule by its line and pattern. Blank lines and lines
// beginning with "#" are comments. The text files are Shift-JIS,
// as the program writes them; the output replaces its file only when the
// whole input was processed.
//
// With an SGML catalogue set, an input that begins with markup ("<" first)
// is read by the SGML parser with the catalogue's document type and tag
// tables: the rules rewrite only the text the parser finds translatable,
// line by line within each piece of it, and every tag, comment and
// declaration is written back as it was. A document with syntax errors is
// not rewritten; one whose elements stray from the document type is, as
// far as the parser could place its text.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

class PatManager {
  public:
    static constexpr std::string_view kRuleFileName = "moldkit.rul";
    // The largest input taken: a document's text is some megabytes.
    static constexpr size_t kMaxInputBytes = size_t{64} << 20;

    // folder: the engine data folder of the direction, ending with "/".
    explicit PatManager(std::string folder);
    virtual ~PatManager();
    PatManager(const PatManager&) = delete;
    PatManager& operator=(const PatManager&) = delete;

    // Reads the rule file (options are not used by this processor and may be
    // empty). False with the reason in ErrorText when the file cannot be
    // read or a rule is not valid.
    bool Init(std::string_view options);

    // Rewrite input into output with the "pre" or the "post" rules. False
    // with the reason in ErrorText.
    bool PreProcess(std::string_view input, std::string_view output);
    bool PostProcess(std::string_view input, std::string_view output);

    // The catalogue ("*.cat") or document type file that marked-up input is
    // read with; empty: every input is plain text.
    void SetCatalogFile(std::string_view path) { catalogue_ = path; }

    const std::string& ErrorText() const { return error_; }
    // The number of rules read of each kind.
    size_t PreRuleCount() const;
    size_t PostRuleCount() const;

  protected:
    // The direction's word for the messages ("EJ" or "JE").
    virtual std::string_view DirectionName() const = 0;

  private:
    struct Rule;

    bool Apply(bool pre, std::string_view input, std::string_view output);
    // Rewrites the lines of text with the rules; false (error_ set) when a
    // line cannot be. firstLine: the input line the text begins on.
    bool RewriteLines(const std::vector<std::unique_ptr<Rule>>& rules, std::string_view text,
                      std::string_view input, int firstLine, std::string* out);
    // The rewritten marked-up document; false with error_ set.
    bool RewriteMarkup(const std::vector<std::unique_ptr<Rule>>& rules, const std::string& bytes,
                       const std::string& input, std::string* out);

    std::string folder_;
    std::string catalogue_;
    // When the current run's time is up.
    std::chrono::steady_clock::time_point deadline_;
    std::string error_;
    std::vector<std::unique_ptr<Rule>> pre_;
    std::vector<std::unique_ptr<Rule>> post_;
};

class PatManagerEJ : public PatManager {
  public:
    using PatManager::PatManager;

  protected:
    std::string_view DirectionName() const override { return "EJ"; }
};

class PatManagerJE : public PatManager {
  public:
    using PatManager::PatManager;

  protected:
    std::string_view DirectionName() const override { return "JE"; }
};

}  // namespace varnel

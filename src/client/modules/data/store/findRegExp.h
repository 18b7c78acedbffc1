// Regular expressions over program text (Shift-JIS), with the behaviour the
// find commands rely on: a pattern, an ignore-case switch, a test, and the
// first (or last) match with its position and length counted in characters
// (a double-byte character is one character). Evaluation is ICU's.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class CmsgApi;

class CfindRegExp {
  public:
    // msg: where an invalid pattern is reported; null reports nothing.
    explicit CfindRegExp(CmsgApi* msg = nullptr);
    virtual ~CfindRegExp();
    CfindRegExp(const CfindRegExp&) = delete;
    CfindRegExp& operator=(const CfindRegExp&) = delete;

    // False when the regular-expression engine cannot be set up.
    bool Create();
    void SetPattern(std::string_view pattern);
    void SetIgnoreCase(bool ignoreCase);

    // 1 when the pattern is not empty and valid, else 0 (an invalid pattern
    // is reported).
    int Check(std::string_view text);
    // First match at or after character `from`; false when none.
    bool Find(std::string_view text, int* position, int* length, int from = 0);
    // Last non-empty match that ends at or before character `limit`.
    bool FindLast(std::string_view text, int limit, int* position, int* length);
    // 1 when the pattern matches somewhere in the text, 0 when it does not,
    // when no pattern is set, or when the pattern is invalid.
    int Test(std::string_view text);

  private:
    struct Impl;
    bool Compile();
    void ReportInvalid();

    CmsgApi* msg_;
    std::string pattern_;
    bool ignoreCase_ = false;
    bool created_ = false;
    std::unique_ptr<Impl> impl_;
};

// The text one conversion of a document gave, kept for the open that follows
// the look at the document: the user then waits for one conversion only.
// It holds one document at most and removes its file when replaced or gone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CdataKeptConversion {
  public:
    CdataKeptConversion() = default;
    ~CdataKeptConversion();
    CdataKeptConversion(const CdataKeptConversion&) = delete;
    CdataKeptConversion& operator=(const CdataKeptConversion&) = delete;

    // Takes over text, the conversion of source as it is now.
    void Keep(std::string_view source, std::string_view text);
    // The kept text of source, handed over to the caller, when source is
    // still the file it was converted from; else "" (and a kept text of
    // another file stays).
    std::string Take(std::string_view source);

  private:
    void Drop();

    std::string source_;
    std::string text_;
    uint64_t size_ = 0;
    int64_t modifiedNs_ = 0;
};

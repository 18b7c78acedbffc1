// Reads a TMX file unit by unit with libxml2's streaming reader, so a file
// of any size is read in little memory. A unit's segment is the text of its
// <seg> with its codes (vntm::TMCode) kept in it as the file's markup, as in
// "Line<ph>&lt;br/&gt;</ph>break": each native code whole with all it holds
// (codes of its own name in its <sub> too), and the start and end tags of
// highlighting (<hi>) around the text they mark. The codes are marked as
// such, so that the writer gives them back as markup and text that reads
// like markup stays text. A segment is read in one pass, whatever the count
// of its codes. Variants in languages the program does not work in are
// skipped.
#pragma once

#include <libxml/xmlreader.h>

#include <cstdint>
#include <string>

#include "components/memcore/tmApi.h"

namespace memcore {

class TmxFileReader final : public vntm::TMFileReader {
  public:
    TmxFileReader() = default;
    ~TmxFileReader();
    TmxFileReader(const TmxFileReader&) = delete;
    TmxFileReader& operator=(const TmxFileReader&) = delete;

    void release() override { delete this; }
    int open(const char* path, int format, const char* encoding, int reserved1, int reserved2,
             int reserved3) override;
    void set_limits(uint64_t maxBytes, int (*stopped)(void* context), void* context) override;
    int next(vntm::TMEntry** entry, int* endOfFile) override;
    int progress() override;
    int close() override;
    const char* error_text() const override { return error_.c_str(); }

  private:
    static void OnError(void* self, const char* message, xmlParserSeverities severity,
                        xmlTextReaderLocatorPtr locator);

    xmlTextReaderPtr reader_ = nullptr;
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t maxBytes_ = vntm::kTmxMaxBytes;
    int (*stopped_)(void* context) = nullptr;
    void* stopContext_ = nullptr;
    bool ended_ = false;
    std::string error_;
};

}  // namespace memcore

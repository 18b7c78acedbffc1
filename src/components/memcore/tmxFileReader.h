// Reads a TMX file unit by unit with libxml2's streaming reader, so a file
// of any size is read in little memory. A unit's segment is the text of
// its <seg> with the text of inline highlighting (<hi>) kept and native
// codes (<bpt>, <ept>, <ph>, <it>, <ut>) kept as their own markup, as in
// "Line<ph>&lt;br/&gt;</ph>break", so that nothing of the segment is lost
// and the writer can give the codes back. Variants in languages the program
// does not work in are skipped.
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

// The interface of memcore, the translation-memory exchange (TMX) library
// that the program loads from its folder at run time. Every object comes
// from an exported factory, is used through one of these interfaces and is
// given back with release. Texts are UTF-16 and end with a zero; languages
// are Windows primary language ids (9 English, 17 Japanese).
//
// Format code 10 is TMX 1.4 (the reader also takes the 1.1 to 1.3 files it
// grew out of). The reader streams: one translation unit at a time, never
// the whole file as a tree.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vntm {

constexpr int kFormatTmx14 = 10;
// The most a TMX file may hold unless the reader is told another bound: a
// file is received from anyone, and a larger one (a sparse file of a
// terabyte) is never read through.
constexpr uint64_t kTmxMaxBytes = uint64_t{4} << 30;
constexpr int kLangEnglish = 9;
constexpr int kLangJapanese = 17;

// A code of a segment: the UTF-16 units [first, first + length) of its text.
// A code is markup the file held, kept in the text as that markup: a native
// code (<bpt>, <ept>, <ph>, <it>, <ut>) with all it holds, or a start or end
// tag of highlighting (<hi>). What is a code is known from where the text
// came from, never from how it reads: the reader marks the file's codes, and
// the writer writes only marked runs as markup and escapes all other text,
// "<ph>" in it included.
struct TMCode {
    size_t first = 0;
    size_t length = 0;
};

class TMEntry {
  public:
    virtual void release() = 0;
    // The segment in the language, or null when the entry has none. Valid
    // until the entry changes or is released.
    virtual const char16_t* text(int language) const = 0;
    // A null or empty text removes the language from the entry; a new text
    // has no codes.
    virtual void set_text(int language, const char16_t* text) = 0;
    // The codes of the segment in the language, in the text's order and
    // apart; null with *count 0 when it has none. Valid like text.
    virtual const TMCode* codes(int language, size_t* count) const = 0;
    // Marks runs of the language's text as codes; runs out of order,
    // overlapping one before or beyond the text are left text.
    virtual void set_codes(int language, const TMCode* codes, size_t count) = 0;
    // Seconds since 1970-01-01 UTC; 0 leaves the date out.
    virtual void set_date(int64_t date) = 0;
    virtual void set_user(const char16_t* user) = 0;

  protected:
    ~TMEntry() = default;
};

class TMProperties {
  public:
    virtual void release() = 0;
    // Sets or replaces the header property name.
    virtual void set(const char16_t* name, const char16_t* value) = 0;

  protected:
    ~TMProperties() = default;
};

class TMFileReader {
  public:
    virtual void release() = 0;
    // path: the program's Shift-JIS path text. encoding: null or "UTF-8"
    // (the file's own declaration decides how it is decoded). The last
    // three arguments are reserved and must be 0. 0, or -1 when the format
    // is not 10 or the file cannot be opened.
    virtual int open(const char* path, int format, const char* encoding, int reserved1,
                     int reserved2, int reserved3) = 0;
    // Bounds the files opened after: open refuses a file of more than
    // max_bytes (-1, error_text saying so), and next answers -1 soon once
    // stopped(context) answers non-zero (error_text saying it was stopped;
    // stopped may be null). Until then the bound is kTmxMaxBytes.
    virtual void set_limits(uint64_t max_bytes, int (*stopped)(void* context), void* context) = 0;
    // 0 with a new entry (the caller releases it) or with *endOfFile set to
    // 1 after the last unit; -1 when the file is not well-formed (the
    // message is kept for error_text) or nothing is open.
    virtual int next(TMEntry** entry, int* endOfFile) = 0;
    // Percent of the file read so far, 0 to 100.
    virtual int progress() = 0;
    virtual int close() = 0;
    // The parser's message for the last failure, UTF-8; empty when none.
    virtual const char* error_text() const = 0;

  protected:
    ~TMFileReader() = default;
};

class TMFileWriter {
  public:
    virtual void release() = 0;
    // languages: count ids in the order the variants of a unit are written;
    // the first is the source language of the file. properties may be null.
    // flags is reserved and must be 0. Nothing reaches the path before
    // close. 0, or -1 for an unknown format, encoding or language, or a
    // path that cannot be created.
    virtual int open(const char* path, int format, const char* encoding, const int* languages,
                     int count, const TMProperties* properties, int flags) = 0;
    // 0, or -1 when nothing is open or the entry is null.
    virtual int add(const TMEntry* entry) = 0;
    // Writes the file through a temporary file renamed over the path; 0, or
    // -1 when that fails (an earlier file of that name is left as it was).
    // A writer released without close writes nothing.
    virtual int close() = 0;
    // Why the last open or close failed, as the system said it (an errno
    // value: a link in the path's place, a folder that takes no files, a
    // full disk); 0 for any other failure.
    virtual int error() const = 0;

  protected:
    ~TMFileWriter() = default;
};

// The exported factories, looked up by name: "tm_create_file_reader",
// "tm_create_file_writer", "tm_create_entry", "tm_create_properties". Each
// fills *object and returns 0, or -1 when object is null.
using TMCreateFileReader = int (*)(TMFileReader** object);
using TMCreateFileWriter = int (*)(TMFileWriter** object);
using TMCreateEntry = int (*)(TMEntry** object);
using TMCreateProperties = int (*)(TMProperties** object);

}  // namespace vntm

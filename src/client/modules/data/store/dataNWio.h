// The work file of an open document: a private temporary file holding the
// engine result record of each translated sentence. Records are appended and
// never freed; one that outgrows its room is abandoned for a new one. The
// file is deleted when the document closes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class CdataNBase;

class CdataNWio {
  public:
    CdataNWio() = default;
    virtual ~CdataNWio();
    CdataNWio(const CdataNWio&) = delete;
    CdataNWio& operator=(const CdataNWio&) = delete;

    // Creates a fresh file "#EJnnnnn..." / "#JEnnnnn..." in folder (the
    // temporary folder when folder is empty or unusable).
    short Open(CdataNBase* store, const char* folder, int number);
    // Closes and deletes the current file, then creates path (the current
    // path when null) empty.
    short Reopen(const char* path);
    void Close();

    // Writes a record (offset < 0: a new one) and answers its offset.
    int32_t Write(int32_t offset, int32_t length, const void* data);
    // Writes a record as Write does, but leaves it in the stream's buffer:
    // a failure to write it may surface only at the next Flush, which then
    // concerns every record written since the last successful one.
    int32_t WriteUnflushed(int32_t offset, int32_t length, const void* data);
    // 0, or -2004 when the buffered records could not be written.
    short Flush();
    // Reads a record into buffer (capacity bytes); answers its allocated size.
    int32_t Read(int32_t offset, int32_t* length, void* buffer, int32_t capacity);

    // The file's name on disk (UTF-8), as Reopen takes it back.
    const std::string& GetPath() const { return path_; }
    int32_t GetEnd() const { return end_; }

  private:
    short CreateUnique(const std::string& folder, const std::string& name);

    CdataNBase* store_ = nullptr;
    std::string path_;
    FILE* file_ = nullptr;
    int32_t end_ = 0;
    // Where the stream stands after the last write (flushed), -1 when not
    // known: a record appended right after another needs no seek.
    int32_t writtenTo_ = -1;
};

// A file opened by path, in the program's text (Shift-JIS, converted to the
// UTF-8 name on disk here).
//
// A file opened for writing ("w") replaces user data, so its bytes are held
// until Close, which writes them to a temporary file beside the target,
// syncs it and renames it over the target: a failed write leaves the
// previous file as it was. A replacement that is destroyed without Close
// (an error on the way) writes nothing. Update ("r+") and append ("a") work
// on the file in place. Every write reaches the file through its held folder
// (plat::HoldFileOf), never through a link another user may have put there.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vellum {

class FileIO {
  public:
    enum OpenFlags : int {
        kWrite = 1,
        kUpdate = 2,  // created when missing
        kAppend = 4,
        kTextMode = 8,  // no difference on this system; accepted for callers
    };

    FileIO() = default;
    FileIO(const FileIO&) = delete;
    FileIO& operator=(const FileIO&) = delete;
    // Never throws: a close failure here is traced to standard error; call
    // Close to have it reported.
    virtual ~FileIO();

    // 0, or -1 when the file cannot be opened (or this object holds one);
    // GetOpenError then tells why where the system said (an errno value).
    virtual int Open(std::string_view path, int flags);
    int GetOpenError() const { return openError_; }
    virtual int OpenRead(std::string_view path) { return Open(path, 0); }
    virtual int OpenWrite(std::string_view path) { return Open(path, kWrite); }

    // Ends the file (a replacement is written here). Throws FileIOError with
    // the operation "close" and the system's reason when that fails; the
    // object is closed either way.
    void Close();

    bool IsOpen() const { return stream_ != nullptr || replacing_; }
    int GetFlags() const { return flags_; }
    // Empty while closed.
    const std::string& GetPath() const { return path_; }

  protected:
    // The next line with its line end, of any length; empty at the end of
    // the file or without a stream. Throws FileIOError "read".
    std::string ReadLineBytes();
    // Throws FileIOError "write".
    void WriteBytes(std::string_view bytes);

  private:
    // Releases the file, writing a replacement only when commit is set;
    // answers 0, or the errno value of what failed of that or closing the
    // stream.
    int Finish(bool commit);

    FILE* stream_ = nullptr;
    int flags_ = 0;
    std::string path_;
    bool replacing_ = false;
    int openError_ = 0;
    std::string pending_;  // the bytes of a replacement
};

}  // namespace vellum

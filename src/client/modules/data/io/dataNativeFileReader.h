// Reads a native bilingual file back into a sentence store. The whole file is
// checked first (header, every count and every length against the bytes
// left, texts and phrase tables); only a sound file replaces the store's
// contents, so a damaged file never leaves a partial document. A file is read
// as a stream, once to check it and once to fill the store, so a large
// document costs about what the store holds, not that and its file besides.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "client/modules/data/io/dataNativeFileParts.h"

class CdataNBase;
namespace plat {
class FileByteStream;
}

class CdataNativeFileReader {
  public:
    static constexpr short kOpenFailed = -2000;
    static constexpr short kDamaged = -2002;
    static constexpr short kStoreFailed = -1;

    explicit CdataNativeFileReader(CdataNBase& store) : store_(store) {}

    // 0 with the store holding the file's elements, categories and marks and
    // parts holding the rest; -2000 when the file cannot be read, -2002 when
    // it is damaged (a message names the file), -1 when the store refused
    // the elements (it is left empty). On failure parts is unchanged.
    // take, when given, is called with the parts of a sound file before the
    // store is touched; false refuses the file as damaged.
    using PartsTaker = std::function<bool(const DdataNativeFileParts&)>;
    short ReadNativeFile(const char* path, DdataNativeFileParts& parts,
                         const PartsTaker& take = {});

    // The same for a file open in stream (reached by the caller through a
    // held folder); name is used in messages.
    short ReadNativeFile(plat::FileByteStream& stream, const char* name,
                         DdataNativeFileParts& parts, const PartsTaker& take = {});
    // The same for bytes already in memory; name is used in messages.
    short ReadBytes(std::string_view bytes, const char* name, DdataNativeFileParts& parts,
                    const PartsTaker& take = {});

  private:
    CdataNBase& store_;
};

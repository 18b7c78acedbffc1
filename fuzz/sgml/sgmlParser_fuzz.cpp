// Feeds a DTD and a document, split at the first 0x01 byte, to the SGML
// parser: reading the declarations, the instance and the error messages
// must stay within what the parser owns.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lib/sgml/sgmlMessageBox.h"
#include "lib/sgml/sgmlParser.h"

namespace {

class SilentBox : public CSgmlMessageBox {
  public:
    void Show(const std::string&, const std::string&) override {}
};

// A folder of its own under TMPDIR for the files of every input.
const std::string& Folder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/fuzz-sgml-XXXXXX";
        return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }();
    return folder;
}

bool WriteFile(const std::string& path, std::string_view bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\x01');
    const std::string dtdPath = Folder() + "/input.dtd";
    const std::string documentPath = Folder() + "/input.sgm";
    const std::string logPath = Folder() + "/err.txt";
    if (Folder().empty() || !WriteFile(dtdPath, input.substr(0, split)) ||
        !WriteFile(documentPath, split == std::string_view::npos ? std::string_view()
                                                                 : input.substr(split + 1))) {
        return 0;
    }
    SilentBox box;
    CSgmlParser parser(box);
    SGML_PARSE_FILES files;
    files.path[SGML_PARSE_FILES::kDocument] = documentPath.c_str();
    files.path[SGML_PARSE_FILES::kFirstDtd] = dtdPath.c_str();
    files.path[SGML_PARSE_FILES::kLog] = logPath.c_str();
    parser.Parse(
        files, [](int) { return 0; }, false);
    return 0;
}

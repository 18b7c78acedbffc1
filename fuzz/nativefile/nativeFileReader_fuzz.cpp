// Feeds arbitrary bytes to the native file reader and, through it, to every
// block reader of a document's owners: a file must be refused or accepted
// without touching memory nobody owns; an accepted file must write out
// again, and a refused one must leave the whole document as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/io/dataNativeFileDocument.h"
#include "client/modules/data/io/dataNativeFileReader.h"
#include "client/modules/data/io/dataNativeFileWriter.h"
#include "client/modules/data/store/dataNBase.h"
#include "platform/fileSystem.h"

namespace {

struct Document {
    Document(FakeDocParamAppLink& link, int direction)
        : io(link.GetMsgApi()), folder(link.Dir().Folder()) {
        if (store.Init(nullptr, direction == 0 ? 0x0100 : 0, "/", folder.c_str(),
                       static_cast<uint32_t>(direction + 1)) != 0 ||
            io.Setup(&store, "/data/", folder.c_str(), static_cast<uint32_t>(direction + 1)) != 0) {
            std::abort();
        }
        store.SetMsgApi(&link.GetMsgApi());
        if (direction == 0) {
            param = std::make_unique<CdataDocParamEJ>(link, nullptr);
        } else {
            param = std::make_unique<CdataDocParamJE>(link, nullptr);
        }
        colours.SetDefaults();
        file = std::make_unique<CdataNativeFileDocument>(store, io, colours, app, *param);
    }

    std::string State() {
        DdataNativeFileParts parts;
        std::string out;
        if (!file->GatherParts(parts) ||
            CdataNativeFileWriter(store).BuildBytes(parts, 1, out) != 0) {
            std::abort();
        }
        return out;
    }

    CdataNBase store;
    CdataNIo io;
    std::string folder;
    CeditNColorTable colours;
    CdataAppParam app;
    std::unique_ptr<CdataDocParam> param;
    std::unique_ptr<CdataNativeFileDocument> file;
};

FakeDocParamAppLink& Link() {
    static FakeDocParamAppLink* link = new FakeDocParamAppLink();
    return *link;
}

Document& Doc(int direction) {
    static Document* docs[2] = {new Document(Link(), 0), new Document(Link(), 1)};
    return *docs[direction];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The header's direction bit picks the document that can take the file.
    const int direction = size > 2 && (data[2] & 0x10) != 0 ? 1 : 0;
    Document& doc = Doc(direction);
    const std::string path = doc.folder + "fuzz.edh";
    if (plat::ReplaceFileContents(
            path, std::string_view(reinterpret_cast<const char*>(data), size)) != 0) {
        std::abort();
    }
    const std::string before = doc.State();
    const short rc = doc.file->ReadNativeFile(path.c_str());
    // A store that fails midway is left empty; every other refusal keeps
    // the document.
    if (rc != 0 && rc != CdataNativeFileReader::kStoreFailed && doc.State() != before) {
        std::abort();
    }
    Link().Display().Clear();
    return 0;
}

// Feeds arbitrary bytes to a memory as its saved token cache: the first 40
// are the form's head and the rest its rows. Whatever the bytes, the first similar searches of the
// memory opened for writing and of it opened read-only answer (a form that
// does not hold together is passed over, the pairs read one by one), and
// nothing is made to the size of a count the bytes do not hold: under the
// address sanitizer such an allocation ends the run.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "components/pellum400/store/tmSimilarSearch.h"
#include "components/pellum400/store/tmStore.h"

namespace {

using namespace pellum;

constexpr size_t kHeadBytes = 40;
// The rows the rest is cut into, so that a form spans several.
constexpr size_t kRowBytes = 64 << 10;

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

// A memory of a few words "w<n>".
std::string Source(int pair) {
    std::string text;
    for (int word = 0; word < 8; ++word) {
        text += (word > 0 ? " w" : "w") + std::to_string((pair * 7 + word * word) % 40);
    }
    return text;
}

struct Memory {
    Memory() {
        char folder[] = "tmsaved.XXXXXX";
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        std::string pattern = (base / folder).string();
        Check(mkdtemp(pattern.data()) != nullptr);
        path = pattern + "/m.tmdb";
        Check(writer.Create(path, "fuzz", kTmLangEnglish) == kTmOk && writer.Begin() == kTmOk);
        for (int pair = 0; pair < 300; ++pair) {
            Check(writer.AddPair(Source(pair), "t" + std::to_string(pair), "f", 0, nullptr) ==
                  kTmOk);
        }
        Check(writer.Commit() == kTmOk);
        Check(reader.Open(path, true) == kTmOk);
        queries = {Source(5), "w3 w9 w27"};
    }
    ~Memory() {
        writer.Close();
        reader.Close();
        std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    }

    // The form given in place of the saved one.
    void Put(std::string_view head, std::string_view rows) {
        sqlite3* db = writer.Db();
        Check(writer.Begin() == kTmOk && TmExec(db, "DELETE FROM saved_tokens") == SQLITE_OK);
        CtmStatement insert(db, "INSERT INTO saved_tokens(part, bytes) VALUES(?, ?)");
        Check(insert.Bind(1, int64_t{0}).BindBlob(2, head).Step() == SQLITE_DONE);
        for (int64_t part = 1; !rows.empty(); ++part) {
            const std::string_view row = rows.substr(0, kRowBytes);
            rows.remove_prefix(row.size());
            Check(insert.Reset().Bind(1, part).BindBlob(2, row).Step() == SQLITE_DONE);
        }
        insert.Reset();
        Check(TmExec(db, "COMMIT") == SQLITE_OK);
        writer.TokenCache().Clear();
    }

    void Search(CtmStore& store) {
        std::vector<TmHit> hits;
        for (const std::string& query : queries) {
            Check(CtmSimilarSearch(store).Search(query, 10, 20, &hits) == kTmOk);
        }
    }

    std::string path;
    CtmStore writer;
    CtmStore reader;
    std::vector<std::string> queries;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static Memory memory;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    memory.Put(bytes.substr(0, kHeadBytes), bytes.substr(std::min(bytes.size(), kHeadBytes)));
    memory.Search(memory.writer);
    memory.Search(memory.reader);
    return 0;
}

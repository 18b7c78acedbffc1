/*
 * Checks that inline codes survive a trip from a TMX file into a memory and out again, and that
 * they go when their pair is deleted. Both tests create a memory, import into it by path, then
 * open it through a second store object, which does the export. The exported file is judged by its
 * segments, not compared byte for byte.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/pellum400/store/tmStore.h"
#include "components/pellum400/store/tmTmxExchange.h"
#include "support/tempDir.h"
#include "support/tmxRoundTrip.h"

namespace pellum {
namespace {

using testsupport::TempDir;

// A memory gives back every segment of a random TMX file it took, text and
// codes alike: codes as codes, text that reads like codes as text.
TEST(TmTmxRoundTrip, RandomFilesComeBackAsTheyWere) {
    constexpr unsigned kFiles = 200;
    TempDir dir;
    unsigned differ = 0;
    std::string first;
    for (unsigned seed = 0; seed < kFiles; ++seed) {
        const std::string file = testsupport::RandomTmx(seed, false).File(4);
        dir.Write("in.tmx", file);
        // Each seed gets a memory of its own, so no pairs carry over between rounds; in.tmx and
        // out.tmx are overwritten.
        const std::string memory = dir.File("m" + std::to_string(seed) + ".tmdb");
        CtmStore store;
        ASSERT_EQ(store.Create(memory, "m", kTmLangEnglish), kTmOk);
        TmImportCounts counts;
        std::string error;
        ASSERT_EQ(TmImportTmx(memory, dir.File("in.tmx"), 1, &counts, &error), kTmOk) << error;
        CtmStore imported;
        ASSERT_EQ(imported.Open(memory, true), kTmOk);
        int64_t written = 0;
        int writeError = 0;
        ASSERT_EQ(TmExportTmx(imported, dir.File("out.tmx"), &written, &writeError), kTmOk);
        if (testsupport::TmxSegments(dir.Read("out.tmx")) != testsupport::TmxSegments(file)) {
            // A mismatch does not stop the loop: all are counted, but only the first is kept for
            // the message.
            if (differ++ == 0) {
                first = file + "\ncame back as\n" + dir.Read("out.tmx");
            }
        }
    }
    EXPECT_EQ(differ, 0u) << differ << " of " << kFiles << " random files differ; the first:\n"
                          << first;
}

// A pair the memory lets go takes its codes along: a pair added later in its
// place has none.
TEST(TmTmxRoundTrip, DeletedPairLeavesNoCodes) {
    TempDir dir;
    dir.Write("in.tmx",
              "<tmx version=\"1.4\"><body><tu><tuv xml:lang=\"en\"><seg>a<ph>&lt;x/&gt;</ph></seg>"
              "</tuv><tuv xml:lang=\"ja\"><seg>b<ph>&lt;x/&gt;</ph></seg></tuv></tu></body></tmx>");
    CtmStore store;
    ASSERT_EQ(store.Create(dir.File("m.tmdb"), "m", kTmLangEnglish), kTmOk);
    TmImportCounts counts;
    std::string error;
    ASSERT_EQ(TmImportTmx(store.Path(), dir.File("in.tmx"), 1, &counts, &error), kTmOk);
    CtmStore imported;
    ASSERT_EQ(imported.Open(dir.File("m.tmdb"), false), kTmOk);
    ASSERT_EQ(imported.DeletePair(1), kTmOk);
    int64_t id = 0;
    ASSERT_EQ(imported.AddPair("a<ph>&lt;x/&gt;</ph>", "b", "user", 2, &id), kTmOk);
    // The new pair must get the deleted pair's id, or the check below could not show codes left
    // under that id.
    ASSERT_EQ(id, 1);
    int64_t written = 0;
    int writeError = 0;
    ASSERT_EQ(TmExportTmx(imported, dir.File("out.tmx"), &written, &writeError), kTmOk);
    // The added source was plain text, so its markup comes out escaped once more: <ph> as
    // &lt;ph&gt; and &lt; as &amp;lt;. A leftover code would give a real ph element instead.
    EXPECT_NE(dir.Read("out.tmx").find("<seg>a&lt;ph&gt;&amp;lt;x/&amp;gt;&lt;/ph&gt;</seg>"),
              std::string::npos)
        << dir.Read("out.tmx");
}

}  // namespace
}  // namespace pellum

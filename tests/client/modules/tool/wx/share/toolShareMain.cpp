// The window tests of the shared-files and file-operation dialogs: the
// toolkit started once for all cases, which run on its thread.
#include <gtest/gtest.h>

#include "support/windowTest.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return testsupport::RunWithToolkit(argc, argv, [](int, char**) { return RUN_ALL_TESTS(); });
}

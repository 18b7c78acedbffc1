// The options dialogs' window tests share one toolkit start.
#include <gtest/gtest.h>

#include "support/windowTest.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return testsupport::RunWithToolkit(argc, argv, [](int, char**) { return RUN_ALL_TESTS(); });
}

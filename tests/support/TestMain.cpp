// gtest entry point shared by every test executable: one hidden GL window per
// process, opened lazily by orvane_test::ensureWindow and closed at the end.
#include <gtest/gtest.h>

#include "platform_testing.h"
#include "raylib.h"

namespace {

class PlatformEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        SetTraceLogLevel(LOG_WARNING);
        platform_testing::setFramePacing(false);
    }

    void TearDown() override
    {
        // Lets CloseWindow really destroy the kept window.
        platform_testing::setKeepWindowOnClose(false);
        CloseWindow();
    }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PlatformEnvironment);
    return RUN_ALL_TESTS();
}

/*
 * Feeds a table of command lines to LaunchOptions::parse and checks the verdict, the error text
 * and the seed and size left behind. Each row gets a fresh LaunchOptions, so nothing carries over
 * from one row to the next. The checks are EXPECTs, so one failing row does not hide the rows
 * after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LaunchOptions.h"

using vorel_game::LaunchOptions;

namespace {

struct Case {
    std::vector<const char*> arguments;
    bool accepted;
    // Wider than the 32-bit seed, so that -1 stays distinct from 4294967295, the largest seed
    // accepted.
    long long seed; // -1: none
    // Compared directly with getWorldSize(), which gives 0 for small, 2 for large and -1 when no
    // size is kept.
    int size;       // -1: none
    const char* error;
};

} // namespace

TEST(LaunchOptions, AcceptsWholeSeedsAndSizeNamesAndRefusesTheRestInOneLine)
{
    // The seed rows sit on both sides of the limit: 4294967295 passes, 4294967296 does not.
    // Leading zeros stay decimal, so 000042 is 42, not octal 34. In the --bogus row a good seed
    // comes first and must still be dropped.
    const Case cases[] = {
        {{}, true, -1, -1, ""},
        {{"--seed", "12345"}, true, 12345, -1, ""},
        {{"--seed", "0"}, true, 0, -1, ""},
        {{"--seed", "4294967295"}, true, 4294967295ll, -1, ""},
        {{"--seed", "000042"}, true, 42, -1, ""},
        {{"--size", "large", "--seed", "7"}, true, 7, 2, ""},
        {{"--size", "small"}, true, -1, 0, ""},
        {{"--seed", "4294967296"},
         false,
         -1,
         -1,
         "the seed must be a whole number from 0 to 4294967295, not \"4294967296\""},
        {{"--seed", "99999999999999999999999"},
         false,
         -1,
         -1,
         "the seed must be a whole number from 0 to 4294967295, not \"99999999999999999999999\""},
        {{"--seed", "-1"}, false, -1, -1, "the seed must be a whole number from 0 to 4294967295, not \"-1\""},
        {{"--seed", "+5"}, false, -1, -1, "the seed must be a whole number from 0 to 4294967295, not \"+5\""},
        {{"--seed", " 5"}, false, -1, -1, "the seed must be a whole number from 0 to 4294967295, not \" 5\""},
        {{"--seed", "12a"}, false, -1, -1, "the seed must be a whole number from 0 to 4294967295, not \"12a\""},
        {{"--seed", "0x10"}, false, -1, -1, "the seed must be a whole number from 0 to 4294967295, not \"0x10\""},
        {{"--seed", "1e3"}, false, -1, -1, "the seed must be a whole number from 0 to 4294967295, not \"1e3\""},
        {{"--seed", ""}, false, -1, -1, "the seed must be a whole number from 0 to 4294967295, not \"\""},
        {{"--seed"}, false, -1, -1, "--seed needs a value"},
        {{"--size", "Large"}, false, -1, -1, "the size must be small, medium or large, not \"Large\""},
        {{"--size"}, false, -1, -1, "--size needs a value"},
        {{"--seed", "5", "--bogus"}, false, -1, -1, "unknown option \"--bogus\""},
        {{"12345"}, false, -1, -1, "unknown option \"12345\""},
    };
    for (const Case& c : cases) {
        // Stands in for the program name, so the empty row still passes an argc of 1. No null
        // pointer follows the last argument, so parse must stop at argc.
        std::vector<const char*> argv{"orvane64"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::string shown;
        for (const char* a : c.arguments)
            shown += std::string(" [") + a + "]";
        SCOPED_TRACE(shown);
        LaunchOptions options;
        EXPECT_EQ(options.parse(static_cast<int>(argv.size()), argv.data()), c.accepted);
        EXPECT_EQ(options.getError(), c.error);
        // A refused start keeps nothing of what came before the bad value.
        EXPECT_EQ(options.hasSeed(), c.seed >= 0);
        // Without this guard the cast would turn -1 into 4294967295, a valid seed.
        if (c.seed >= 0) {
            EXPECT_EQ(options.getSeed(), static_cast<unsigned int>(c.seed));
        }
        EXPECT_EQ(options.getWorldSize(), c.size);
    }
}

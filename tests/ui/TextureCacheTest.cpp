#include <gtest/gtest.h>

#include "platform_testing.h"
#include "raylib.h"
#include "ui/TextureCache.h"
#include "ui/UiButton.h"
#include "ui/UiFixtures.h"
#include "ui/UiHandler.h"
#include "ui/UiImage.h"

using namespace vorel_game;

namespace {

TEST(TextureCache, EachFileBecomesOneSharedTexture)
{
    orvane_test::ensureWindow();
    const std::string a = orvane_test::solidImage("cache_a", 3, 3, RED);
    const std::string b = orvane_test::solidImage("cache_b", 5, 3, BLUE);
    const Texture2D first = TextureCache::get(a);
    const std::size_t size = TextureCache::size();
    EXPECT_NE(first.id, 0u);
    EXPECT_EQ(TextureCache::get(a).id, first.id);
    EXPECT_EQ(TextureCache::size(), size);

    // Rebuilding widgets over and over, as screens do on every visit, loads nothing new.
    UiHandler registry;
    for (int visit = 0; visit < 1000; ++visit) {
        registry.clear();
        registry.addImage(UiImage(a, Vector2{10.0f, 10.0f}));
        registry.addButton(UiButton(a, b, a, Vector2{20.0f, 20.0f}));
    }
    EXPECT_EQ(TextureCache::size(), size + 1);
    EXPECT_NE(TextureCache::get(b).id, first.id);
    EXPECT_EQ(TextureCache::get(b).width, 5);

    // A missing file is remembered too, as raylib's empty texture, with a single warning.
    const int warnings = platform_testing::warningCount();
    const Texture2D missing = TextureCache::get("./images/no_such_file.png");
    EXPECT_EQ(missing.id, 0u);
    EXPECT_EQ(platform_testing::warningCount(), warnings + 1);
    EXPECT_EQ(TextureCache::size(), size + 2);
}

} // namespace

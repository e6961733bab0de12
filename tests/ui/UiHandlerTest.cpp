/*
 * Checks UiHandler, a registry that takes widgets of several kinds, hands out ids and reaches the
 * widgets by id afterwards. The tests add widgets, look them up or change them by id, and draw the
 * whole registry into a small canvas to see what lies on top. Ids come from one counter shared by
 * the kinds, and an id that is not known must neither fail nor leave anything behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "raylib.h"
#include "ui/UiFixtures.h"
#include "ui/UiHandler.h"

using namespace vorel_game;

namespace {

// Three different colours, none of them black, so one canvas pixel tells which kind was drawn last
// there.
const Color imageColor{200, 0, 0, 255};
const Color textColor{0, 220, 0, 255};
const Color buttonColor{0, 0, 210, 255};

class UiHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        orvane_test::leftButton(false);
    }

    // The size is part of the file name because solidImage reuses a file that exists: without it,
    // a request for 24 pixels could get the 12 pixel image.
    static UiImage image(Vector2 centre, int size = 12)
    {
        return UiImage(orvane_test::solidImage("registry_image_" + std::to_string(size), size, size, imageColor),
                       centre);
    }

    // One image serves as all three looks, so the colour does not depend on hovering or pressing.
    static UiButton button(Vector2 centre)
    {
        const std::string look = orvane_test::solidImage("registry_button", 4, 4, buttonColor);
        return UiButton(look, look, look, centre);
    }
};

// The nine adds must give 1 to 9, and the first add after clear gives 10. An id kept from before a
// clear therefore can't reach a widget added later.
TEST_F(UiHandlerTest, OneIdCounterForAllKindsThatClearDoesNotReset)
{
    UiHandler registry;
    // Wrapped in functions so that each add runs when the loop calls it, and the ids follow the
    // order of this list.
    const std::vector<std::function<int()>> adds = {
        [&] {
            return registry.addImage(image({10, 10}));
        },
        [&] {
            return registry.addButton(button({10, 10}));
        },
        [&] { return registry.addToggleButton(UiToggleButton()); },
        [&] { return registry.addPushButton(UiPushButton()); },
        [&] { return registry.addCompassBar(UiCompassBar()); },
        [&] { return registry.addControlBar(UiControlBar()); },
        [&] { return registry.addControlBar(UiControlBar()); },
        [&] {
            return registry.addText(UiText("t", textColor, {0, 0}, GetFontDefault()));
        },
        [&] { return registry.addBlockText(UiBlockText()); },
    };
    int expected = 1;
    for (const auto& add : adds) {
        EXPECT_EQ(add(), expected++);
    }
    registry.clear();
    EXPECT_FALSE(registry.getImage(1).isLoaded());
    EXPECT_EQ(registry.addText(UiText()), expected);
}

// The press and the drawing come after the lookups on purpose. If a lookup stored the default it
// returns, as operator[] of a map does, update or draw would reach that widget.
TEST_F(UiHandlerTest, LookupOfAnUnknownIdGivesADefaultThatStaysInert)
{
    orvane_test::TestCanvas canvas;
    UiHandler registry;
    EXPECT_FALSE(registry.getButton(42).isLoaded());
    EXPECT_FALSE(registry.getImage(43).isLoaded());
    EXPECT_FALSE(registry.getPushButton(44).isActive());
    EXPECT_FALSE(registry.getToggleButton(45).isOn());
    EXPECT_FLOAT_EQ(registry.getCompassHeading(46), 0.0f);
    EXPECT_FALSE(registry.getText(47).isLoaded());
    for (bool down : {false, true, false}) {
        orvane_test::leftButton(down);
        registry.update(Vector2{0.0f, 0.0f});
        EXPECT_FALSE(registry.getButton(42).wasClicked());
    }
    canvas.draw([&] { registry.draw(); });
    EXPECT_FALSE(canvas.anyLit(0, 0, 63, 63));
    // Lookups hand out no ids.
    EXPECT_EQ(registry.addImage(image({10, 10})), 1);
}

TEST_F(UiHandlerTest, SettersOnEmptyKindsDoNothing)
{
    UiHandler registry;
    registry.setPushButtonActive(1, true);
    registry.setToggleButtonOn(1, true);
    // A toggle button is visible by default, so hiding is the change that would show if this call
    // had created one.
    registry.setToggleButtonVisible(1, false);
    EXPECT_FALSE(registry.getPushButton(1).isActive());
    EXPECT_FALSE(registry.getToggleButton(1).isOn());
    EXPECT_TRUE(registry.getToggleButton(1).isVisible());

    registry.setImage(1, image({10, 10}));
    EXPECT_FALSE(registry.getImage(1).isLoaded());
}

// The widget from getImage is changed as a copy: x is still 10 in the registry until setImage is
// called with the right id. An unknown id, here 6, is neither added nor applied to another image.
TEST_F(UiHandlerTest, SetImageReplacesOnlyAKnownImage)
{
    UiHandler registry;
    const int id = registry.addImage(image({10, 10}));
    UiImage moved = registry.getImage(id);
    moved.setPosition(Vector2{40.0f, 30.0f});
    registry.setImage(id + 5, moved);
    EXPECT_FLOAT_EQ(registry.getImage(id).getPosition().x, 10.0f);
    EXPECT_FALSE(registry.getImage(id + 5).isLoaded());

    registry.setImage(id, moved);
    EXPECT_FLOAT_EQ(registry.getImage(id).getPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(registry.getImage(id).getPosition().y, 30.0f);
}

// An image, a text and a button overlap. Whatever the order of adding, the text lies over the
// image and the button over both; two images lie in the order they were added.
TEST_F(UiHandlerTest, DrawsByKindThenByOrderOfAdding)
{
    orvane_test::TestCanvas canvas;
    const UiText text("WWW", textColor, Vector2{2.0f, 8.0f}, GetFontDefault());
    // The text is drawn alone first to record which pixels its glyphs light, so the test needs no
    // knowledge of the font's shapes.
    canvas.draw([&] { text.draw(); });
    std::vector<std::pair<int, int>> textPixels;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            if (!canvas.isBlack(x, y)) {
                textPixels.push_back({x, y});
            }
        }
    }
    // With no pixels recorded, the loop over them would pass without checking anything.
    ASSERT_FALSE(textPixels.empty());
    // The button covers (10, 8) to (13, 11), the image (0, 4) to (23, 27).
    const Vector2 buttonCentre{12.0f, 10.0f};

    // next_permutation must start from the sorted order to visit all six; it returns false after
    // the last one and ends the loop. 0 is the image, 1 the text, 2 the button.
    std::array<int, 3> order{0, 1, 2};
    do {
        UiHandler registry;
        for (int kind : order) {
            switch (kind) {
            case 0: registry.addImage(image({12.0f, 16.0f}, 24)); break;
            case 1: registry.addText(text); break;
            default: registry.addButton(button(buttonCentre)); break;
            }
        }
        canvas.draw([&] { registry.draw(); });
        const std::string which = std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]);
        for (const auto& p : textPixels) {
            // Inside the button's square the button must hide the text; at the other recorded
            // pixels the text must show, over the image where they overlap.
            const bool underButton = p.first >= 10 && p.first <= 13 && p.second >= 8 && p.second <= 11;
            EXPECT_TRUE(orvane_test::sameColor(canvas.at(p.first, p.second), underButton ? buttonColor : textColor))
                << "order " << which << " at " << p.first << ", " << p.second;
        }
        // A point near the image's lower left corner, below the button and the recorded text rows,
        // proves that the image was drawn too.
        EXPECT_TRUE(orvane_test::sameColor(canvas.at(1, 26), imageColor)) << "order " << which;
    } while (std::next_permutation(order.begin(), order.end()));

    // Both images are centred on the same point. The small one covers (10, 14) to (13, 17), so at
    // (12, 16) the one added later must win.
    UiHandler stacked;
    stacked.addImage(image({12.0f, 16.0f}, 24));
    const std::string blue = orvane_test::solidImage("registry_blue_image", 4, 4, buttonColor);
    stacked.addImage(UiImage(blue, Vector2{12.0f, 16.0f}));
    canvas.draw([&] { stacked.draw(); });
    EXPECT_TRUE(orvane_test::sameColor(canvas.at(12, 16), buttonColor));
}

// The counterpart of the test on empty kinds. The widgets get ids 1, 2 and 3 though each is the
// first of its kind, so a setter that took the id for a position within its kind would miss.
TEST_F(UiHandlerTest, SettersByIdChangeTheStoredWidget)
{
    UiHandler registry;
    const int text = registry.addText(UiText("t", textColor, {0, 0}, GetFontDefault()));
    const int push = registry.addPushButton(UiPushButton());
    const int toggle = registry.addToggleButton(UiToggleButton());
    registry.setTextVisible(text, false);
    registry.setPushButtonActive(push, true);
    registry.setToggleButtonOn(toggle, true);
    registry.setToggleButtonVisible(toggle, false);
    EXPECT_FALSE(registry.getText(text).isVisible());
    EXPECT_TRUE(registry.getPushButton(push).isActive());
    EXPECT_TRUE(registry.getToggleButton(toggle).isOn());
    EXPECT_FALSE(registry.getToggleButton(toggle).isVisible());
}

} // namespace

/*
 * Tests the in-game screen as the switcher between its views: which view is current after
 * entering, leaving, clicking a view button or pressing Escape, and how the button row shows it.
 * The tests generate a world, call onEnter and then run frames; input takes hold in a frame and
 * the picture is read after it. Whether a view was built anew is found out indirectly, by changing
 * the carrier's integrity behind its back and reading the percentage text.
 */
#include <string>

#include "core/GameState.h"
#include "ingame/CarrierIngameStateHandler.h"
#include "ingame/IngameState.h"
#include "ingame/IngameTestSupport.h"
#include "ingame/MapIngameStateHandler.h"
#include "world/CarrierGroup.h"

using namespace vorel_game;

namespace orvane_test {
namespace {

// A view with its button: imageBase is the file name without the look's ending, such as
// "_active.png", and centre is in canvas pixels.
struct ViewButton {
    IngameState view;
    const char* imageBase;
    Vector2 centre;
};
const ViewButton viewButtons[] = {
    {IngameStateMap, "map_button", {5.0f, 5.0f}},
    {IngameStateCarrier, "carrier_button", {13.0f, 5.0f}},
    {IngameStateAirDrone, "airdrone_button", {21.0f, 5.0f}},
    {IngameStateGndDrone, "gnddrone_button", {29.0f, 5.0f}},
    {IngameStateIsland, "island_button", {37.0f, 5.0f}},
};
const Color captionColor{215, 231, 208, 255};

class IngameScreenTest : public IngameTest {
protected:
    // Which look each view button shows, with the mouse away from the row.
    void expectActiveButton(IngameState active)
    {
        Image picture = drawCanvas();
        for (const ViewButton& button : viewButtons) {
            // The other four buttons must show their plain look, so two active buttons at once
            // fail as well.
            const std::string look = button.view == active ? "_active.png" : "_normal.png";
            EXPECT_TRUE(showsLook(picture, *game, button.imageBase + look, button.centre)) << button.imageBase << look;
        }
        UnloadImage(picture);
    }
};

TEST_F(IngameScreenTest, FirstEntryEntersTheCarrierViewWithItsButtonActive)
{
    generateWorld();
    EXPECT_EQ(ingame->getCurrentView(), IngameStateNone);
    ingame->onEnter();
    EXPECT_EQ(ingame->getCurrentView(), IngameStateCarrier);
    EXPECT_FALSE(IsCursorHidden());
    frame();
    expectActiveButton(IngameStateCarrier);
}

TEST_F(IngameScreenTest, EveryEntryStartsOnTheCarrierView)
{
    generateWorld();
    for (const IngameState left : {IngameStateMap, IngameStateCarrier, IngameStateIsland}) {
        ingame->onEnter();
        ingame->changeView(left);
        frame();
        ingame->onExit();
        EXPECT_EQ(ingame->getCurrentView(), left) << "the view stays current while the game is left";
        EXPECT_TRUE(IsCursorHidden());
        ingame->onEnter();
        frame();
        EXPECT_EQ(ingame->getCurrentView(), IngameStateCarrier) << "left from view " << left;
        expectActiveButton(IngameStateCarrier);
    }
}

TEST_F(IngameScreenTest, ReenteringWhileTheCarrierIsCurrentRebuildsIt)
{
    generateWorld();
    ingame->onEnter();
    frame();
    // The integrity text is made when the View screen is built, so it tells whether the view was re-entered.
    CarrierUnit carrier = playerCarrier();
    // Integrity starts at 100% and 500 reads as 50%, so the full value is 1000. Until the view is
    // rebuilt the text has to stay at 100%.
    carrier.setIntegrity(500.0f);
    setPlayerCarrier(carrier);
    Image before = drawCanvas();
    EXPECT_TRUE(showsText(before, *game, "100%", Vector2{1.0f, 10.0f}, Color{205, 127, 50, 255}));
    UnloadImage(before);

    ingame->onExit();
    ingame->onEnter();
    frame();
    Image after = drawCanvas();
    EXPECT_TRUE(showsText(after, *game, "50%", Vector2{1.0f, 10.0f}, Color{205, 127, 50, 255}));
    UnloadImage(after);
}

TEST_F(IngameScreenTest, ClickingTheCurrentViewsButtonChangesNothing)
{
    generateWorld();
    ingame->onEnter();
    frame();
    CarrierUnit carrier = playerCarrier();
    carrier.setIntegrity(500.0f);
    setPlayerCarrier(carrier);

    // A rebuild would turn the text into 50%, so the unchanged 100% below shows that the click was
    // ignored.
    click(13.0f, 5.0f);
    moveMouse(-10.0f, -10.0f);
    frame();
    EXPECT_EQ(ingame->getCurrentView(), IngameStateCarrier);
    Image picture = drawCanvas();
    EXPECT_TRUE(showsText(picture, *game, "100%", Vector2{1.0f, 10.0f}, Color{205, 127, 50, 255}))
        << "the carrier view was entered again";
    UnloadImage(picture);
}

TEST_F(IngameScreenTest, EachViewButtonMakesItsViewCurrent)
{
    generateWorld();
    ingame->onEnter();
    for (const ViewButton& button : {viewButtons[0], viewButtons[4], viewButtons[2], viewButtons[3], viewButtons[1]}) {
        click(button.centre.x, button.centre.y);
        EXPECT_EQ(ingame->getCurrentView(), button.view) << button.imageBase;
    }
}

TEST_F(IngameScreenTest, TheMiddleButtonHoldsTheViewButtonsBack)
{
    generateWorld();
    ingame->onEnter();
    setButton(MOUSE_MIDDLE_BUTTON, true);
    click(5.0f, 5.0f);
    EXPECT_EQ(ingame->getCurrentView(), IngameStateCarrier);
    // Hovered but held back: the Map button keeps its plain look and shows no caption.
    Image held = drawCanvas();
    EXPECT_TRUE(showsLook(held, *game, "map_button_normal.png", Vector2{5.0f, 5.0f}));
    EXPECT_FALSE(showsText(held, *game, "Map", Vector2{1.0f, 9.0f}, captionColor));
    UnloadImage(held);

    setButton(MOUSE_MIDDLE_BUTTON, false);
    frame();
    // The same click works once the middle button is up, so it was the held button that blocked
    // the first one.
    click(5.0f, 5.0f);
    EXPECT_EQ(ingame->getCurrentView(), IngameStateMap);
}

TEST_F(IngameScreenTest, AViewSwitchAndEscapeInOneFrameDoBoth)
{
    generateWorld();
    ingame->onEnter();
    moveMouse(5.0f, 5.0f);
    // A frame of hovering comes first, so that the press and Escape fall together in the next
    // frame.
    frame();
    setButton(MOUSE_LEFT_BUTTON, true);
    setKey(KEY_ESCAPE, true);
    frame();
    // The click's effect and the key's effect are checked apart. generateWorld left the Game in
    // state none, so Title here comes from the in-game screen's answer to Escape.
    EXPECT_EQ(ingame->getCurrentView(), IngameStateMap);
    EXPECT_EQ(game->getCurrentState(), GameStateTitle);
    // TearDown lets go of the mouse buttons but not of keys, so a test that presses a key has to
    // release it.
    setKey(KEY_ESCAPE, false);
}

TEST_F(IngameScreenTest, TheWorldAdvancesOncePerFrameInEveryView)
{
    generateWorld();
    ingame->onEnter();
    setKey(KEY_W, true);
    frames(10);
    ingame->changeView(IngameStateMap);
    frames(10);
    setKey(KEY_W, false);
    // A frame with W held adds 1/300, so 10 + 10 frames give 20/300. If the map froze the world
    // the speed would be 10/300, and a double update there would give 30/300.
    EXPECT_NEAR(playerCarrier().getSpeed(), 20.0f / 300.0f, 1e-5f);
}

TEST_F(IngameScreenTest, WithLabelsOffTheViewButtonsShowNoCaption)
{
    game->setShowLabels(false);
    generateWorld();
    ingame->onEnter();
    // Over the map the caption row is plain black, so any pale pixel there would be a caption.
    ingame->changeView(IngameStateMap);
    for (const ViewButton& button : viewButtons) {
        moveMouse(button.centre.x, button.centre.y);
        frame();
        Image picture = drawCanvas();
        EXPECT_EQ(countColor(picture, captionColor, Rectangle{0.0f, 9.0f, 64.0f, 5.0f}), 0) << button.imageBase;
        UnloadImage(picture);
    }
}

} // namespace
} // namespace orvane_test

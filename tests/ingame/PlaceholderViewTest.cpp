/*
 * Runs one scenario over three in-game views with the same layout: open the view by its button,
 * check the drawn canvas, pick the third sub-view, leave, come back and check that the choice
 * held. Results are read both from the view handlers and from the pixels of the drawn picture.
 * Each parameter row supplies the view, its button and its sub-view image names.
 */
#include <string>

#include "ingame/AirDroneIngameStateHandler.h"
#include "ingame/GndDroneIngameStateHandler.h"
#include "ingame/IngameTestSupport.h"
#include "ingame/IslandIngameStateHandler.h"
#include "support/TestSupport.h"

using namespace vorel_game;

namespace orvane_test {
namespace {

const Color skyColor{153, 204, 255, 255};
// Indexed from 0 while sub-views count from 1, so clicking subViewButtons[2] must give sub-view 3.
const Vector2 subViewButtons[] = {{5.0f, 60.0f}, {14.0f, 60.0f}, {23.0f, 60.0f}};

struct PlaceholderCase {
    const char* name;
    IngameState view;
    Vector2 viewButton;
    const char* looks[3];
};

class PlaceholderViewTest : public IngameTest, public ::testing::WithParamInterface<PlaceholderCase> {
protected:
    int currentSubView(IngameState view)
    {
        switch (view) {
        case IngameStateAirDrone: return ingame->getAirDroneView().getCurrentSubView();
        case IngameStateGndDrone: return ingame->getGndDroneView().getCurrentSubView();
        case IngameStateIsland: return ingame->getIslandView().getCurrentSubView();
        // 0 matches neither of the sub-views expected below, 1 and 3, so an unlisted view fails
        // the check.
        default: return 0;
        }
    }

    void expectActiveLook(const PlaceholderCase& c, int subView)
    {
        // Parks the pointer off the canvas, so that no button lies under it when the looks are
        // compared.
        moveMouse(-10.0f, -10.0f);
        frame();
        Image picture = drawCanvas();
        for (int i = 0; i < 3; ++i) {
            const std::string look = std::string(c.looks[i]) + (i + 1 == subView ? "_active.png" : "_normal.png");
            EXPECT_TRUE(showsLook(picture, *game, look, subViewButtons[i])) << look;
        }
        EXPECT_TRUE(showsText(picture, *game, "Not Implemented", Vector2{4.0f, 31.0f}, Color{0, 0, 0, 255}));
        EXPECT_TRUE(sameColor(pixelAt(picture, 40, 20), skyColor));
        EXPECT_TRUE(showsLook(picture, *game, "map_button_normal.png", Vector2{5.0f, 5.0f}));
        UnloadImage(picture);
    }
};

TEST_P(PlaceholderViewTest, KeepsItsOwnSubViewAcrossViewSwitches)
{
    const PlaceholderCase& c = GetParam();
    generateWorld();
    ingame->onEnter();
    click(c.viewButton.x, c.viewButton.y);
    ASSERT_EQ(ingame->getCurrentView(), c.view);
    expectActiveLook(c, 1);

    click(subViewButtons[2].x, subViewButtons[2].y);
    EXPECT_EQ(currentSubView(c.view), 3);
    // The map button is drawn at this spot; clicking it leaves the view, so the next click really
    // enters it again.
    click(5.0f, 5.0f);
    click(c.viewButton.x, c.viewButton.y);
    expectActiveLook(c, 3);

    // The other two placeholder views keep theirs.
    for (const IngameState other : {IngameStateAirDrone, IngameStateGndDrone, IngameStateIsland}) {
        // A sub-view shared between the handlers would read 3 here, not 1.
        if (other != c.view) {
            EXPECT_EQ(currentSubView(other), 1) << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, PlaceholderViewTest,
    ::testing::Values(
        PlaceholderCase{"AirDrone", IngameStateAirDrone, {21.0f, 5.0f}, {"view_3p", "view_cockpit", "view_cargo"}},
        PlaceholderCase{"GndDrone", IngameStateGndDrone, {29.0f, 5.0f}, {"view_3p", "view_cockpit", "view_cargo"}},
        PlaceholderCase{"Island", IngameStateIsland, {37.0f, 5.0f}, {"view_3p", "construct", "view_cargo"}}),
    CaseName());

} // namespace
} // namespace orvane_test

/*
 * Renders the carrier scene twice from the same viewpoint, with culling on and then off, and
 * requires the two 64x64 pictures to match pixel for pixel. Scripted drags and wheel steps bring
 * the camera into the pose under test before a picture is taken. No frame runs between the two
 * draws, so world and camera stand still and a difference points to the culling.
 */
#include "ingame/CarrierIngameStateHandler.h"
#include "ingame/IngameTestSupport.h"
#include "support/TestSupport.h"

using namespace vorel_game;

namespace orvane_test {
namespace {

struct Pose {
    const char* name;
    CarrierSubView subView;
    float dx; // middle-button drag, canvas pixels
    float dy;
    int wheel; // frames of wheel movement +1 (zoom out in View, in in Turret)
};

class CullingTest : public IngameTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(CullingTest, SkippingUnseenModelsChangesNoPixel)
{
    const Pose& pose = GetParam();
    generateWorld();
    ingame->onEnter();
    CarrierIngameStateHandler& carrier = ingame->getCarrierView();
    carrier.changeSubView(pose.subView);
    // The press needs a frame of its own at the start point, so that the drag in the next frame is
    // measured from there.
    moveMouse(32.0f, 32.0f);
    setButton(MOUSE_MIDDLE_BUTTON, true);
    frame();
    moveMouse(32.0f + pose.dx, 32.0f + pose.dy);
    frame();
    setButton(MOUSE_MIDDLE_BUTTON, false);
    for (int i = 0; i < pose.wheel; ++i) {
        scrollWheel(1);
        frame();
    }
    frames(2);

    Image culled = drawCanvas();
    carrier.getScene().setCulling(false);
    Image full = drawCanvas();
    carrier.getScene().setCulling(true);

    int differing = 0;
    int sky = 0;
    for (int y = 0; y < full.height; ++y) {
        for (int x = 0; x < full.width; ++x) {
            differing += sameColor(pixelAt(culled, x, y), pixelAt(full, x, y)) ? 0 : 1;
            sky += sameColor(pixelAt(full, x, y), Color{122, 197, 205, 255}) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    // Of the 4096 pixels fewer than 2048 may be sky; two pictures of empty sky would match without
    // testing anything.
    EXPECT_LT(sky, full.width * full.height / 2) << "the scene should fill much of the picture";
    UnloadImage(culled);
    UnloadImage(full);
}

INSTANTIATE_TEST_SUITE_P(Poses, CullingTest,
                         ::testing::Values(Pose{"ViewAtStart", CarrierSubViewView, 0.0f, 0.0f, 0},
                                           Pose{"ViewTurnedDownZoomedOut", CarrierSubViewView, 90.0f, 30.0f, 40},
                                           Pose{"ViewTurnedUp", CarrierSubViewView, -45.0f, -20.0f, 0},
                                           Pose{"TurretTurned", CarrierSubViewTurret, 40.0f, -10.0f, 0},
                                           Pose{"TurretTurnedZoomedIn", CarrierSubViewTurret, -100.0f, 30.0f, 30}),
                         CaseName());

} // namespace
} // namespace orvane_test

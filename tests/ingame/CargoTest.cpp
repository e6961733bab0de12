/*
 * Plays the carrier's cargo screen through clicks and frames, and checks the drawn figures, the
 * carrier's own numbers and the sounds. Each test starts in a new world with the cargo sub-view
 * open and the mouse parked off the buttons. Orders are built with increase and decrease, paid
 * with placeOrder, and delivered by stepping frames. The parameterised fixtures reuse that set-up
 * for clicks made while an order is on its way and for clicks that must be refused.
 */
#include <string>

#include "core/GameAudio.h"
#include "ingame/CarrierIngameStateHandler.h"
#include "ingame/IngameTestSupport.h"
#include "world/CargoKind.h"

using namespace vorel_game;

namespace orvane_test {
namespace {

// The colour is part of the match in shows: stock and funds share this one, while order counts and
// the cost use orderColor until the cost exceeds the funds.
const Color stockColor{51, 51, 102, 255};
const Color orderColor{134, 148, 159, 255};
const Color warningColor{211, 73, 78, 255};
const Color progressColor{205, 127, 50, 255};
const Vector2 costSpot{12.0f, 50.0f};
const Vector2 fundsSpot{36.0f, 50.0f};
const Vector2 progressSpot{48.0f, 57.0f};
const Vector2 upButton{5.0f, 13.0f};
const Vector2 downButton{5.0f, 53.0f};
const Vector2 orderButton{60.0f, 53.0f};
// In single precision the delivery passes 100% on the 6000th frame after the order.
const int deliveryFrames = 6000;

float rowTop(int row)
{
    // Rows are 8 units apart, so row 2 starts at 16 and its buttons, 21 lower, are clicked at y =
    // 37.
    return 8.0f * static_cast<float>(row);
}

class CargoTest : public IngameTest {
protected:
    void SetUp() override
    {
        IngameTest::SetUp();
        generateWorld();
        ingame->onEnter();
        click(32.0f, 60.0f);
        park();
    }

    // Moves the mouse off every button, so no caption covers a figure.
    void park()
    {
        moveMouse(-10.0f, -10.0f);
        frame();
    }

    // The increase or decrease button of a visible row, clicked `times` times.
    void increase(int row, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            click(44.0f, rowTop(row) + 21.0f);
        }
        park();
    }

    // One click, unlike increase, so a test that needs two steps down calls it twice.
    void decrease(int row)
    {
        click(60.0f, rowTop(row) + 21.0f);
        park();
    }

    void placeOrder()
    {
        // Whether the order is accepted is left to the caller, as several tests expect a refusal.
        click(orderButton.x, orderButton.y);
        park();
    }

    bool shows(const std::string& text, Vector2 spot, Color color)
    {
        // The raylib image has to be unloaded on each call, so the result is kept until after
        // UnloadImage.
        Image picture = drawCanvas();
        const bool shown = showsText(picture, *game, text, spot, color);
        UnloadImage(picture);
        return shown;
    }

    bool showsRow(int row, const std::string& stock, const std::string& order)
    {
        return shows(stock, Vector2{9.0f, rowTop(row) + 18.0f}, stockColor) &&
               shows(order, Vector2{48.0f, rowTop(row) + 18.0f}, orderColor);
    }
};

TEST_F(CargoTest, StartOfGameFigures)
{
    EXPECT_TRUE(showsRow(0, "04/08", "00"));
    EXPECT_TRUE(showsRow(1, "04/08", "00"));
    EXPECT_TRUE(showsRow(2, "04/08", "00"));
    EXPECT_TRUE(showsRow(3, "04/08", "00"));
    EXPECT_TRUE(shows("00000", costSpot, orderColor));
    EXPECT_TRUE(shows("10000", fundsSpot, stockColor));
    Image picture = drawCanvas();
    const char* icons[] = {"airdrone_icon.png", "gnddrone_icon.png", "cannon_icon.png", "missiles_icon.png"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_TRUE(showsImage(picture, *game, icons[row], Vector2{4.5f, rowTop(row) + 20.0f})) << icons[row];
    }
    UnloadImage(picture);
}

TEST_F(CargoTest, ScrollingStopsAtBothEnds)
{
    // Six kinds share four rows, so the scroll ends at 6 - 4 = 2 and the third click leaves it
    // there.
    const int expected[] = {1, 2, 2};
    for (int scroll : expected) {
        click(downButton.x, downButton.y);
        park();
        EXPECT_EQ(ingame->getCarrierView().getCargoScroll(), scroll);
    }
    // Kinds 2 to 5 are visible: cannon, missiles, decoys, EMP bombs.
    EXPECT_TRUE(showsRow(0, "04/08", "00"));
    EXPECT_TRUE(showsRow(2, "08/16", "00"));
    EXPECT_TRUE(showsRow(3, "02/04", "00"));
    Image picture = drawCanvas();
    // Row 3 now holds kind 5; its icon sits at rowTop(3) + 20 = 44.
    EXPECT_TRUE(showsImage(picture, *game, "emp_bomb_icon.png", Vector2{4.5f, 44.0f}));
    UnloadImage(picture);

    // Three clicks against a scroll of 2, so the last one meets the upper end.
    for (int i = 0; i < 3; ++i) {
        click(upButton.x, upButton.y);
    }
    park();
    EXPECT_EQ(ingame->getCarrierView().getCargoScroll(), 0);
}

TEST_F(CargoTest, IncreasesStopAtHalfTheLimitAndAnOverdrawnTotalTurnsRed)
{
    // Half the limit of 8 is 4, so the fifth click adds nothing. Four drones at 2500 cost 10000,
    // exactly the funds, which is still affordable and not red.
    increase(0, 5);
    EXPECT_EQ(playerCarrier().getOrder(CargoKindAirDrones), 4);
    EXPECT_TRUE(showsRow(0, "04/08", "04"));
    EXPECT_TRUE(shows("10000", costSpot, orderColor));

    // One cannon costs 1000 and takes the total to 11000, over the funds of 10000: the cost turns
    // red and the order is not taken.
    increase(2);
    EXPECT_TRUE(shows("11000", costSpot, warningColor));
    placeOrder();
    EXPECT_FALSE(playerCarrier().isOrderPending());
    EXPECT_EQ(playerCarrier().getFunds(), 10000);

    // The second decrease finds the count at 0 and must not take it below.
    decrease(2);
    decrease(2);
    EXPECT_EQ(playerCarrier().getOrder(CargoKindCannon), 0);
    EXPECT_TRUE(shows("10000", costSpot, orderColor));
}

TEST_F(CargoTest, AnOrderIsPaidAtOnceAndArrivesAfterAHundredSeconds)
{
    increase(0, 4);
    placeOrder();
    EXPECT_TRUE(playerCarrier().isOrderPending());
    EXPECT_TRUE(shows("00000", fundsSpot, stockColor));
    EXPECT_TRUE(shows("0%", progressSpot, progressColor));

    // 3000 of 6000 frames are 50%. The next two steps stop just short of the delivery and then
    // pass it, which leaves room for the frames spent by the click and by park.
    frames(deliveryFrames / 2);
    EXPECT_TRUE(shows("50%", progressSpot, progressColor));
    frames(deliveryFrames / 2 - 10);
    EXPECT_TRUE(playerCarrier().isOrderPending());
    frames(20);
    EXPECT_FALSE(playerCarrier().isOrderPending());
    EXPECT_FALSE(playerCarrier().isOrderDelivered()) << "the cargo screen acknowledges the delivery";
    EXPECT_TRUE(showsRow(0, "08/08", "00"));
    EXPECT_TRUE(shows("00000", costSpot, orderColor));
    Image picture = drawCanvas();
    // No pixel of the progress colour is left in the text's area, so the percentage is gone and
    // not stuck at some value.
    EXPECT_EQ(countColor(picture, progressColor, Rectangle{progressSpot.x, progressSpot.y, 16.0f, 5.0f}), 0);
    UnloadImage(picture);
}

TEST_F(CargoTest, AnEmptyOrderIsIgnored)
{
    placeOrder();
    EXPECT_FALSE(playerCarrier().isOrderPending());
    EXPECT_EQ(playerCarrier().getFunds(), 10000);
}

class PendingOrderTest : public CargoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PendingOrderTest, TheCountsStayAsPaidForUntilTheOrderArrives)
{
    // Two cannons at 1000 each: 2000 is paid, leaving 8000, and the stock goes from 4 to 6 on
    // arrival. The clicks that follow must alter none of this.
    increase(2, 2);
    placeOrder();
    ASSERT_TRUE(playerCarrier().isOrderPending());
    if (GetParam()) {
        increase(2, 2);
        increase(0);
    } else {
        decrease(2);
        decrease(2);
    }
    EXPECT_EQ(playerCarrier().getOrder(CargoKindCannon), 2);
    EXPECT_EQ(playerCarrier().getOrder(CargoKindAirDrones), 0);
    EXPECT_TRUE(showsRow(2, "04/08", "02"));
    EXPECT_TRUE(shows("02000", costSpot, orderColor));

    frames(deliveryFrames + 10);
    EXPECT_EQ(playerCarrier().getStock(CargoKindCannon), 6);
    EXPECT_EQ(playerCarrier().getStock(CargoKindAirDrones), 4);
    EXPECT_EQ(playerCarrier().getFunds(), 8000);
    EXPECT_TRUE(showsRow(2, "06/08", "00"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, PendingOrderTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Increase" : "Decrease";
});

TEST_F(CargoTest, ScrollingAndTheOrderSurviveLeavingTheSubView)
{
    // With the scroll at 1, visible row 1 is kind 2, so the count that has to be kept is the
    // cannon's.
    click(downButton.x, downButton.y);
    increase(1);
    click(5.0f, 60.0f);
    click(32.0f, 60.0f);
    park();
    EXPECT_EQ(ingame->getCarrierView().getCargoScroll(), 1);
    EXPECT_TRUE(showsRow(1, "04/08", "01"));
}

// The tests' audio device mixes unheard but in real time, so a sound started in the last frame
// is still playing when it is looked at.
TEST_F(CargoTest, APlacedOrderSoundsCoinsAndItsArrivalTheHornInAnyView)
{
    increase(0);
    EXPECT_FALSE(GameAudio::isPlaying(SoundCue::coins));
    placeOrder();
    EXPECT_TRUE(GameAudio::isPlaying(SoundCue::coins));
    EXPECT_FALSE(GameAudio::isPlaying(SoundCue::refuse));
    click(5.0f, 5.0f); // the map
    frames(deliveryFrames - 10);
    EXPECT_FALSE(GameAudio::isPlaying(SoundCue::horn));
    // One frame at a time, so the loop ends on the frame of arrival, with the horn just started.
    while (playerCarrier().isOrderPending()) {
        frame();
    }
    EXPECT_TRUE(GameAudio::isPlaying(SoundCue::horn));
}

struct RefusalCase {
    const char* name;
    int airDrones;   // ordered before the refused click (each 2500)
    bool placeFirst; // an order is already on its way
    Vector2 button;  // the refused click
};

class RefusalTest : public CargoTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, BuzzesAndChangesNothing)
{
    const RefusalCase& c = GetParam();
    // Two cannons (2000) are ordered in every case. Four drones bring the total to 12000 against
    // funds of 10000; with airDrones at 0, the later increase only parks the mouse.
    increase(2, 2);
    if (c.placeFirst) {
        placeOrder();
    }
    increase(0, c.airDrones);
    // Taken after the set-up and before the refused click, so a first order already paid for is in
    // these figures.
    const CarrierUnit before = playerCarrier();
    click(c.button.x, c.button.y);
    park();
    EXPECT_TRUE(GameAudio::isPlaying(SoundCue::refuse));
    EXPECT_EQ(playerCarrier().getFunds(), before.getFunds());
    EXPECT_EQ(playerCarrier().getOrderCost(), before.getOrderCost());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusalTest,
                         ::testing::Values(RefusalCase{"OrderWithoutFunds", 4, false, orderButton},
                                           RefusalCase{"SecondOrderWhilePending", 0, true, orderButton},
                                           RefusalCase{"IncreaseWhilePending", 0, true, Vector2{44.0f, 37.0f}},
                                           RefusalCase{"DecreaseWhilePending", 0, true, Vector2{60.0f, 37.0f}}),
                         CaseName());

TEST_F(CargoTest, AnEmptyOrderBuzzes)
{
    placeOrder();
    EXPECT_TRUE(GameAudio::isPlaying(SoundCue::refuse));
}

} // namespace
} // namespace orvane_test

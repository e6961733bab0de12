/*
 * Shows the stock of the player's carrier and lets the player make up and pay for an order of
 * cargo. build makes the widgets afresh from the carrier's state and keeps the button ids; update
 * reads those buttons' clicks, changes a copy of the carrier, writes it back to its group and
 * rebuilds when something shown may have changed. build must therefore run before update, or the
 * ids name nothing. The scroll position lives outside the widgets and so survives a rebuild.
 */
#include "ingame/CarrierCargoSubView.h"

#include <algorithm>
#include <utility>

#include "core/Game.h"
#include "core/GameAudio.h"
#include "ingame/CarrierReadouts.h"
#include "screens/ScreenButtons.h"
#include "world/CarrierGroup.h"
#include "world/World.h"

namespace vorel_game {

namespace {

// Six kinds, four rows visible at a time.
const int visibleRows = 4;
// The highest kind that may stand in the top row: with six kinds and four rows it is 2, which
// shows kinds 2 to 5.
const int maxScroll = CargoKindCount - visibleRows;
const float rowSpacing = 8.0f;
// Indexed by cargo kind, so the order here must follow the kinds' numbering.
const std::array<const char*, CargoKindCount> icons{{
    "airdrone_icon.png",
    "gnddrone_icon.png",
    "cannon_icon.png",
    "missiles_icon.png",
    "decoy_icon.png",
    "emp_bomb_icon.png",
}};
// Where the widgets of rows scrolled out of view are put; they are made invisible as well.
const Vector2 hiddenPosition{0.0f, 0.0f};
const Vector2 progressTextPosition{48.0f, 57.0f};
const Color stockTextColor{51, 51, 102, 255};
const Color orderTextColor{134, 148, 159, 255};
const Color warningTextColor{211, 73, 78, 255};

} // namespace

CarrierCargoSubView::CarrierCargoSubView(std::shared_ptr<Game> game)
    : game(std::move(game)),
      scroll(0),
      scrollUpId(0),
      scrollDownId(0),
      incIds{},
      decIds{},
      orderButtonId(0)
{
    // The parameter hides the member of the same name and was emptied by the move above, so this->
    // is needed to reach the pointer that was kept.
    widgets.setSoundPlayer(this->game->uiSounds());
}

CarrierCargoSubView::~CarrierCargoSubView() = default;

void CarrierCargoSubView::build(const World& world)
{
    const CarrierUnit carrier = CarrierReadouts::playerCarrier(world);
    const Font font = game->getFont();
    widgets.clear();
    widgets.addImage(UiImage(game->imagePath("carrier_cargo_screen.png"), Vector2{32.0f, 32.0f}));

    // Gives back the widget id, which update needs to ask for clicks. Visibility is set before the
    // button is handed to the widgets.
    auto addButton = [this](const char* imageBase, const char* hoverSuffix, Vector2 centre, const char* label,
                            Vector2 labelOffset, bool visible) {
        UiButton button = ScreenButtons::plainButton(*game, imageBase, centre, hoverSuffix);
        ScreenButtons::label(button, *game, label, labelOffset);
        button.setVisible(visible);
        return widgets.addButton(button);
    };

    scrollUpId = addButton("up_button", "_hovered.png", Vector2{5.0f, 13.0f}, "Up", Vector2{4.0f, -3.0f}, true);
    scrollDownId = addButton("down_button", "_hovered.png", Vector2{5.0f, 53.0f}, "Down", Vector2{4.0f, -3.0f}, true);

    // Rows out of view get their widgets too, so that incIds and decIds hold a valid id for every
    // kind when update goes through them all.
    for (int kind = 0; kind < CargoKindCount; ++kind) {
        // Measured from the first visible row: at scroll 2, kind 5 has a top of 24, which puts its
        // icon at y 44.
        const float top = rowSpacing * static_cast<float>(kind - scroll);
        const bool visible = kind >= scroll && kind < scroll + visibleRows;

        UiImage icon(game->imagePath(icons[kind]), visible ? Vector2{4.5f, top + 20.0f} : hiddenPosition);
        icon.setVisible(visible);
        widgets.addImage(icon);

        UiText stock(game->formatPair(carrier.getStock(kind), carrier.getCapacity(kind)), stockTextColor,
                     Vector2{9.0f, top + 18.0f}, font);
        stock.setVisible(visible);
        widgets.addText(stock);

        incIds[kind] = addButton("plus_button", "_hovered.png", visible ? Vector2{44.0f, top + 21.0f} : hiddenPosition,
                                 "Inc", Vector2{-14.0f, -3.0f}, visible);
        decIds[kind] = addButton("minus_button", "_hovered.png", visible ? Vector2{60.0f, top + 21.0f} : hiddenPosition,
                                 "Dec", Vector2{-31.0f, -3.0f}, visible);

        UiText order(game->formatTwoDigits(carrier.getOrder(kind)), orderTextColor, Vector2{48.0f, top + 18.0f}, font);
        order.setVisible(visible);
        widgets.addText(order);
    }

    const int cost = carrier.getOrderCost();
    // An order costing exactly the funds left keeps the normal colour, in step with update, which
    // accepts it.
    const Color costColor = cost > carrier.getFunds() ? warningTextColor : orderTextColor;
    widgets.addText(UiText(game->formatFiveDigits(cost), costColor, Vector2{12.0f, 50.0f}, font));
    widgets.addText(UiText(game->formatFiveDigits(carrier.getFunds()), stockTextColor, Vector2{36.0f, 50.0f}, font));
    orderButtonId =
        addButton("buy_button", "_hovered_normal.png", Vector2{60.0f, 53.0f}, "Order", Vector2{-16.0f, 4.0f}, true);
}

void CarrierCargoSubView::update(const World& world)
{
    CarrierGroup* group = world.getCarrierGroup(world.getPlayerTeam());
    // A working copy: changes to it reach the world only through setCarrier. The player's team
    // must have a group by now.
    CarrierUnit carrier = group->getCarrier();
    const int cost = carrier.getOrderCost();
    const int funds = carrier.getFunds();
    // Noted before any change, so that a delivery since the last update refreshes the stock even
    // when nothing was clicked.
    const bool delivered = carrier.isOrderDelivered();
    bool changed = false;

    // One order at a time, paid in full when placed; an empty, unaffordable or second order buzzes.
    if (widgets.getButton(orderButtonId).wasClicked()) {
        if (cost != 0 && funds >= cost && !carrier.isOrderPending()) {
            carrier.setOrderPending(true);
            carrier.setFunds(funds - cost);
            changed = true;
            GameAudio::play(SoundCue::coins);
        } else {
            GameAudio::play(SoundCue::refuse);
        }
    }
    group->setCarrier(carrier);

    if (widgets.getButton(scrollUpId).wasClicked()) {
        scroll = std::max(0, scroll - 1);
        changed = true;
    } else if (widgets.getButton(scrollDownId).wasClicked()) {
        // At either end the scroll stays put, but the click still causes a rebuild, which is
        // harmless.
        scroll = std::min(maxScroll, scroll + 1);
        changed = true;
    }

    // While an order is on its way its counts stay as paid for: the carrier delivers the counts
    // that stand on arrival, so changing them now would deliver unpaid stock or swallow the money.
    for (int kind = 0; kind < CargoKindCount; ++kind) {
        const bool increase = widgets.getButton(incIds[kind]).wasClicked();
        const bool decrease = widgets.getButton(decIds[kind]).wasClicked();
        if (!increase && !decrease) {
            continue;
        }
        // Asks the working copy, so an order placed earlier in this same call already locks the
        // counts.
        if (carrier.isOrderPending()) {
            GameAudio::play(SoundCue::refuse);
            continue;
        }
        const int count = carrier.getOrder(kind);
        const int limit = carrier.getOrderLimit(kind);
        carrier.setOrder(kind, increase ? (count < limit - count ? count + 1 : limit - count) : std::max(0, count - 1));
        changed = true;
    }

    if (changed || delivered) {
        if (delivered) {
            // Cleared once seen, or every later update would rebuild the widgets again.
            carrier.clearOrderDelivered();
        }
        // Must come before build, which reads the carrier from the world and not from this copy.
        group->setCarrier(carrier);
        build(world);
    }
}

void CarrierCargoSubView::point(UiFocus& focus)
{
    widgets.update(focus);
}

void CarrierCargoSubView::draw() const
{
    widgets.draw();
    // The progress is drawn fresh each frame instead of being a widget, so it can advance without
    // a rebuild. If the world is gone, only this text is left out.
    auto world = game->getWorld().lock();
    if (!world) {
        return;
    }
    const CarrierUnit carrier = CarrierReadouts::playerCarrier(*world);
    if (carrier.isOrderPending()) {
        CarrierReadouts::drawText(*game, game->formatPercent(carrier.getOrderProgress()), progressTextPosition);
    }
}

void CarrierCargoSubView::clear()
{
    // The ids keep their old values but no longer name a widget, so build has to run again before
    // update does. The scroll position is kept.
    widgets.clear();
}

int CarrierCargoSubView::getScroll() const
{
    return scroll;
}

} // namespace vorel_game

/*
 * Reads the player's carrier out of the world and supplies the readouts the carrier screens share.
 * The health becomes a widget kept by the caller's UiHandler, while drawText writes straight to
 * the canvas and has to be called again each frame.
 */
#include "ingame/CarrierReadouts.h"

#include "core/Game.h"
#include "ui/UiHandler.h"
#include "world/CarrierGroup.h"
#include "world/World.h"

namespace vorel_game {

namespace {

const Color textColor{205, 127, 50, 255};
const float fontSize = 5.0f;
const float fontSpacing = 1.0f;

} // namespace

CarrierReadouts::~CarrierReadouts() = default;

// Returns a copy, so a caller that changes it has to hand it back through World::setCarrier.
CarrierUnit CarrierReadouts::playerCarrier(const World& world)
{
    return world.getCarrierGroup(world.getPlayerTeam())->getCarrier();
}

void CarrierReadouts::addHealthText(UiHandler& widgets, const Game& game, const World& world, Vector2 position)
{
    const CarrierUnit carrier = playerCarrier(world);
    const float percent = carrier.getIntegrity() / carrier.getMaxIntegrity() * 100.0f;
    widgets.addText(UiText(game.formatPercent(percent), textColor, position, game.getFont()));
}

void CarrierReadouts::drawText(const Game& game, const std::string& text, Vector2 position)
{
    DrawTextEx(game.getFont(), text.c_str(), position, fontSize, fontSpacing, textColor);
}

} // namespace vorel_game

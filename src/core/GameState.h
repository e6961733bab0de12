#pragma once

namespace vorel_game {

// Top-level screen numbers; 0 means no screen is current.
enum GameState : int {
    GameStateNone = 0,
    GameStateTitle = 1,
    GameStateSettings = 2,
    GameStateCredits = 3,
    GameStateSetup = 4,
    GameStateGenerateWorld = 5,
    GameStateIngame = 6,
    GameStateNotImplemented = 7, // the last: Game::changeState ignores any higher number
};

} // namespace vorel_game

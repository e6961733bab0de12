#pragma once

#include <memory>
#include <string>

#include "core/GameAudio.h"
#include "raylib.h"
#include "ui/UiFocus.h"
#include "ui/UiSounds.h"

namespace vorel_game {

class TitleGameStateHandler;
class SetupGameStateHandler;
class GenerateWorldGameStateHandler;
class IngameGameStateHandler;
class SettingsGameStateHandler;
class CreditsGameStateHandler;
class NotImplementedGameStateHandler;
class World;

// The root of the program: window, 64x64 canvas, font, frame loop, screen switching and
// the choices and helpers that every screen shares. Always owned through a shared pointer.
class Game : public std::enable_shared_from_this<Game> {
public:
    // Everything moves by a fixed step each frame, so this is the game's speed too.
    static constexpr int targetFps = 60;

    Game();
    virtual ~Game();

    void init();
    // The start in parts, each short (in a browser each runs as a task of its own, and the page
    // keeps answering between them); init runs them all. True after the last part, or once the
    // window could not open (IsWindowReady tells which).
    bool initNextPart();
    void update();
    void draw();
    void shutdown();

    bool shouldQuit() const;
    void requestQuit();

    Vector2 getMousePosition() const;
    // Which button the keys and gamepads are on; every screen's buttons follow its pointer.
    UiFocus& getFocus();
    Font getFont() const;

    // Leaves the current screen and enters the given one at once (0: none). A number that names no
    // screen is ignored: the current screen stays, neither left nor entered again.
    void changeState(int newState);
    int getCurrentState() const;

    // Makes a fresh empty world current; the previous one is released.
    void createWorld();
    std::weak_ptr<World> getWorld() const;

    int getTeam() const;
    void setTeam(int value);
    int getWorldSize() const;
    void setWorldSize(int value);
    int getDifficulty() const;
    void setDifficulty(int value);
    int getFirstLevel() const;
    void setFirstLevel(int value);
    int getSecondLevel() const;
    void setSecondLevel(int value);
    bool getShowLabels() const;
    void setShowLabels(bool value);

    // Plays the widgets' cues through the game's audio.
    UiSoundPlayer uiSounds();

    std::string getWorldDirectory() const;
    std::string imagePath(const std::string& fileName) const;
    std::string meshPath(const std::string& fileName) const;
    std::string worldPath(const std::string& fileName) const;

    // 0, 1 or 2 with equal chances, from raylib's random generator.
    int getRandomIslandKind() const;
    // Every world of this run grows from this seed (the command line's or the page's --seed).
    void setWorldSeed(unsigned int seed);
    // The seed of the next world: the one set, or else one drawn from the sequence the window's
    // opening seeded from the clock.
    unsigned int chooseWorldSeed() const;

    std::string formatScaledPair(float a, float b) const;
    std::string formatPair(int a, int b) const;
    std::string formatTwoDigits(int value) const;
    std::string formatFiveDigits(int value) const;
    std::string formatPercent(float value) const;

    // The letterboxed square of the last update, in window pixels, and the canvas drawn into it.
    Rectangle getCanvasDestination() const;
    RenderTexture2D getCanvas() const;

    // The screens with choices in them, for tests that check their widgets from outside.
    std::shared_ptr<SetupGameStateHandler> getSetupState() const;
    std::shared_ptr<SettingsGameStateHandler> getSettingsState() const;
    std::shared_ptr<IngameGameStateHandler> getIngameState() const;

private:
    void updateViewport();
    void updateMousePosition();
    void updateCurrentState();
    void drawCurrentState();
    void createStateHandlers();

    enum InitPart { InitWindowPart, InitAudioPart, InitCanvasPart, InitFilesPart, InitTitlePart };

    Vector2 mousePosition;
    int windowWidth;
    int windowHeight;
    Rectangle canvasSource;
    Rectangle canvasDestination;
    Vector2 canvasOrigin;
    float canvasRotation;
    Color canvasTint;
    bool quitRequested;
    RenderTexture2D canvas;
    int currentState;
    std::shared_ptr<TitleGameStateHandler> titleState;
    std::shared_ptr<SetupGameStateHandler> setupState;
    std::shared_ptr<GenerateWorldGameStateHandler> generateWorldState;
    std::shared_ptr<IngameGameStateHandler> ingameState;
    std::shared_ptr<SettingsGameStateHandler> settingsState;
    std::shared_ptr<CreditsGameStateHandler> creditsState;
    std::shared_ptr<NotImplementedGameStateHandler> notImplementedState;
    Color clearColor;
    std::shared_ptr<World> world;
    int team;
    int worldSize;
    bool worldSeedSet;
    unsigned int worldSeed;
    int difficulty;
    int firstLevel;
    int secondLevel;
    bool showLabels;
    Font font;
    GameAudio audio;
    UiFocus focus;
    int initPart = InitWindowPart;
};

} // namespace vorel_game

/*
 * Runs the window, the square canvas and the screens, of which one is current at a time. After
 * init, each frame is an update, which places the canvas, maps the mouse onto it and steps the
 * current screen, then a draw, which paints that screen into the canvas and scales it into the
 * window. changeState is the way from one screen to another, and shutdown releases what init and
 * the screens built. The Game has to be owned by a shared_ptr, because the screens and the world
 * are handed one to it.
 */
#include "core/Game.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/CanvasLetterbox.h"
#include "core/GameState.h"
#include "ingame/IngameGameStateHandler.h"
#include "scene/ModelCache.h"
#include "screens/CreditsGameStateHandler.h"
#include "screens/GenerateWorldGameStateHandler.h"
#include "screens/NotImplementedGameStateHandler.h"
#include "screens/SettingsGameStateHandler.h"
#include "screens/SetupGameStateHandler.h"
#include "screens/TitleGameStateHandler.h"
#include "ui/TextureCache.h"
#include "world/World.h"

namespace vorel_game {

namespace {

const char* const windowTitle = "ORVANE64_Game";
// Relative, like the folders below, so the game has to be started from the directory that holds
// them.
const char* const fontPath = "fonts/CG-pixel-3x5/CG pixel 3x5.ttf";
const char* const iconPath = "icon/orvane64.png";
const char* const imageDirectory = "./images";
const char* const meshDirectory = "./meshes";
const char* const worldDirectory = "./world";
const int canvasSize = 64;
const int fontBaseSize = 5;
const int fontGlyphCount = 250;
// Includes the terminating zero: longer text is cut to 1023 characters.
const int textBufferSize = 1024;

// The arguments go straight to snprintf, so they must match the format, and a std::string has to
// be passed as c_str().
template <typename... Args>
std::string formatText(const char* format, Args... args)
{
    char buffer[textBufferSize];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

} // namespace

// Opens nothing yet. The screens cannot be made here, since shared_from_this works only once a
// shared_ptr owns the Game. The negative source height turns the canvas upright, as OpenGL stores
// a render texture bottom row first. The destination stays empty until the first update.
Game::Game()
    : mousePosition{0.0f, 0.0f},
      windowWidth(1024),
      windowHeight(768),
      canvasSource{0.0f, 0.0f, static_cast<float>(canvasSize), -static_cast<float>(canvasSize)},
      canvasDestination{0.0f, 0.0f, 0.0f, 0.0f},
      canvasOrigin{0.0f, 0.0f},
      canvasRotation(0.0f),
      canvasTint{255, 255, 255, 255},
      quitRequested(false),
      canvas{},
      currentState(GameStateNone),
      clearColor{7, 7, 7, 255},
      team(1),
      worldSize(1),
      worldSeedSet(false),
      worldSeed(0),
      difficulty(1),
      firstLevel(5),
      secondLevel(2),
      showLabels(true),
      font(GetFontDefault())
{
}

// Does not unload the canvas or the font; that is left to shutdown, which needs the window still
// open.
Game::~Game() = default;

// Runs the parts in one go. If the window does not open, this ends after the first part, with no
// screens made.
void Game::init()
{
    while (!initNextPart()) {
    }
}

// Does one part of the start-up per call and returns true when there is no more to do, either
// after the title screen is entered or at once when the window failed. Callers must stop at true:
// a further call would carry on with the next part.
bool Game::initNextPart()
{
    switch (initPart++) {
    case InitWindowPart:
        SetTraceLogLevel(LOG_WARNING);
        // InitWindow reads these flags, so they have to be set before it.
        SetConfigFlags(FLAG_WINDOW_RESIZABLE | FLAG_VSYNC_HINT);
        InitWindow(windowWidth, windowHeight, windowTitle);
        {
            // The taskbar and the window switcher show our icon instead of a generic one.
            Image icon = LoadImage(iconPath);
            // A missing icon file leaves data null, and the game goes on with the default icon.
            if (icon.data != nullptr) {
                SetWindowIcon(icon);
            }
            UnloadImage(icon);
        }
        // raylib closes the window on Escape by default; no exit key leaves Escape to the screens.
        SetExitKey(0);
        SetWindowMinSize(canvasSize, canvasSize);
        SetTargetFPS(targetFps);
        // A game that could not open its window ends at once (main): nothing to hear, nothing to load.
        return !IsWindowReady();
    case InitAudioPart: audio.open(); return false;
    case InitCanvasPart:
        // Textures need the GL context, so this part has to come after the window's.
        canvas = LoadRenderTexture(canvasSize, canvasSize);
        // Keeps the canvas pixels sharp when enlarged: in a 768 pixel high window each becomes a
        // 12x12 block.
        SetTextureFilter(canvas.texture, FILTER_POINT);
        // With no list of characters given, raylib loads consecutive codes from 32 on, here 32 to
        // 281.
        font = LoadFontEx(fontPath, fontBaseSize, nullptr, fontGlyphCount);
        return false;
    case InitFilesPart: {
        // World generation writes its images here; without the folder every export would fail silently.
        std::error_code ignored;
        // The error_code overload keeps a failure from throwing, so the game still starts. A
        // folder that already exists is no error.
        std::filesystem::create_directories(worldDirectory, ignored);
        return false;
    }
    default: // InitTitlePart, the last
        // Before changeState, which calls the title screen's onEnter through its pointer.
        createStateHandlers();
        changeState(GameStateTitle);
        return true;
    }
}

void Game::createStateHandlers()
{
    titleState = std::make_shared<TitleGameStateHandler>(shared_from_this());
    setupState = std::make_shared<SetupGameStateHandler>(shared_from_this());
    generateWorldState = std::make_shared<GenerateWorldGameStateHandler>(shared_from_this());
    ingameState = std::make_shared<IngameGameStateHandler>(shared_from_this());
    settingsState = std::make_shared<SettingsGameStateHandler>(shared_from_this());
    creditsState = std::make_shared<CreditsGameStateHandler>(shared_from_this());
    notImplementedState = std::make_shared<NotImplementedGameStateHandler>(shared_from_this());
}

void Game::update()
{
    // The rest of the frame is skipped; the caller learns of it through shouldQuit.
    if (WindowShouldClose()) {
        quitRequested = true;
        return;
    }
    if (IsKeyPressed(KEY_F11)) {
        ToggleFullscreen();
    }
    // The order matters: the mouse is mapped with this frame's viewport, focus gets the mapped
    // position, and the screen runs after both. Audio comes last, so it sees the state the screen
    // may have just switched to.
    updateViewport();
    updateMousePosition();
    focus.beginFrame(mousePosition);
    updateCurrentState();
    audio.update(currentState);
}

void Game::updateViewport()
{
    // Worked out anew each frame, so resizing needs no handling of its own. A 1024x768 window
    // gives a 768 square at x 128, y 0.
    canvasDestination = CanvasLetterbox::fit(GetScreenWidth(), GetScreenHeight());
}

void Game::updateMousePosition()
{
    // The :: picks raylib's function over the member of the same name. With the canvas at x 128
    // and a scale of 12, window point (512, 384) becomes (32, 32).
    mousePosition = CanvasLetterbox::toCanvas(::GetMousePosition(), canvasDestination, canvasSource, mousePosition);
}

void Game::draw()
{
    // Screens draw in canvas pixels, 0 to 64. The canvas is not cleared here, so whatever a screen
    // leaves uncovered keeps its earlier pixels.
    BeginTextureMode(canvas);
    drawCurrentState();
    EndTextureMode();

    BeginDrawing();
    // Colours the bars beside or above and below the square canvas.
    ClearBackground(clearColor);
    DrawTexturePro(canvas.texture, canvasSource, canvasDestination, canvasOrigin, canvasRotation, canvasTint);
    EndDrawing();
}

void Game::shutdown()
{
    // First, so that the current screen's onExit still finds the screens and the world in place.
    changeState(GameStateNone);
    // The screens and the world hold the Game in turn; letting go of them here ends those cycles,
    // so the Game is destroyed when its last owner releases it.
    titleState.reset();
    setupState.reset();
    generateWorldState.reset();
    ingameState.reset();
    settingsState.reset();
    creditsState.reset();
    notImplementedState.reset();
    world.reset();
    UnloadRenderTexture(canvas);
    UnloadFont(font);
    // Forgotten once unloaded, so that a second shutdown frees nothing twice.
    canvas = RenderTexture2D{};
    font = Font{};
    // Nothing can draw any more: the shared textures and models go while the window still exists.
    TextureCache::unloadAll();
    ModelCache::unloadAll();
    audio.close();
    CloseWindow();
}

bool Game::shouldQuit() const
{
    return quitRequested;
}

// Only raises the flag; the running frame is finished as usual.
void Game::requestQuit()
{
    quitRequested = true;
}

UiFocus& Game::getFocus()
{
    return focus;
}

// In canvas pixels, and not clamped: over the bars it lies outside the canvas, such as x -10.7 for
// the left edge of a 1024x768 window.
Vector2 Game::getMousePosition() const
{
    return mousePosition;
}

Font Game::getFont() const
{
    return font;
}

Rectangle Game::getCanvasDestination() const
{
    return canvasDestination;
}

RenderTexture2D Game::getCanvas() const
{
    return canvas;
}

// Null until the last part of init has run and again after shutdown, as are the two getters below.
std::shared_ptr<SetupGameStateHandler> Game::getSetupState() const
{
    return setupState;
}

std::shared_ptr<SettingsGameStateHandler> Game::getSettingsState() const
{
    return settingsState;
}

std::shared_ptr<IngameGameStateHandler> Game::getIngameState() const
{
    return ingameState;
}

// Leaves the current screen and enters the new one. A number outside the known states is ignored
// and the current screen stays. Changing to the state already current runs its onExit and onEnter
// again. Apart from GameStateNone, states need their screens made first.
void Game::changeState(int newState)
{
    if (newState < GameStateNone || newState > GameStateNotImplemented) {
        return;
    }
    switch (currentState) {
    case GameStateTitle: titleState->onExit(); break;
    case GameStateSettings: settingsState->onExit(); break;
    case GameStateCredits: creditsState->onExit(); break;
    case GameStateSetup: setupState->onExit(); break;
    case GameStateGenerateWorld: generateWorldState->onExit(); break;
    case GameStateIngame: ingameState->onExit(); break;
    case GameStateNotImplemented: notImplementedState->onExit(); break;
    default: break;
    }
    // Set between the two calls: onExit still sees the old state, while onEnter sees the new one
    // and may itself change state again.
    currentState = newState;
    focus.forget();
    switch (currentState) {
    case GameStateTitle: titleState->onEnter(); break;
    case GameStateSettings: settingsState->onEnter(); break;
    case GameStateCredits: creditsState->onEnter(); break;
    case GameStateSetup: setupState->onEnter(); break;
    case GameStateGenerateWorld: generateWorldState->onEnter(); break;
    case GameStateIngame: ingameState->onEnter(); break;
    case GameStateNotImplemented: notImplementedState->onEnter(); break;
    default: break;
    }
}

int Game::getCurrentState() const
{
    return currentState;
}

// When a screen changes state in its update, the new screen is drawn in this same frame but gets
// its first update in the next.
void Game::updateCurrentState()
{
    switch (currentState) {
    case GameStateTitle: titleState->update(); break;
    case GameStateSettings: settingsState->update(); break;
    case GameStateCredits: creditsState->update(); break;
    case GameStateSetup: setupState->update(); break;
    case GameStateGenerateWorld: generateWorldState->update(); break;
    case GameStateIngame: ingameState->update(); break;
    case GameStateNotImplemented: notImplementedState->update(); break;
    default: break;
    }
}

void Game::drawCurrentState()
{
    switch (currentState) {
    case GameStateTitle: titleState->draw(); break;
    case GameStateSettings: settingsState->draw(); break;
    case GameStateCredits: creditsState->draw(); break;
    case GameStateSetup: setupState->draw(); break;
    case GameStateGenerateWorld: generateWorldState->draw(); break;
    case GameStateIngame: ingameState->draw(); break;
    case GameStateNotImplemented: notImplementedState->draw(); break;
    default: break;
    }
}

void Game::createWorld()
{
    // The new world is built before the old one is let go, so for a moment both may exist.
    world = std::make_shared<World>(shared_from_this());
}

// Weak, so that holders do not keep a replaced world alive. It locks to null before the first
// createWorld and after shutdown.
std::weak_ptr<World> Game::getWorld() const
{
    return world;
}

int Game::getTeam() const
{
    return team;
}
void Game::setTeam(int value)
{
    team = value;
}
int Game::getWorldSize() const
{
    return worldSize;
}
// 0 is small, 1 medium and 2 large; the value is stored unchecked.
void Game::setWorldSize(int value)
{
    worldSize = value;
}
int Game::getDifficulty() const
{
    return difficulty;
}
void Game::setDifficulty(int value)
{
    difficulty = value;
}
int Game::getFirstLevel() const
{
    return firstLevel;
}
void Game::setFirstLevel(int value)
{
    firstLevel = value;
}
int Game::getSecondLevel() const
{
    return secondLevel;
}
void Game::setSecondLevel(int value)
{
    secondLevel = value;
}
bool Game::getShowLabels() const
{
    return showLabels;
}
void Game::setShowLabels(bool value)
{
    showLabels = value;
}

// The returned player holds a plain pointer: it does not keep the Game alive and must not be
// called once the Game is gone.
UiSoundPlayer Game::uiSounds()
{
    return [this](SoundCue cue) { audio.playCue(cue); };
}

std::string Game::getWorldDirectory() const
{
    return worldDirectory;
}

std::string Game::imagePath(const std::string& fileName) const
{
    return formatText("%s/%s", imageDirectory, fileName.c_str());
}

std::string Game::meshPath(const std::string& fileName) const
{
    return formatText("%s/%s", meshDirectory, fileName.c_str());
}

std::string Game::worldPath(const std::string& fileName) const
{
    return formatText("%s/%s", worldDirectory, fileName.c_str());
}

int Game::getRandomIslandKind() const
{
    // Both ends are included, so the result is 0, 1 or 2.
    return GetRandomValue(1, 3) - 1;
}

void Game::setWorldSeed(unsigned int seed)
{
    // A flag of its own, so that 0 can be used as a seed too.
    worldSeedSet = true;
    worldSeed = seed;
}

// A seed once set is returned every time; otherwise each call draws a new number from std::rand.
unsigned int Game::chooseWorldSeed() const
{
    return worldSeedSet ? worldSeed : static_cast<unsigned int>(std::rand());
}

std::string Game::formatScaledPair(float a, float b) const
{
    // Counts whole units of 1024, dropping the fraction: 5120 and 3000 give "05/02".
    return formatText("%02d/%02d", static_cast<int>(a / 1024.0f), static_cast<int>(b / 1024.0f));
}

// Two digits are the least, not the most: 7 and 123 give "07/123".
std::string Game::formatPair(int a, int b) const
{
    return formatText("%02d/%02d", a, b);
}

std::string Game::formatTwoDigits(int value) const
{
    return formatText("%02d", value);
}

// The sign counts towards the width: 42 gives "00042", -42 gives "-0042".
std::string Game::formatFiveDigits(int value) const
{
    return formatText("%05d", value);
}

// Expects a value already in percent and rounds it: 49.6 gives "50%".
std::string Game::formatPercent(float value) const
{
    return formatText("%0.0f%%", static_cast<double>(value));
}

} // namespace vorel_game

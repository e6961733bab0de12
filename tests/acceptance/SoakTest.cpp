// Long seeded random play of the real game: hostile and realistic input on every screen and view,
// new games of every size and team along the way, and the game's invariants checked after every
// frame. ORVANE_SOAK_FRAMES sets the length (CI: 20000), ORVANE_SOAK_SEED the stream.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acceptance/GameInvariants.h"
#include "acceptance/ScratchFolder.h"
#include "acceptance/ScriptedPlayer.h"
#include "core/GameState.h"
#include "ingame/CarrierIngameStateHandler.h"
#include "ingame/IngameGameStateHandler.h"
#include "platform_testing.h"

using namespace vorel_game;
using orvane_acceptance::GameInvariants;
using orvane_acceptance::ScratchFolder;
using orvane_acceptance::ScriptedPlayer;

namespace {

long envNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// Resident set size in bytes, from /proc/self/statm, after handing freed heap pages back to the
// system (otherwise what a large world freed still counts while a small one is played).
long residentBytes()
{
    malloc_trim(0);
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Canvas places of the widgets the intents aim at.
const Vector2 titleNew{16.0f, 50.0f};
const Vector2 titleContinue{24.0f, 50.0f};
const Vector2 titleSettings{32.0f, 50.0f};
const Vector2 titleCredits{40.0f, 50.0f};
const Vector2 titleQuit{48.0f, 50.0f};
const Vector2 backButton{5.0f, 60.0f};
const Vector2 forwardButton{60.0f, 60.0f};
const Vector2 teamButtons[] = {{37.0f, 21.0f}, {45.0f, 21.0f}};
const Vector2 sizeButtons[] = {{37.0f, 29.0f}, {45.0f, 29.0f}, {53.0f, 29.0f}};
const Vector2 difficultyButtons[] = {{37.0f, 37.0f}, {45.0f, 37.0f}, {53.0f, 37.0f}};
const Vector2 viewButtons[] = {{5.0f, 5.0f}, {13.0f, 5.0f}, {21.0f, 5.0f}, {29.0f, 5.0f}, {37.0f, 5.0f}};
const Vector2 bottomButtons[] = {{5.0f, 60.0f}, {14.0f, 60.0f}, {23.0f, 60.0f}, {32.0f, 60.0f}};
const Vector2 namesSwitch{60.0f, 5.0f};
const Vector2 autoNavSwitch{36.0f, 60.0f};
const Vector2 labelsSwitch{32.0f, 52.0f};
const Vector2 cargoUp{5.0f, 13.0f};
const Vector2 cargoDown{5.0f, 53.0f};
const Vector2 cargoOrder{60.0f, 53.0f};
const int steeringKeys[] = {KEY_W, KEY_A, KEY_S, KEY_D};
const unsigned int referenceWorldSeed = 35;

// One frame's worth of a plan: sets the input, for `frames` frames or until `done` holds.
struct Step {
    std::function<void()> input;
    std::function<bool()> done;
    int frames;
};

// Chooses the input of every frame: mostly noise, now and then a short sequence a player with a
// purpose would make (start a new game, visit the views, order cargo ...), so that the stream keeps
// reaching the deep screens instead of wandering about the title.
class RandomPlay {
public:
    // The first new game is the reference game: the given size and team, and the world of a fixed
    // seed. Later games are drawn.
    RandomPlay(ScriptedPlayer& player, unsigned int seed, int referenceSize, int referenceTeam)
        : player(player),
          random(seed),
          referenceSize(referenceSize),
          referenceTeam(referenceTeam),
          nextSize(referenceSize),
          nextTeam(referenceTeam),
          referenceNext(true)
    {
    }

    // Drops what was planned and plays the reference game once more.
    void replayReferenceGame()
    {
        plan.clear();
        nextSize = referenceSize;
        nextTeam = referenceTeam;
        referenceNext = true;
        newGame();
    }

    void nextInput()
    {
        if (plan.empty() && chance(0.06)) {
            planIntent();
        }
        while (!plan.empty()) {
            Step& step = plan.front();
            if (step.frames <= 0 || (step.done && step.done())) {
                plan.pop_front();
                continue;
            }
            step.input();
            step.frames--;
            return;
        }
        noise();
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p; }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    float between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    int state() const { return player.game->getCurrentState(); }

    // --- plans

    void once(std::function<void()> input) { plan.push_back(Step{std::move(input), nullptr, 1}); }
    void hold(std::function<void()> input, int frames) { plan.push_back(Step{std::move(input), nullptr, frames}); }
    void waitFor(std::function<bool()> done, int limit)
    {
        plan.push_back(Step{[] {}, std::move(done), limit});
    }

    void click(Vector2 at)
    {
        once([this, at] {
            player.moveToCanvas(at);
            player.setButton(MOUSE_LEFT_BUTTON, false);
            player.setButton(MOUSE_MIDDLE_BUTTON, false);
        });
        once([this] { player.setButton(MOUSE_LEFT_BUTTON, true); });
        once([this] { player.setButton(MOUSE_LEFT_BUTTON, false); });
    }

    void toTitle()
    {
        // Escape leaves every screen for the title; the generation screen ends by itself first.
        plan.push_back(Step{[this] { player.setKey(KEY_ESCAPE, !player.isKeyDown(KEY_ESCAPE)); },
                            [this] { return state() == GameStateTitle; }, 300});
        once([this] { player.setKey(KEY_ESCAPE, false); });
    }

    void newGame()
    {
        // On the way to a new game the player looks into another title screen first, each in turn:
        // always on the first three ways, now and then later.
        if (detours < 3 || chance(0.3)) {
            switch (detours++ % 3) {
            case 0: settings(); break;
            case 1: backScreen(titleCredits); break;
            default: backScreen(titleContinue); break;
            }
        }
        toTitle();
        click(titleNew);
        click(teamButtons[nextTeam - 1]);
        click(sizeButtons[nextSize]);
        nextTeam = 1 + pick(2);
        // Small worlds are cheap to make, so they come most often; every size keeps coming.
        const double r = between(0.0f, 1.0f);
        nextSize = r < 0.75 ? 0 : r < 0.95 ? 1 : 2;
        click(difficultyButtons[pick(3)]);
        if (referenceNext) {
            referenceNext = false;
            once([] { platform_testing::seedRandom(referenceWorldSeed); });
        }
        click(forwardButton);
        waitFor([this] { return state() != GameStateGenerateWorld && state() != GameStateSetup; }, 100);
    }

    void visitViews()
    {
        for (int i = 0; i < 4; ++i) {
            click(viewButtons[pick(5)]);
            wander(5 + pick(30));
        }
    }

    void carrierSubViews()
    {
        click(viewButtons[1]);
        for (int i = 0; i < 4; ++i) {
            click(bottomButtons[pick(4)]);
            if (chance(0.5)) {
                drag(MOUSE_MIDDLE_BUTTON, 10 + pick(40));
            }
            wheel(pick(8));
        }
    }

    void hangar()
    {
        click(viewButtons[1]);
        click(bottomButtons[2]);
        const float columns[] = {13.0f, 21.0f, 29.0f, 44.0f, 52.0f, 60.0f};
        for (int i = 0; i < 8; ++i) {
            click(Vector2{columns[pick(6)], 21.0f + 8.0f * static_cast<float>(pick(4))});
        }
    }

    void cargo()
    {
        click(viewButtons[1]);
        click(bottomButtons[3]);
        for (int i = 0; i < 10; ++i) {
            const int what = pick(10);
            if (what < 6) {
                click(Vector2{what % 2 == 0 ? 44.0f : 60.0f, 21.0f + 8.0f * static_cast<float>(pick(4))});
            } else if (what == 6) {
                click(cargoUp);
            } else if (what == 7) {
                click(cargoDown);
            } else {
                click(cargoOrder);
            }
        }
    }

    void tacticalMap()
    {
        click(viewButtons[0]);
        for (int i = 0; i < 5; ++i) {
            switch (pick(6)) {
            case 0: click(bottomButtons[pick(3)]); break;
            case 1: click(namesSwitch); break;
            case 2: click(autoNavSwitch); break;
            case 3: drag(MOUSE_RIGHT_BUTTON, 5 + pick(20)); break;
            case 4: click(Vector2{between(0.0f, 64.0f), between(10.0f, 54.0f)}); break;
            default: drag(MOUSE_MIDDLE_BUTTON, 10 + pick(60)); break;
            }
        }
    }

    void steer()
    {
        const int key = steeringKeys[pick(4)];
        hold([this, key] { player.setKey(key, true); }, 20 + pick(200));
        once([this, key] { player.setKey(key, false); });
    }

    void settings()
    {
        toTitle();
        click(titleSettings);
        for (int i = 0; i < 4; ++i) {
            if (chance(0.3)) {
                click(labelsSwitch);
            } else {
                click(Vector2{12.0f + 8.0f * static_cast<float>(pick(6)), chance(0.5) ? 21.0f : 37.0f});
            }
        }
        click(chance(0.7) ? forwardButton : backButton);
    }

    void backScreen(Vector2 titleButton)
    {
        toTitle();
        click(titleButton);
        wander(pick(20));
        if (chance(0.5)) {
            click(backButton);
        } else {
            toTitle();
        }
    }

    // The player drags the window to another size, down to the smallest the game allows.
    void resize()
    {
        const int sizes[][2] = {{256, 192}, {192, 256}, {64, 64}, {65, 300}, {400, 97}, {256, 192}};
        const int choice = pick(6);
        const int width = sizes[choice][0];
        const int height = sizes[choice][1];
        once([width, height] { ScriptedPlayer::resizeWindow(width, height); });
    }

    void planIntent()
    {
        player.setButton(MOUSE_LEFT_BUTTON, false);
        player.setButton(MOUSE_MIDDLE_BUTTON, false);
        player.setButton(MOUSE_RIGHT_BUTTON, false);
        // A new game costs dozens of heavy frames, so the stream stays in one world for a while.
        if (state() == GameStateIngame) {
            switch (pick(24)) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4: visitViews(); break;
            case 5:
            case 6:
            case 7:
            case 8:
            case 9: carrierSubViews(); break;
            case 10:
            case 11: hangar(); break;
            case 12:
            case 13:
            case 14: cargo(); break;
            case 15:
            case 16:
            case 17:
            case 18:
            case 19: tacticalMap(); break;
            case 20:
            case 21: steer(); break;
            case 22: resize(); break;
            default: newGame(); break;
            }
            return;
        }
        switch (pick(12)) {
        case 0: settings(); break;
        case 1: backScreen(titleCredits); break;
        case 2: backScreen(titleContinue); break;
        case 3:
            toTitle();
            click(titleQuit);
            break;
        case 4: resize(); break;
        default: newGame(); break;
        }
    }

    // Drags with a button held, the mouse moving by a steady step with some shake.
    void drag(int button, int frames)
    {
        const Vector2 velocity{between(-2.5f, 2.5f), between(-2.5f, 2.5f)};
        once([this, button] {
            player.moveToCanvas(Vector2{between(4.0f, 60.0f), between(12.0f, 52.0f)});
            player.setButton(button, true);
        });
        hold(
            [this, velocity] {
                const Vector2 at = player.mouse();
                const float scale = player.canvasScale();
                player.moveTo(Vector2{at.x + scale * (velocity.x + between(-0.4f, 0.4f)),
                                      at.y + scale * (velocity.y + between(-0.4f, 0.4f))});
            },
            frames);
        once([this, button] { player.setButton(button, false); });
    }

    void wheel(int turns)
    {
        for (int i = 0; i < turns; ++i) {
            const int move = chance(0.5) ? 1 : -1;
            once([this, move] { player.turnWheel(move); });
        }
    }

    void wander(int frames)
    {
        hold([this] { noise(); }, frames);
    }

    // --- noise

    Vector2 hostilePoint()
    {
        const float edges[] = {0.0f, 0.001f, 63.999f, 64.0f, -0.001f, 32.0f, 10.0f, 54.0f};
        switch (pick(5)) {
        case 0: // the canvas edges, exactly and just past them
            return player.toWindow(Vector2{edges[pick(8)], edges[pick(8)]});
        case 1: { // the letterbox bars beside or above and below the canvas
            const Rectangle square = player.game->getCanvasDestination();
            const float w = static_cast<float>(GetScreenWidth());
            const float h = static_cast<float>(GetScreenHeight());
            if (square.x > 0.0f) {
                return Vector2{chance(0.5) ? between(0.0f, square.x) : between(square.x + square.width, w),
                               between(0.0f, h)};
            }
            return Vector2{between(0.0f, w),
                           chance(0.5) ? between(0.0f, square.y) : between(square.y + square.height, h)};
        }
        case 2: // outside the window
            return Vector2{between(-3000.0f, 4000.0f),
                           chance(0.5) ? between(-2000.0f, -0.1f) : between(768.0f, 3000.0f)};
        case 3: // the window's own corners
            return Vector2{chance(0.5) ? 0.0f : GetScreenWidth() - 1.0f, chance(0.5) ? 0.0f : GetScreenHeight() - 1.0f};
        default: return player.toWindow(Vector2{between(0.0f, 64.0f), between(0.0f, 64.0f)});
        }
    }

    void noise()
    {
        const double r = between(0.0f, 1.0f);
        if (r < 0.35) {
            const Vector2 at = player.mouse();
            const float reach = 2.0f * player.canvasScale();
            player.moveTo(Vector2{at.x + between(-reach, reach), at.y + between(-reach, reach)});
        } else if (r < 0.47) {
            player.moveToCanvas(Vector2{between(0.0f, 64.0f), between(0.0f, 64.0f)});
        } else if (r < 0.53) {
            player.moveTo(hostilePoint());
        }
        for (int button = 0; button < 3; ++button) {
            if (chance(button == MOUSE_LEFT_BUTTON ? 0.06 : 0.03)) {
                player.setButton(button, !player.isButtonDown(button));
            }
        }
        if (chance(0.04)) {
            player.turnWheel(chance(0.5) ? 1 + pick(3) : -1 - pick(3));
        }
        for (int key : steeringKeys) {
            if (chance(0.02)) {
                player.setKey(key, !player.isKeyDown(key));
            }
        }
        // Escape goes down for a single frame, now and then; in the game rarely, as it ends the game.
        const double escape = state() == GameStateIngame ? 0.0015 : 0.004;
        player.setKey(KEY_ESCAPE, !player.isKeyDown(KEY_ESCAPE) && chance(escape));
    }

    ScriptedPlayer& player;
    std::mt19937 random;
    std::deque<Step> plan;
    int referenceSize;
    int referenceTeam;
    int nextSize;
    int nextTeam;
    bool referenceNext;
    int detours = 0;
};

// The kind of a broken rule: its text up to the first number, so each kind is reported once.
std::string ruleKind(const std::string& rule)
{
    return rule.substr(0, rule.find_first_of("0123456789(-"));
}

// The stream runs in four parts, each a process of its own (ctest runs them side by side), each
// with its own seed and a first new game that makes sure every size and both teams come up.
const int soakParts = 4;

class Soak : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override
    {
        player.stop();
        ScriptedPlayer::resizeWindow(1024, 768);
    }

    ScriptedPlayer player;
};

TEST_P(Soak, RandomPlayKeepsEveryInvariant)
{
    const int part = GetParam();
    const long frames = envNumber("ORVANE_SOAK_FRAMES", 20000) / soakParts;
    const unsigned int seed = static_cast<unsigned int>(envNumber("ORVANE_SOAK_SEED", 20240607)) + part;
    std::printf("soak: %ld frames, seed %u\n", frames, seed);

    ScratchFolder folder("soak", true);
    // A small window: the whole canvas still shows, and every frame costs the software renderer less.
    ScriptedPlayer::resizeWindow(256, 192);
    player.start();
    // After start: opening the window seeds from the clock.
    platform_testing::seedRandom(seed);
    RandomPlay play(player, seed, part % 3, part % 2 + 1);
    GameInvariants invariants;
    const int warningsAtStart = platform_testing::warningCount();

    std::set<std::string> reported;
    std::map<int, int> newGamesBySize;
    std::vector<long> residentAfterNewGame;
    // Screens, views and carrier sub-views seen, as state * 100 + view * 10 + sub-view.
    std::set<int> visited;
    int restarts = 0;
    int previousState = player.game->getCurrentState();
    auto playFrame = [&](long frame) {
        play.nextInput();
        player.frame();

        for (const std::string& rule : invariants.check(*player.game)) {
            if (reported.insert(ruleKind(rule)).second) {
                ADD_FAILURE() << "frame " << frame << ": " << rule;
            }
        }
        if (platform_testing::warningCount() != warningsAtStart && reported.insert("warning").second) {
            ADD_FAILURE() << "frame " << frame << ": a warning was logged";
        }

        const int state = player.game->getCurrentState();
        visited.insert(state * 100);
        if (state == GameStateIngame) {
            IngameGameStateHandler& ingame = *player.game->getIngameState();
            visited.insert(
                state * 100 + ingame.getCurrentView() * 10 +
                (ingame.getCurrentView() == IngameStateCarrier ? ingame.getCarrierView().getCurrentSubView() : 0));
        }
        if (previousState == GameStateGenerateWorld && state == GameStateIngame) {
            newGamesBySize[player.game->getWorldSize()]++;
            residentAfterNewGame.push_back(residentBytes());
        }
        previousState = state;
        if (player.game->shouldQuit()) {
            // The player quit: start the program again, as they would.
            player.stop();
            player.start();
            restarts++;
            previousState = player.game->getCurrentState();
        }
    };
    long frame = 0;
    for (; frame < frames; ++frame) {
        playFrame(frame);
    }
    // The reference game once more, to compare the memory it takes with that of the first time.
    play.replayReferenceGame();
    const std::size_t gamesBefore = residentAfterNewGame.size();
    for (const long end = frame + 1000; frame < end && residentAfterNewGame.size() == gamesBefore; ++frame) {
        playFrame(frame);
    }
    ASSERT_GT(residentAfterNewGame.size(), gamesBefore) << "the reference game did not start again";

    const double first = residentAfterNewGame.front() / 1048576.0;
    const double last = residentAfterNewGame.back() / 1048576.0;
    std::printf("soak: %zu new games (%d small, %d medium, %d large), %d restarts; resident %.1f MB after the "
                "first (the reference game), %.1f MB after it was played again at the end\n",
                residentAfterNewGame.size(), newGamesBySize[0], newGamesBySize[1], newGamesBySize[2], restarts, first,
                last);
    std::string seen;
    for (int place : visited) {
        seen += " " + std::to_string(place);
    }
    std::printf("soak: visited%s\n", seen.c_str());
    EXPECT_GT(newGamesBySize[part % 3], 0);
    for (int screen = GameStateTitle; screen <= GameStateNotImplemented; ++screen) {
        EXPECT_EQ(visited.count(screen * 100), 1u) << "never on screen " << screen;
    }
    for (int view = IngameStateMap; view <= IngameStateIsland; ++view) {
        const int subViews = view == IngameStateCarrier ? CarrierSubViewCargo : 0;
        for (int subView = subViews == 0 ? 0 : 1; subView <= subViews; ++subView) {
            EXPECT_EQ(visited.count(GameStateIngame * 100 + view * 10 + subView), 1u)
                << "never in view " << view << ", sub-view " << subView;
        }
    }
#if defined(__SANITIZE_ADDRESS__)
    std::printf("soak: resident memory not compared: the address sanitizer holds freed memory in quarantine\n");
#else
    EXPECT_NEAR(last, first, 0.1 * first) << "resident memory grew from one new game to the next";
#endif
}

INSTANTIATE_TEST_SUITE_P(Parts, Soak, ::testing::Range(0, soakParts));

} // namespace

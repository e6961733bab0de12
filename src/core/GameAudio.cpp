#include "core/GameAudio.h"

#include "core/Game.h"
#include "core/GameState.h"

namespace vorel_game {

namespace {

const std::array<const char*, 10> cueFiles{"sounds/ui_hover.wav",  "sounds/ui_press.wav", "sounds/ui_choice.wav",
                                           "sounds/ui_refuse.wav", "sounds/gen_tick.wav", "sounds/gen_ready.ogg",
                                           "sounds/coins.wav",     "sounds/horn.ogg",     "sounds/weapon_clunk.wav",
                                           "sounds/scrape.ogg"};
const std::array<const char*, 5> loopFiles{"sounds/engine.wav", "sounds/rudder.wav", "sounds/sea.ogg",
                                           "sounds/traverse.wav", "sounds/labour.wav"};
const char* const titleThemeFile = "sounds/title_theme.ogg";
const char* const seaThemeFile = "sounds/sea_theme.ogg";

// Half a second from silence to full, so a theme change is a crossfade.
const float musicStep = 1.0f / (0.5f * Game::targetFps);
// Loops follow what drives them within a few frames, fast enough to feel attached, with no click.
const float loopStep = 1.0f / (0.08f * Game::targetFps);
// Every sound's level is set in its recipe (assets/sounds/), so that each screen sounds at one
// loudness, about -20 LUFS; the themes play at that level, and 2 dB lower while the world is made,
// under the generation's patter. The patter thins on a slow machine, so the theme carries the
// screen's loudness there.
const float duckedVolume = 0.8f;

// Lands exactly on the target instead of overshooting: from 0.9 towards 1.0 by 0.2 gives 1.0. fade
// needs this, since a level has to come down to 0 before its stream is paused.
float approach(float value, float target, float step)
{
    if (value < target) {
        return value + step < target ? value + step : target;
    }
    return value - step > target ? value - step : target;
}

} // namespace

GameAudio* GameAudio::current = nullptr;

GameAudio::GameAudio() : opened(false), muted(false), sounds{}, loops{}, titleTheme{}, seaTheme{}
{
}

GameAudio::~GameAudio()
{
    close();
}

void GameAudio::open()
{
    if (opened) {
        return;
    }
    InitAudioDevice();
    for (int i = 0; i < cueCount; i++) {
        sounds[i] = LoadSound(cueFiles[i]);
    }
    for (int i = 0; i < loopCount; i++) {
        loops[i] = Stream{LoadMusicStream(loopFiles[i]), 0.0f, 0.0f, 1.0f};
    }
    titleTheme = Stream{LoadMusicStream(titleThemeFile), 0.0f, 0.0f, 1.0f};
    seaTheme = Stream{LoadMusicStream(seaThemeFile), 0.0f, 0.0f, 1.0f};
    muted = false;
    SetMasterVolume(1.0f);
    opened = true;
    // Set last, so the static calls find an instance only once everything is loaded.
    current = this;
}

void GameAudio::close()
{
    if (!opened) {
        return;
    }
    for (Sound& sound : sounds) {
        UnloadSound(sound);
    }
    for (Stream& loop : loops) {
        UnloadMusicStream(loop.music);
    }
    UnloadMusicStream(titleTheme.music);
    UnloadMusicStream(seaTheme.music);
    CloseAudioDevice();
    opened = false;
    // Another instance opened later may hold current by now; its pointer is left alone.
    if (current == this) {
        current = nullptr;
    }
}

bool GameAudio::isMuted() const
{
    return muted;
}

void GameAudio::playCue(SoundCue cue, float pitch)
{
    if (!opened || cue == SoundCue::count) {
        return;
    }
    const Sound& sound = sounds[static_cast<int>(cue)];
    SetSoundPitch(sound, pitch);
    PlaySound(sound);
}

void GameAudio::play(SoundCue cue, float pitch)
{
    if (current != nullptr) {
        current->playCue(cue, pitch);
    }
}

void GameAudio::hold(SoundLoop loop, float volume, float pitch)
{
    if (current == nullptr || loop == SoundLoop::count) {
        return;
    }
    Stream& stream = current->loops[static_cast<int>(loop)];
    stream.target = volume;
    stream.pitch = pitch;
}

bool GameAudio::isPlaying(SoundCue cue)
{
    return current != nullptr && cue != SoundCue::count && IsSoundPlaying(current->sounds[static_cast<int>(cue)]);
}

float GameAudio::heldVolume(SoundLoop loop)
{
    if (current == nullptr || loop == SoundLoop::count) {
        return 0.0f;
    }
    return current->loops[static_cast<int>(loop)].target;
}

void GameAudio::fade(Stream& stream, float step)
{
    stream.level = approach(stream.level, stream.target, step);
    if (stream.level > 0.0f) {
        if (!IsMusicPlaying(stream.music)) {
            PlayMusicStream(stream.music);
        }
        SetMusicVolume(stream.music, stream.level);
        SetMusicPitch(stream.music, stream.pitch);
        UpdateMusicStream(stream.music);
    } else if (IsMusicPlaying(stream.music)) {
        // Silent loops and themes are paused, so the mixer has nothing to do for them.
        PauseMusicStream(stream.music);
    }
}

void GameAudio::update(int gameState)
{
    if (!opened) {
        return;
    }
    if (IsKeyPressed(KEY_M)) {
        muted = !muted;
        SetMasterVolume(muted ? 0.0f : 1.0f);
    }
    const bool ingame = gameState == GameStateIngame;
    const bool generating = gameState == GameStateGenerateWorld;
    titleTheme.target = ingame || gameState == GameStateNone ? 0.0f : (generating ? duckedVolume : 1.0f);
    seaTheme.target = ingame ? 1.0f : 0.0f;
    fade(titleTheme, musicStep);
    fade(seaTheme, musicStep);
    for (Stream& loop : loops) {
        fade(loop, loopStep);
        loop.target = 0.0f;
    }
}

} // namespace vorel_game

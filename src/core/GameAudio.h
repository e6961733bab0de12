#pragma once

#include <array>

#include "raylib.h"

namespace vorel_game {

// The short sounds the game plays, each one voice: playing it again starts it over.
enum class SoundCue {
    hover,
    press,
    choice,
    refuse,
    generationTick,
    worldReady,
    coins,
    horn,
    weaponClunk,
    scrape,
    count
};

// Sounds that run while something lasts; whoever drives one asks for it every frame.
enum class SoundLoop { engine, rudder, sea, traverse, labour, count };

// Everything the player hears: the sounds and loops, the two music themes with their crossfade,
// and the mute key. The Game owns the one instance; widgets and screens reach it through the
// static calls, which do nothing while no instance is open (tests without sound).
class GameAudio {
public:
    GameAudio();
    virtual ~GameAudio();

    // Opens the device and loads every sound; without a device the game plays on silently.
    void open();
    void close();
    // Once a frame after the screens: the mute key, the music for the screen shown, the loops.
    void update(int gameState);
    bool isMuted() const;

    // This instance's cue, open or not (the widgets hear theirs through it).
    void playCue(SoundCue cue, float pitch = 1.0f);
    static void play(SoundCue cue, float pitch = 1.0f);
    // Asks for a loop at a volume (0 to 1) and pitch this frame; a loop not asked for fades out.
    static void hold(SoundLoop loop, float volume, float pitch = 1.0f);
    // A sound still playing; the volume a loop is asked for this frame (0 again after each update).
    static bool isPlaying(SoundCue cue);
    static float heldVolume(SoundLoop loop);

private:
    struct Stream {
        Music music;
        float level;  // where the fade has got to
        float target; // asked for this frame
        float pitch;
    };
    static constexpr int cueCount = static_cast<int>(SoundCue::count);
    static constexpr int loopCount = static_cast<int>(SoundLoop::count);

    static void fade(Stream& stream, float step);

    static GameAudio* current;
    bool opened;
    bool muted;
    std::array<Sound, cueCount> sounds;
    std::array<Stream, loopCount> loops;
    Stream titleTheme;
    Stream seaTheme;
};

} // namespace vorel_game

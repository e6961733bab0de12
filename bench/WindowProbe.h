#pragma once

#include <string>
#include <vector>

// What a player's eye and hand do to the game's window, from outside the game: a second
// connection to the X server that finds the window by its title, presses keys through XTest and
// reads what the window shows through XShm. Kept apart from raylib.h, whose names Xlib's clash with.
class WindowProbe {
public:
    WindowProbe() = default;
    ~WindowProbe();
    WindowProbe(const WindowProbe&) = delete;
    WindowProbe& operator=(const WindowProbe&) = delete;

    // false, and why, when there is no display, no XTest or XShm, or no window of that title.
    bool open(const std::string& title, std::string* why);
    // The part of the window read from now on (window pixels).
    bool watch(int x, int y, int width, int height, std::string* why);
    // Keyboard focus to the window, and the pointer to a point in it where it covers nothing.
    void focus(int x, int y);
    // What the watched part shows now becomes what a change is measured against.
    bool takeReference();
    // Whether the watched part differs from the reference now.
    bool changed();
    // A key by its X name ("Escape") goes down or up, as the keyboard sends it.
    void pressKey(const char* name, bool down);

private:
    bool grab();

    void* display = nullptr;
    unsigned long window = 0;
    void* image = nullptr;
    void* segment = nullptr;
    int left = 0;
    int top = 0;
    std::vector<char> reference;
};

#pragma once

#include <array>
#include <memory>
#include <string>

#include "raylib.h"
#include "ui/UiHandler.h"
#include "ui/UiPushButtonGroup.h"

namespace vorel_game {

class Game;

// What the air-drone, ground-drone and island views have in common while they are placeholders:
// a sky-coloured canvas, "Not Implemented" and three sub-view buttons that only switch the
// remembered sub-view (1 to 3). The views differ only in their buttons' images and labels.
class PlaceholderIngameView {
public:
    PlaceholderIngameView(std::shared_ptr<Game> game, const std::array<const char*, 3>& imageBases,
                          const std::array<const char*, 3>& labels);
    virtual ~PlaceholderIngameView();

    void onEnter();
    void onExit();
    void update();
    void draw();

    int getCurrentSubView() const;
    const UiPushButtonGroup& getSubViewButtons() const;

private:
    std::shared_ptr<Game> game;
    std::array<const char*, 3> imageBases;
    std::array<const char*, 3> labels;
    Color skyColor;
    int currentSubView;
    UiHandler widgets;
    UiPushButtonGroup subViewButtons;
    std::array<int, 3> subViewButtonIds;
};

} // namespace vorel_game

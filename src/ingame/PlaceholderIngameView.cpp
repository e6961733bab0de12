/*
 * Stands in for a view with three sub-views: it offers their buttons and remembers the chosen one,
 * but draws the same sky and message for each. onEnter builds the buttons from the images and
 * labels given at construction, update turns the active button into currentSubView, and onExit
 * clears them while the choice stays for the next entry.
 */
#include "ingame/PlaceholderIngameView.h"

#include <utility>

#include "core/Game.h"
#include "screens/ScreenButtons.h"

namespace vorel_game {

namespace {

// The places of the carrier view's first three sub-view buttons.
const std::array<Vector2, 3> buttonCentres{{{5.0f, 60.0f}, {14.0f, 60.0f}, {23.0f, 60.0f}}};
const Vector2 labelOffset{-4.0f, -10.0f};
const Vector2 messagePosition{4.0f, 31.0f};
const Color messageColor{0, 0, 0, 255};

} // namespace

// Only pointers are taken, and onEnter reads the texts at each entry, so the strings must outlive
// the view; literals do.
PlaceholderIngameView::PlaceholderIngameView(std::shared_ptr<Game> game, const std::array<const char*, 3>& imageBases,
                                             const std::array<const char*, 3>& labels)
    : game(std::move(game)),
      imageBases(imageBases),
      labels(labels),
      skyColor{153, 204, 255, 255},
      currentSubView(1),
      subViewButtonIds{}
{
    widgets.setSoundPlayer(this->game->uiSounds());
    subViewButtons.setSoundPlayer(this->game->uiSounds());
}

PlaceholderIngameView::~PlaceholderIngameView() = default;

void PlaceholderIngameView::onEnter()
{
    widgets.clear();
    subViewButtons.clear();
    for (std::size_t i = 0; i < buttonCentres.size(); ++i) {
        UiPushButton button = ScreenButtons::pushButton(*game, imageBases[i], buttonCentres[i]);
        if (game->getShowLabels()) {
            ScreenButtons::label(button, *game, labels[i], labelOffset);
        }
        subViewButtonIds[i] = subViewButtons.addButton(button);
    }
    // Sub-views count from 1 and the ids from 0, so sub-view 3 is at index 2.
    subViewButtons.setActiveId(subViewButtonIds[currentSubView - 1]);
}

void PlaceholderIngameView::onExit()
{
    subViewButtons.clear();
    widgets.clear();
}

void PlaceholderIngameView::update()
{
    // Unlike the carrier view, these buttons are not held back while the middle button is down.
    subViewButtons.update(game->getFocus());
    widgets.update(game->getFocus());
    for (std::size_t i = 0; i < subViewButtonIds.size(); ++i) {
        const int subView = static_cast<int>(i) + 1;
        // Skips the sub-view already current, so only a newly activated button changes the choice.
        if (subViewButtons.getButton(subViewButtonIds[i]).isActive() && subView != currentSubView) {
            currentSubView = subView;
            break;
        }
    }
}

void PlaceholderIngameView::draw()
{
    ClearBackground(skyColor);
    subViewButtons.draw();
    widgets.draw();
    DrawTextEx(game->getFont(), "Not Implemented", messagePosition, 5.0f, 1.0f, messageColor);
}

int PlaceholderIngameView::getCurrentSubView() const
{
    return currentSubView;
}

const UiPushButtonGroup& PlaceholderIngameView::getSubViewButtons() const
{
    return subViewButtons;
}

} // namespace vorel_game

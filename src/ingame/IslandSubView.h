#pragma once

namespace vorel_game {

// The sub-views of the island view; 0 means none.
enum IslandSubView : int {
    IslandSubViewNone = 0,
    IslandSubViewView = 1,
    IslandSubViewBuild = 2,
    IslandSubViewStorage = 3,
};

} // namespace vorel_game

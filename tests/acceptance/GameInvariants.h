// What must hold after every frame of the running game, whatever the player did.
#ifndef ORVANE_GAME_INVARIANTS_H
#define ORVANE_GAME_INVARIANTS_H

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"

namespace orvane_acceptance {

class GameInvariants {
public:
    // Every broken rule, one line each; empty when all hold.
    std::vector<std::string> check(vorel_game::Game& game);

private:
    void checkScreens(vorel_game::Game& game, std::vector<std::string>& broken) const;
    void checkIngame(vorel_game::Game& game, std::vector<std::string>& broken) const;
    void checkWorld(vorel_game::Game& game, std::vector<std::string>& broken) const;
    // Files of ./world are read back only when their size or time changed since the last look.
    void checkWrittenFiles(std::vector<std::string>& broken);

    std::map<std::filesystem::path, std::pair<std::uintmax_t, std::filesystem::file_time_type>> seenFiles;
};

} // namespace orvane_acceptance

#endif

#pragma once

namespace vorel_game {

// The sub-views of the carrier view; 0 means none.
enum CarrierSubView : int {
    CarrierSubViewNone = 0,
    CarrierSubViewView = 1,
    CarrierSubViewTurret = 2,
    CarrierSubViewHangar = 3,
    CarrierSubViewCargo = 4,
};

} // namespace vorel_game

#pragma once

#include "raylib.h"

namespace vorel_game {

class CarrierUnit;

// What the player hears of the carrier in the View and the Turret: the engine, louder and higher
// with the speed and silent at rest, the rudder's servo while A or D moves the rudder, the sea
// around it, and in the Turret the traverse while the mount turns. Held by the shore, the carrier
// scrapes once as it meets it and its engine labours while it pushes against land. The loops fade
// out by themselves on any other screen.
class CarrierSounds {
public:
    CarrierSounds();
    virtual ~CarrierSounds();

    // Forgets the last frame's rudder and mount, so a return to the carrier starts quiet.
    void reset();
    // Once a frame while the View (turret false) or the Turret (true) is shown.
    void update(const CarrierUnit& carrier, bool turret);

private:
    bool known;
    float lastTurnRatio;
    Vector3 lastCameraAngles;
    int framesFree; // frames since the shore last held the carrier, up to the scrape's spacing
};

} // namespace vorel_game

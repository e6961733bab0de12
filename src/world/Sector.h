#pragma once

#include <vector>

#include "world/SubSector.h"

namespace vorel_game {

// One cell of the world grid, 1024 by 1024 world units, always cut into 16 sub-sectors.
class Sector {
public:
    // Creates the 16 sub-sectors row by row with ids row * 4 + column + 1.
    Sector();
    virtual ~Sector();

    int getId() const;
    void setId(int value);
    int getColumn() const;
    void setColumn(int value);
    int getRow() const;
    void setRow(int value);
    std::vector<SubSector> getSubSectors() const;
    // The sub-sector with that id; a cleared SubSector (id, column and row 0) when there is none.
    SubSector getSubSector(int subSectorId) const;

private:
    int id;
    int column;
    int row;
    std::vector<SubSector> subSectors;
};

} // namespace vorel_game

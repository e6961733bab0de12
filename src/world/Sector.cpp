/*
 * Builds a fixed grid of sub-sectors in the constructor and hands them out by value, so changing a
 * returned SubSector leaves the sector as it was. Ids start at 1, which lets the id 0 of a default
 * SubSector mean that nothing was found.
 */
#include "world/Sector.h"

namespace vorel_game {

namespace {

const int subSectorsPerSide = 4;

} // namespace

Sector::Sector() : id(0), column(0), row(0), subSectors()
{
    subSectors.reserve(subSectorsPerSide * subSectorsPerSide);
    for (int r = 0; r < subSectorsPerSide; r++) {
        for (int c = 0; c < subSectorsPerSide; c++) {
            SubSector subSector;
            // Row 2, column 3 gets 2 * 4 + 3 + 1 = 12; the last cell gets 16.
            subSector.setId(r * subSectorsPerSide + c + 1);
            subSector.setColumn(c);
            subSector.setRow(r);
            subSectors.push_back(subSector);
        }
    }
}

Sector::~Sector() = default;

int Sector::getId() const
{
    return id;
}
void Sector::setId(int value)
{
    id = value;
}
int Sector::getColumn() const
{
    return column;
}
void Sector::setColumn(int value)
{
    column = value;
}
int Sector::getRow() const
{
    return row;
}
void Sector::setRow(int value)
{
    row = value;
}

std::vector<SubSector> Sector::getSubSectors() const
{
    return subSectors;
}

SubSector Sector::getSubSector(int subSectorId) const
{
    for (const SubSector& subSector : subSectors) {
        if (subSector.getId() == subSectorId) {
            return subSector;
        }
    }
    return SubSector();
}

} // namespace vorel_game

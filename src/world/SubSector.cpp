#include "world/SubSector.h"

namespace vorel_game {

// The id is set by the owning sector; it starts at 0 rather than undefined.
SubSector::SubSector() : id(0), column(0), row(0), islandId(0)
{
}

SubSector::~SubSector() = default;

int SubSector::getId() const
{
    return id;
}
void SubSector::setId(int value)
{
    id = value;
}
int SubSector::getColumn() const
{
    return column;
}
void SubSector::setColumn(int value)
{
    column = value;
}
int SubSector::getRow() const
{
    return row;
}
void SubSector::setRow(int value)
{
    row = value;
}
int SubSector::getIslandId() const
{
    return islandId;
}
void SubSector::setIslandId(int value)
{
    islandId = value;
}

} // namespace vorel_game

#pragma once

namespace vorel_game {

// One of the 4x4 cells of a sector, 256 by 256 world units. Its id (1..16) is local to the sector.
class SubSector {
public:
    SubSector();
    virtual ~SubSector();

    int getId() const;
    void setId(int value);
    int getColumn() const;
    void setColumn(int value);
    int getRow() const;
    void setRow(int value);
    // 0: free. Nothing marks sub-sectors as taken yet, so every one counts as free.
    int getIslandId() const;
    void setIslandId(int value);

private:
    int id;
    int column;
    int row;
    int islandId;
};

} // namespace vorel_game

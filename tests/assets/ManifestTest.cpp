// Every art file the game reads is baked into the run directory with the size its place on
// the 64x64 canvas allows. The bounds come from where each image sits and what it must not
// cover (neighbouring buttons, caption rows, canvas edges).
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// Selects the set of files an entry stands for, through looksOf. Plain and PlainHoverNormal differ
// in the name of the hovered file; Push and Toggle share the same four files.
enum class Kind { Image, Plain, PlainHoverNormal, Push, Toggle };

// Bit flags, one bit each, so an entry can combine them with | and the test can check them one by
// one with &.
enum Rule : unsigned {
    None = 0,
    EvenW = 1 << 0,
    EvenH = 1 << 1,
    OddW = 1 << 2,
    OddH = 1 << 3,
    Opaque = 1 << 4, // drawn without clearing the canvas first, or meant to hide the sky
};

struct Entry {
    const char* name; // file name for images, base name for buttons
    Kind kind;
    int minW, maxW, minH, maxH;
    unsigned rules;
};

constexpr unsigned Even = EvenW | EvenH;
constexpr unsigned Odd = OddW | OddH;

// The manifest: 23 images, 20 plain buttons, 27 push buttons, 2 toggles.
const std::vector<Entry> manifest = {
    {"bg_island1.png", Kind::Image, 480, 4096, 64, 64, Even | Opaque},
    {"title1_image.png", Kind::Image, 8, 64, 4, 32, Even},
    {"credits_screen.png", Kind::Image, 64, 64, 64, 64, Opaque},
    {"setup_screen.png", Kind::Image, 64, 64, 64, 64, Opaque},
    {"settings_screen.png", Kind::Image, 64, 64, 64, 64, Opaque},
    {"carrier_hangar_screen.png", Kind::Image, 64, 64, 64, 64, Opaque},
    {"carrier_cargo_screen.png", Kind::Image, 64, 64, 64, 64, Opaque},
    {"turret_scope.png", Kind::Image, 64, 64, 64, 64, None},
    {"compass_bar.png", Kind::Image, 74, 4096, 5, 5, None},
    {"horizontal_control_bar.png", Kind::Image, 2, 60, 2, 4, Even},
    {"horizontal_control_cursor.png", Kind::Image, 4, 4, 2, 6, Even},
    {"vertical_control_bar.png", Kind::Image, 2, 10, 2, 30, Even},
    {"vertical_control_cursor.png", Kind::Image, 2, 10, 4, 4, Even},
    {"airdrone_icon.png", Kind::Image, 3, 9, 2, 8, OddW | EvenH},
    {"gnddrone_icon.png", Kind::Image, 3, 9, 2, 8, OddW | EvenH},
    {"cannon_icon.png", Kind::Image, 3, 9, 2, 8, OddW | EvenH},
    {"missiles_icon.png", Kind::Image, 3, 9, 2, 8, OddW | EvenH},
    {"decoy_icon.png", Kind::Image, 3, 9, 2, 8, OddW | EvenH},
    {"emp_bomb_icon.png", Kind::Image, 3, 9, 2, 8, OddW | EvenH},
    {"team1_carrier_icon.png", Kind::Image, 3, 9, 3, 9, Odd},
    {"team2_carrier_icon.png", Kind::Image, 3, 9, 3, 9, Odd},
    {"focus_marker.png", Kind::Image, 3, 13, 3, 13, Odd},
    {"nav_marker.png", Kind::Image, 3, 9, 3, 9, Odd},
    // Buttons are even-sized so the drawn image and its hit area coincide.
    {"new_game", Kind::Plain, 3, 7, 3, 10, Even},
    {"continue_game", Kind::Plain, 3, 7, 3, 10, Even},
    {"settings", Kind::Plain, 3, 7, 3, 10, Even},
    {"credits", Kind::Plain, 3, 7, 3, 10, Even},
    {"quit", Kind::Plain, 3, 7, 3, 10, Even},
    {"left_button", Kind::Plain, 3, 10, 3, 8, Even},
    {"right_button", Kind::Plain, 3, 8, 3, 8, Even},
    {"up_button", Kind::Plain, 3, 10, 3, 8, Even},
    {"down_button", Kind::Plain, 3, 10, 3, 12, Even},
    {"plus_button", Kind::Plain, 3, 8, 3, 7, Even},
    {"minus_button", Kind::Plain, 3, 8, 3, 7, Even},
    {"destroyed", Kind::PlainHoverNormal, 3, 7, 3, 7, Even},
    {"in_transit", Kind::PlainHoverNormal, 3, 7, 3, 7, Even},
    {"landed", Kind::PlainHoverNormal, 3, 7, 3, 7, Even},
    {"empty_cargo", Kind::PlainHoverNormal, 3, 7, 3, 7, Even},
    {"cannon", Kind::PlainHoverNormal, 3, 7, 3, 7, Even},
    {"missiles", Kind::PlainHoverNormal, 3, 7, 3, 7, Even},
    {"decoy", Kind::PlainHoverNormal, 3, 7, 3, 7, Even},
    {"emp_bomb", Kind::PlainHoverNormal, 3, 7, 3, 7, Even},
    {"buy_button", Kind::PlainHoverNormal, 3, 8, 3, 8, Even},
    {"blueteam", Kind::Push, 3, 7, 3, 7, Even},
    {"orangeteam", Kind::Push, 3, 7, 3, 7, Even},
    {"small", Kind::Push, 3, 7, 3, 7, Even},
    {"medium", Kind::Push, 3, 7, 3, 7, Even},
    {"large", Kind::Push, 3, 7, 3, 7, Even},
    {"easy", Kind::Push, 3, 7, 3, 7, Even},
    {"normal", Kind::Push, 3, 7, 3, 7, Even},
    {"hard", Kind::Push, 3, 7, 3, 7, Even},
    {"cross_pin", Kind::Push, 3, 7, 3, 15, Even},
    {"one_pin", Kind::Push, 3, 7, 3, 15, Even},
    {"two_pin", Kind::Push, 3, 7, 3, 15, Even},
    {"three_pin", Kind::Push, 3, 7, 3, 15, Even},
    {"four_pin", Kind::Push, 3, 7, 3, 15, Even},
    {"five_pin", Kind::Push, 3, 7, 3, 15, Even},
    {"map_button", Kind::Push, 3, 7, 3, 8, Even},
    {"carrier_button", Kind::Push, 3, 7, 3, 8, Even},
    {"airdrone_button", Kind::Push, 3, 7, 3, 8, Even},
    {"gnddrone_button", Kind::Push, 3, 7, 3, 8, Even},
    {"island_button", Kind::Push, 3, 7, 3, 8, Even},
    {"view_3p", Kind::Push, 3, 8, 3, 8, Even},
    {"view_cockpit", Kind::Push, 3, 8, 3, 8, Even},
    {"view_hangar", Kind::Push, 3, 8, 3, 8, Even},
    {"view_cargo", Kind::Push, 3, 8, 3, 8, Even},
    {"construct", Kind::Push, 3, 8, 3, 8, Even},
    {"zoom_1", Kind::Push, 3, 8, 3, 8, Even},
    {"zoom_2", Kind::Push, 3, 8, 3, 8, Even},
    {"zoom_3", Kind::Push, 3, 8, 3, 8, Even},
    {"switch", Kind::Toggle, 3, 8, 3, 6, Even},
    {"auto_mode", Kind::Toggle, 3, 16, 3, 8, Even},
};

std::vector<std::string> looksOf(Kind kind)
{
    switch (kind) {
    case Kind::Image: return {""};
    case Kind::Plain: return {"_normal.png", "_hovered.png", "_pressed.png"};
    case Kind::PlainHoverNormal: return {"_normal.png", "_hovered_normal.png", "_pressed.png"};
    case Kind::Push:
    case Kind::Toggle: return {"_normal.png", "_hovered_normal.png", "_active.png", "_hovered_active.png"};
    }
    return {};
}

// Width 0 doubles as "nothing measured yet" in the test that compares a button's looks.
struct Size {
    int w = 0;
    int h = 0;
};

class ManifestTest : public ::testing::Test {
protected:
    void SetUp() override { orvane_test::ensureWindow(); }

    // Size of a button's _normal image: the one that sets its hit area.
    static Size normalSize(const std::string& base)
    {
        Image image = LoadImage(("images/" + base + "_normal.png").c_str());
        Size size{image.width, image.height};
        UnloadImage(image);
        return size;
    }
};

TEST_F(ManifestTest, EveryImageExistsWithItsSizeAndLooks)
{
    size_t files = 0;
    for (const Entry& entry : manifest) {
        Size first;
        for (const std::string& look : looksOf(entry.kind)) {
            std::string file = std::string(entry.name) + look;
            SCOPED_TRACE(file);
            Image image = LoadImage(("images/" + file).c_str());
            ASSERT_NE(image.data, nullptr) << "missing or unreadable";
            files++;
            EXPECT_EQ(image.format, UNCOMPRESSED_R8G8B8A8) << "8-bit RGBA";
            EXPECT_GE(image.width, entry.minW);
            EXPECT_LE(image.width, entry.maxW);
            EXPECT_GE(image.height, entry.minH);
            EXPECT_LE(image.height, entry.maxH);
            if (entry.rules & EvenW) {
                EXPECT_EQ(image.width % 2, 0) << "even width";
            }
            if (entry.rules & EvenH) {
                EXPECT_EQ(image.height % 2, 0) << "even height";
            }
            if (entry.rules & OddW) {
                EXPECT_EQ(image.width % 2, 1) << "odd width";
            }
            if (entry.rules & OddH) {
                EXPECT_EQ(image.height % 2, 1) << "odd height";
            }
            if (first.w == 0) {
                first = {image.width, image.height};
            } else {
                // Each look is centred on its own: a different size would shift it.
                EXPECT_EQ(image.width, first.w) << "looks share the _normal size";
                EXPECT_EQ(image.height, first.h) << "looks share the _normal size";
            }
            if (entry.rules & Opaque) {
                int seeThrough = 0;
                for (int y = 0; y < image.height; y++) {
                    for (int x = 0; x < image.width; x++) {
                        seeThrough += orvane_test::pixelAt(image, x, y).a != 255;
                    }
                }
                EXPECT_EQ(seeThrough, 0) << "must be fully opaque";
            }
            UnloadImage(image);
        }
    }
    EXPECT_EQ(files, 199u);
}

TEST_F(ManifestTest, ButtonsThatAreLiveTogetherKeepSeparateHitAreas)
{
    // Centres d apart stay separate only if (a + b) / 2 < d, i.e. a + b <= 2d - 1.
    struct Pair {
        const char* a;
        const char* b;
        int maxSumW; // 0: the widths alone never separate them
        int maxSumH;
    };
    const std::vector<Pair> pairs = {
        {"up_button", "map_button", 0, 15},    {"up_button", "carrier_button", 15, 15},
        {"down_button", "view_3p", 0, 13},     {"down_button", "view_cockpit", 17, 13},
        {"minus_button", "buy_button", 0, 15}, {"zoom_3", "auto_mode", 25, 0},
        {"cross_pin", "switch", 0, 29},        {"two_pin", "switch", 0, 29},
        {"three_pin", "switch", 0, 29},        {"four_pin", "switch", 0, 29},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(std::string(pair.a) + " / " + pair.b);
        Size a = normalSize(pair.a);
        Size b = normalSize(pair.b);
        bool apartInX = pair.maxSumW > 0 && a.w + b.w <= pair.maxSumW;
        bool apartInY = pair.maxSumH > 0 && a.h + b.h <= pair.maxSumH;
        EXPECT_TRUE(apartInX || apartInY);
    }
    // The in-game view bar at y 5 must end above the map's click band from y 10.
    for (const char* base : {"map_button", "carrier_button", "airdrone_button", "gnddrone_button", "island_button"}) {
        EXPECT_LT(5 + normalSize(base).h / 2.0f, 10.0f) << base;
    }
}

// Alpha counts too, so two pixels of equal colour but different opacity are different.
bool sameColour(Color a, Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// What is wrong with a hovered look against the look it lights up, or "" when nothing is: the
// same pixels are opaque; two pixels told apart in the resting look are still told apart (no
// icon ink melts into another or into the rim), except that the outer ring's parts may take one
// colour; and that ring changes colour, so the hover shows as a frame even where the icon covers
// the whole face.
std::string hoverFault(const Image& rest, const Image& hovered)
{
    struct Seen {
        Color rest;
        bool ring;
    };
    std::map<unsigned, std::vector<Seen>> seenUnder; // hovered colour -> what it covers at rest
    auto opaque = [&rest](int x, int y) { return orvane_test::pixelAt(rest, x, y).a != 0; };
    for (int y = 0; y < rest.height; y++) {
        for (int x = 0; x < rest.width; x++) {
            Color was = orvane_test::pixelAt(rest, x, y);
            Color now = orvane_test::pixelAt(hovered, x, y);
            std::string at = " at " + std::to_string(x) + "," + std::to_string(y);
            if ((was.a == 0) != (now.a == 0))
                return "another outline" + at;
            if (was.a == 0)
                continue;
            bool ring = !opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) || !opaque(x, y + 1);
            if (ring && sameColour(was, now))
                return "the outer ring keeps its colour" + at;
            unsigned key = (unsigned(now.r) << 24) | (unsigned(now.g) << 16) | (unsigned(now.b) << 8) | now.a;
            for (const Seen& seen : seenUnder[key]) {
                if (!sameColour(seen.rest, was) && !(seen.ring && ring))
                    return "two details share one colour" + at;
            }
            seenUnder[key].push_back({was, ring});
        }
    }
    return "";
}

TEST_F(ManifestTest, HoveredLooksKeepEveryDetailOfTheLookTheyLight)
{
    // The fault this guards against: a key whose rim and two icon inks all come out white.
    const Color rim{60, 60, 70, 255}, face{40, 40, 50, 255}, bone{200, 200, 190, 255}, gold{230, 200, 90, 255};
    const Color white{240, 240, 240, 255}, sky{0, 120, 240, 255};
    auto key = [](Color rimColour, Color faceColour, Color main, Color accent) {
        Image image = GenImageColor(4, 4, rimColour);
        for (int y = 1; y < 3; y++) {
            for (int x = 1; x < 3; x++)
                ImageDrawPixel(&image, x, y, faceColour);
        }
        ImageDrawPixel(&image, 1, 1, main);
        ImageDrawPixel(&image, 2, 2, accent);
        return image;
    };
    struct Case {
        const char* what;
        Image hovered;
        bool fine;
    };
    Image rest = key(rim, face, bone, gold);
    const std::vector<Case> cases = {
        {"a lit rim around the same picture", key(sky, face, white, gold), true},
        {"everything white", key(white, face, white, white), false},
        {"the icon melts into the rim", key(white, face, white, gold), false},
        {"the two inks become one", key(sky, face, white, white), false},
        {"the rim stays as it was", key(rim, face, white, gold), false},
        {"the face takes the rim's colour", key(sky, sky, white, gold), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hoverFault(rest, c.hovered).empty(), c.fine) << c.what << ": " << hoverFault(rest, c.hovered);
        UnloadImage(c.hovered);
    }
    UnloadImage(rest);

    for (const Entry& entry : manifest) {
        if (entry.kind == Kind::Image)
            continue;
        std::vector<std::string> looks = looksOf(entry.kind);
        std::vector<std::pair<size_t, size_t>> lit = {{0, 1}}; // (resting, hovered) in looksOf order
        if (entry.kind == Kind::Push || entry.kind == Kind::Toggle)
            lit.push_back({2, 3});
        for (auto [restIndex, hoverIndex] : lit) {
            std::string hoverFile = "images/" + std::string(entry.name) + looks[hoverIndex];
            SCOPED_TRACE(hoverFile);
            Image restLook = LoadImage(("images/" + std::string(entry.name) + looks[restIndex]).c_str());
            Image hoverLook = LoadImage(hoverFile.c_str());
            bool comparable = restLook.data && hoverLook.data && restLook.width == hoverLook.width &&
                              restLook.height == hoverLook.height;
            EXPECT_TRUE(comparable) << "both looks there, of one size";
            if (comparable) {
                EXPECT_EQ(hoverFault(restLook, hoverLook), "");
            }
            UnloadImage(hoverLook);
            UnloadImage(restLook);
        }
    }
}

TEST_F(ManifestTest, TurretScopeIsADarkFrameWithARoundOpening)
{
    Image scope = LoadImage("images/turret_scope.png");
    ASSERT_NE(scope.data, nullptr);
    struct Spot {
        int x, y;
        bool open;
    };
    const std::vector<Spot> spots = {
        {0, 0, false},  {63, 63, false}, {32, 8, false},  {32, 56, false}, // frame, bars and texts
        {24, 24, true}, {40, 40, true},  {20, 32, false}, {32, 20, false}, // opening; crosshair
    };
    for (const Spot& spot : spots) {
        Color c = orvane_test::pixelAt(scope, spot.x, spot.y);
        if (spot.open) {
            EXPECT_EQ(c.a, 0) << spot.x << "," << spot.y;
        } else {
            EXPECT_GT(c.a, 0) << spot.x << "," << spot.y;
        }
    }
    UnloadImage(scope);
}

// Over a turn the compass window starts anywhere from strip column 14 (just past north) to 54
// (north), so the columns it can show, 14..73, must repeat after the 40 of a full turn: else a
// letter at the window's edge appears or vanishes as the heading passes north.
TEST_F(ManifestTest, CompassTapeRepeatsAfterAFullTurn)
{
    Image strip = LoadImage("images/compass_bar.png");
    ASSERT_NE(strip.data, nullptr);
    for (int column = 14; column + 40 <= 73; column++) {
        for (int y = 0; y < 5; y++) {
            EXPECT_TRUE(orvane_test::sameColor(orvane_test::pixelAt(strip, column, y),
                                               orvane_test::pixelAt(strip, column + 40, y)))
                << "columns " << column << " and " << column + 40 << ", row " << y;
        }
    }
    UnloadImage(strip);
}

// Starts inside out, lo at the largest float and hi at the lowest, so the first vertex sets both.
// With no vertices hi stays below lo and the extent is negative, which fails the minimum sizes.
struct Bounds {
    Vector3 lo{FLT_MAX, FLT_MAX, FLT_MAX};
    Vector3 hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    int vertices = 0;
};

Bounds boundsOf(const Model& model)
{
    Bounds b;
    for (int m = 0; m < model.meshCount; m++) {
        const Mesh& mesh = model.meshes[m];
        b.vertices += mesh.vertexCount;
        for (int i = 0; mesh.vertices && i < mesh.vertexCount; i++) {
            const float* v = mesh.vertices + 3 * i;
            b.lo = {std::min(b.lo.x, v[0]), std::min(b.lo.y, v[1]), std::min(b.lo.z, v[2])};
            b.hi = {std::max(b.hi.x, v[0]), std::max(b.hi.y, v[1]), std::max(b.hi.z, v[2])};
        }
    }
    return b;
}

// 0 neutral, 1 blue (Team 1), 2 orange / red (Team 2)
int teamOf(Color c)
{
    if (c.b > c.r + 50 && c.b > c.g + 30)
        return 1;
    if (c.r > c.b + 80)
        return 2;
    return 0;
}

TEST_F(ManifestTest, ModelsOpenWithRealMeshesAtTheirWorldSize)
{
    struct ModelEntry {
        const char* file;
        int team;
        Vector3 minSize; // extent in x, y, z
        Vector3 maxSize;
    };
    const std::vector<ModelEntry> models = {
        {"sea.glb", 0, {256, 0, 256}, {256, 0, 256}},
        {"team1_carrier_only.glb", 1, {0.2f, 0.2f, 0.9f}, {0.3f, 0.46f, 1.1f}},
        {"team2_carrier_only.glb", 2, {0.2f, 0.2f, 0.9f}, {0.3f, 0.46f, 1.1f}},
        {"team1_air_drone.glb", 1, {0.1f, 0.01f, 0.05f}, {0.2f, 0.1f, 0.2f}},
        {"team2_air_drone.glb", 2, {0.1f, 0.01f, 0.05f}, {0.2f, 0.1f, 0.2f}},
        {"team1_gnd_drone.glb", 1, {0.03f, 0.02f, 0.07f}, {0.15f, 0.1f, 0.13f}},
        {"team2_gnd_drone.glb", 2, {0.03f, 0.02f, 0.07f}, {0.15f, 0.1f, 0.13f}},
    };
    for (const ModelEntry& entry : models) {
        SCOPED_TRACE(entry.file);
        Model model = LoadModel((std::string("meshes/") + entry.file).c_str());
        ASSERT_GE(model.meshCount, 1);
        Bounds b = boundsOf(model);
        // The fallback for a missing model is one 24-vertex unit cube.
        EXPECT_FALSE(model.meshCount == 1 && b.vertices == 24 && b.hi.x - b.lo.x == 1.0f) << "fallback cube";
        EXPECT_GT(b.vertices, 0);
        Vector3 size{b.hi.x - b.lo.x, b.hi.y - b.lo.y, b.hi.z - b.lo.z};
        EXPECT_GE(size.x, entry.minSize.x);
        EXPECT_LE(size.x, entry.maxSize.x);
        EXPECT_GE(size.y, entry.minSize.y);
        EXPECT_LE(size.y, entry.maxSize.y);
        EXPECT_GE(size.z, entry.minSize.z);
        EXPECT_LE(size.z, entry.maxSize.z);
        // Centred on the origin in the ground plane (the sea tile exactly so).
        EXPECT_NEAR(b.lo.x + b.hi.x, 0.0f, 0.02f);
        EXPECT_NEAR(b.lo.z + b.hi.z, 0.0f, entry.team ? 0.02f : 0.0f);
        std::map<int, int> teams;
        for (int i = 0; i < model.materialCount; i++) {
            teams[teamOf(model.materials[i].maps[MAP_DIFFUSE].color)]++;
        }
        if (entry.team) {
            EXPECT_GT(teams[entry.team], 0) << "wears its team colour";
            EXPECT_EQ(teams[3 - entry.team], 0) << "never the other team's";
        }
        UnloadModel(model);
    }
}

// Counter-clockwise seen from above: the normal of (b - a) x (c - a) points up.
bool facesUp(const Mesh& mesh, int triangle)
{
    const float* a = mesh.vertices + 3 * mesh.indices[3 * triangle];
    const float* b = mesh.vertices + 3 * mesh.indices[3 * triangle + 1];
    const float* c = mesh.vertices + 3 * mesh.indices[3 * triangle + 2];
    return (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]) > 0.0f;
}

TEST_F(ManifestTest, SeaTileIsOneUpwardQuadCarryingARepeatingNetOfCalmCrests)
{
    Model sea = LoadModel("meshes/sea.glb");
    // Dozens of tiles reach the picture at once: the crests live in the texture, not in triangles.
    ASSERT_EQ(sea.meshCount, 1);
    const Mesh& water = sea.meshes[0];
    ASSERT_NE(water.vertices, nullptr);
    ASSERT_NE(water.indices, nullptr);
    ASSERT_NE(water.texcoords, nullptr);
    EXPECT_EQ(water.vertexCount, 4);
    EXPECT_EQ(water.triangleCount, 2);
    for (int t = 0; t < water.triangleCount; t++) {
        EXPECT_TRUE(facesUp(water, t)) << "triangle " << t;
    }
    // Whole cells of the net from edge to edge, so neighbouring tiles continue it.
    for (int i = 0; i < water.vertexCount; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(water.vertices[3 * i + 1], 0.0f);
        const float u = water.texcoords[2 * i];
        const float v = water.texcoords[2 * i + 1];
        EXPECT_EQ(u, std::round(u));
        EXPECT_EQ(v, std::round(v));
        EXPECT_GE(std::fabs(u), 16.0f) << "a cell is at most 8 units";
        EXPECT_EQ(std::fabs(u), std::fabs(v)) << "square cells";
    }

    const Texture2D texture = sea.materials[sea.meshMaterial[0]].maps[MAP_DIFFUSE].texture;
    ASSERT_GT(texture.id, 0u);
    Image cell = GetTextureData(texture);
    Color* texels = GetImageData(cell);
    ASSERT_NE(texels, nullptr);
    const int count = cell.width * cell.height;
    auto same = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    // The game draws every tile after a half turn about its origin: the net must look the same.
    for (int y = 0; y < cell.height; y++) {
        for (int x = 0; x < cell.width; x++) {
            EXPECT_TRUE(same(texels[y * cell.width + x], texels[count - 1 - (y * cell.width + x)]))
                << "texel " << x << "," << y;
        }
    }
    // Two colours: the water, and the crests on a small share of the cell.
    std::vector<std::pair<Color, int>> colours;
    for (int i = 0; i < count; i++) {
        auto known =
            std::find_if(colours.begin(), colours.end(), [&](const auto& c) { return same(c.first, texels[i]); });
        if (known == colours.end()) {
            colours.push_back({texels[i], 1});
        } else {
            known->second++;
        }
    }
    ASSERT_EQ(colours.size(), 2u);
    std::sort(colours.begin(), colours.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    const Color waterColour = colours[0].first;
    const Color crestColour = colours[1].first;
    const int crestTexels = colours[1].second;
    EXPECT_GT(crestTexels, count / 20);
    EXPECT_LT(crestTexels, count / 3);
    const Color sky{122, 197, 205, 255};
    auto difference = [](Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    EXPECT_EQ(waterColour.a, 255);
    EXPECT_EQ(crestColour.a, 255);
    EXPECT_GT(difference(waterColour, sky), 120) << "the sea stands apart from the sky";
    EXPECT_GT(difference(crestColour, sky), 120) << "the crests too";
    // Calm: a little lighter than the water, in every channel.
    EXPECT_GE(crestColour.r, waterColour.r);
    EXPECT_GE(crestColour.g, waterColour.g);
    EXPECT_GE(crestColour.b, waterColour.b);
    EXPECT_GE(difference(crestColour, waterColour), 20);
    EXPECT_LE(difference(crestColour, waterColour), 80);
    free(texels);
    UnloadImage(cell);
    UnloadModel(sea);
}

// Uses the same path, size and codepoint count as FontTest. The checks do not stop the test, so
// the font is released even when one of them fails.
TEST_F(ManifestTest, FontFileIsThereAndOpens)
{
    Font font = LoadFontEx("fonts/CG-pixel-3x5/CG pixel 3x5.ttf", 5, nullptr, 250);
    EXPECT_EQ(font.baseSize, 5) << "the built-in font comes back when the file fails";
    EXPECT_EQ(font.charsCount, 250);
    UnloadFont(font);
}

} // namespace

// Temporary no-op bodies so the tree links while the platform layer is filled in.
#include "raylib.h"
#include "platform_testing.h"
#include "PlatformInternal.h"

extern "C" {

Font GetFontDefault(void) { return Font{}; }
Font LoadFont(const char * /*fileName*/) { return Font{}; }
Font LoadFontEx(const char * /*fileName*/, int /*fontSize*/, int * /*fontChars*/, int /*charsCount*/) { return Font{}; }
void UnloadFont(Font /*font*/) {}
void DrawFPS(int /*posX*/, int /*posY*/) {}
void DrawText(const char * /*text*/, int /*posX*/, int /*posY*/, int /*fontSize*/, Color /*color*/) {}
void DrawTextEx(Font /*font*/, const char * /*text*/, Vector2 /*position*/, float /*fontSize*/, float /*spacing*/, Color /*tint*/) {}
void DrawTextRec(Font /*font*/, const char * /*text*/, Rectangle /*rec*/, float /*fontSize*/, float /*spacing*/, bool /*wordWrap*/, Color /*tint*/) {}
int MeasureText(const char * /*text*/, int /*fontSize*/) { return int{}; }
Vector2 MeasureTextEx(Font /*font*/, const char * /*text*/, float /*fontSize*/, float /*spacing*/) { return Vector2{}; }
int GetGlyphIndex(Font /*font*/, int /*codepoint*/) { return int{}; }
int GetNextCodepoint(const char * /*text*/, int * /*bytesProcessed*/) { return int{}; }
Model LoadModel(const char * /*fileName*/) { return Model{}; }
Model LoadModelFromMesh(Mesh /*mesh*/) { return Model{}; }
void UnloadModel(Model /*model*/) {}
void UnloadMesh(Mesh /*mesh*/) {}
Material LoadMaterialDefault(void) { return Material{}; }
Mesh GenMeshCube(float /*width*/, float /*height*/, float /*length*/) { return Mesh{}; }
Mesh GenMeshHeightmap(Image /*heightmap*/, Vector3 /*size*/) { return Mesh{}; }
void DrawModel(Model /*model*/, Vector3 /*position*/, float /*scale*/, Color /*tint*/) {}
void DrawModelEx(Model /*model*/, Vector3 /*position*/, Vector3 /*rotationAxis*/, float /*rotationAngle*/, Vector3 /*scale*/, Color /*tint*/) {}

}

namespace platform_testing {
}

namespace orvane_platform {
void loadDefaultFont() {}
void unloadDefaultFont() {}
}

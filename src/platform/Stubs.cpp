// Temporary no-op bodies so the tree links while the platform layer is filled in.
#include "raylib.h"
#include "platform_testing.h"

extern "C" {

void InitWindow(int /*width*/, int /*height*/, const char * /*title*/) {}
bool WindowShouldClose(void) { return true; }
void CloseWindow(void) {}
bool IsWindowReady(void) { return bool{}; }
bool IsWindowMinimized(void) { return bool{}; }
bool IsWindowResized(void) { return bool{}; }
bool IsWindowHidden(void) { return bool{}; }
void SetWindowTitle(const char * /*title*/) {}
void SetWindowPosition(int /*x*/, int /*y*/) {}
void SetWindowMinSize(int /*width*/, int /*height*/) {}
void SetWindowSize(int /*width*/, int /*height*/) {}
int GetScreenWidth(void) { return int{}; }
int GetScreenHeight(void) { return int{}; }
void ShowCursor(void) {}
void HideCursor(void) {}
bool IsCursorHidden(void) { return bool{}; }
void EnableCursor(void) {}
void DisableCursor(void) {}
void ClearBackground(Color /*color*/) {}
void BeginDrawing(void) {}
void EndDrawing(void) {}
void BeginMode3D(Camera3D /*camera*/) {}
void EndMode3D(void) {}
void BeginTextureMode(RenderTexture2D /*target*/) {}
void EndTextureMode(void) {}
void SetTargetFPS(int /*fps*/) {}
int GetFPS(void) { return int{}; }
float GetFrameTime(void) { return float{}; }
double GetTime(void) { return double{}; }
int ColorToInt(Color /*color*/) { return int{}; }
Vector4 ColorNormalize(Color /*color*/) { return Vector4{}; }
Color GetColor(int /*hexValue*/) { return Color{}; }
Color Fade(Color /*color*/, float /*alpha*/) { return Color{}; }
void SetConfigFlags(unsigned int /*flags*/) {}
void SetTraceLogLevel(int /*logType*/) {}
void TraceLog(int /*logType*/, const char * /*text*/, ...) {}
void TakeScreenshot(const char * /*fileName*/) {}
int GetRandomValue(int /*min*/, int /*max*/) { return int{}; }
bool FileExists(const char * /*fileName*/) { return bool{}; }
bool IsFileExtension(const char * /*fileName*/, const char * /*ext*/) { return bool{}; }
bool DirectoryExists(const char * /*dirPath*/) { return bool{}; }
bool IsKeyPressed(int /*key*/) { return bool{}; }
bool IsKeyDown(int /*key*/) { return bool{}; }
bool IsKeyReleased(int /*key*/) { return bool{}; }
bool IsKeyUp(int /*key*/) { return bool{}; }
void SetExitKey(int /*key*/) {}
bool IsMouseButtonPressed(int /*button*/) { return bool{}; }
bool IsMouseButtonDown(int /*button*/) { return bool{}; }
bool IsMouseButtonReleased(int /*button*/) { return bool{}; }
bool IsMouseButtonUp(int /*button*/) { return bool{}; }
int GetMouseX(void) { return int{}; }
int GetMouseY(void) { return int{}; }
Vector2 GetMousePosition(void) { return Vector2{}; }
void SetMousePosition(int /*x*/, int /*y*/) {}
void SetMouseOffset(int /*offsetX*/, int /*offsetY*/) {}
void SetMouseScale(float /*scaleX*/, float /*scaleY*/) {}
int GetMouseWheelMove(void) { return int{}; }
void SetCameraMode(Camera /*camera*/, int /*mode*/) {}
void UpdateCamera(Camera * /*camera*/) {}
void DrawPixel(int /*posX*/, int /*posY*/, Color /*color*/) {}
void DrawPixelV(Vector2 /*position*/, Color /*color*/) {}
void DrawLine(int /*startPosX*/, int /*startPosY*/, int /*endPosX*/, int /*endPosY*/, Color /*color*/) {}
void DrawLineV(Vector2 /*startPos*/, Vector2 /*endPos*/, Color /*color*/) {}
void DrawCircle(int /*centerX*/, int /*centerY*/, float /*radius*/, Color /*color*/) {}
void DrawCircleV(Vector2 /*center*/, float /*radius*/, Color /*color*/) {}
void DrawRectangle(int /*posX*/, int /*posY*/, int /*width*/, int /*height*/, Color /*color*/) {}
void DrawRectangleV(Vector2 /*position*/, Vector2 /*size*/, Color /*color*/) {}
void DrawRectangleRec(Rectangle /*rec*/, Color /*color*/) {}
void DrawRectangleLines(int /*posX*/, int /*posY*/, int /*width*/, int /*height*/, Color /*color*/) {}
bool CheckCollisionRecs(Rectangle /*rec1*/, Rectangle /*rec2*/) { return bool{}; }
bool CheckCollisionPointRec(Vector2 /*point*/, Rectangle /*rec*/) { return bool{}; }
Image LoadImage(const char * /*fileName*/) { return Image{}; }
void UnloadImage(Image /*image*/) {}
void ExportImage(Image /*image*/, const char * /*fileName*/) {}
Color * GetImageData(Image /*image*/) { return nullptr; }
Vector4 * GetImageDataNormalized(Image /*image*/) { return nullptr; }
Image ImageCopy(Image /*image*/) { return Image{}; }
void ImageFormat(Image * /*image*/, int /*newFormat*/) {}
void ImageFlipVertical(Image * /*image*/) {}
void ImageRotateCW(Image * /*image*/) {}
void ImageDrawPixel(Image * /*dst*/, int /*posX*/, int /*posY*/, Color /*color*/) {}
Image GenImageColor(int /*width*/, int /*height*/, Color /*color*/) { return Image{}; }
Image GenImageGradientRadial(int /*width*/, int /*height*/, float /*density*/, Color /*inner*/, Color /*outer*/) { return Image{}; }
Image GenImagePerlinNoise(int /*width*/, int /*height*/, int /*offsetX*/, int /*offsetY*/, float /*scale*/) { return Image{}; }
Texture2D LoadTexture(const char * /*fileName*/) { return Texture2D{}; }
Texture2D LoadTextureFromImage(Image /*image*/) { return Texture2D{}; }
RenderTexture2D LoadRenderTexture(int /*width*/, int /*height*/) { return RenderTexture2D{}; }
void UnloadTexture(Texture2D /*texture*/) {}
void UnloadRenderTexture(RenderTexture2D /*target*/) {}
Image GetTextureData(Texture2D /*texture*/) { return Image{}; }
Image GetScreenData(void) { return Image{}; }
void SetTextureFilter(Texture2D /*texture*/, int /*filterMode*/) {}
void SetTextureWrap(Texture2D /*texture*/, int /*wrapMode*/) {}
void DrawTexture(Texture2D /*texture*/, int /*posX*/, int /*posY*/, Color /*tint*/) {}
void DrawTextureV(Texture2D /*texture*/, Vector2 /*position*/, Color /*tint*/) {}
void DrawTextureEx(Texture2D /*texture*/, Vector2 /*position*/, float /*rotation*/, float /*scale*/, Color /*tint*/) {}
void DrawTextureRec(Texture2D /*texture*/, Rectangle /*sourceRec*/, Vector2 /*position*/, Color /*tint*/) {}
void DrawTexturePro(Texture2D /*texture*/, Rectangle /*sourceRec*/, Rectangle /*destRec*/, Vector2 /*origin*/, float /*rotation*/, Color /*tint*/) {}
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
void DrawLine3D(Vector3 /*startPos*/, Vector3 /*endPos*/, Color /*color*/) {}
void DrawCube(Vector3 /*position*/, float /*width*/, float /*height*/, float /*length*/, Color /*color*/) {}
void DrawCubeV(Vector3 /*position*/, Vector3 /*size*/, Color /*color*/) {}
void DrawCubeWires(Vector3 /*position*/, float /*width*/, float /*height*/, float /*length*/, Color /*color*/) {}
void DrawGrid(int /*slices*/, float /*spacing*/) {}
Model LoadModel(const char * /*fileName*/) { return Model{}; }
Model LoadModelFromMesh(Mesh /*mesh*/) { return Model{}; }
void UnloadModel(Model /*model*/) {}
void UnloadMesh(Mesh /*mesh*/) {}
Material LoadMaterialDefault(void) { return Material{}; }
Mesh GenMeshCube(float /*width*/, float /*height*/, float /*length*/) { return Mesh{}; }
Mesh GenMeshHeightmap(Image /*heightmap*/, Vector3 /*size*/) { return Mesh{}; }
void DrawModel(Model /*model*/, Vector3 /*position*/, float /*scale*/, Color /*tint*/) {}
void DrawModelEx(Model /*model*/, Vector3 /*position*/, Vector3 /*rotationAxis*/, float /*rotationAngle*/, Vector3 /*scale*/, Color /*tint*/) {}
void BeginBlendMode(int /*mode*/) {}
void EndBlendMode(void) {}

}

namespace platform_testing {
void setFramePacing(bool) {}
void seedRandom(unsigned int) {}
void setScriptedInput(bool) {}
void scriptMousePosition(float, float) {}
void scriptMouseButton(int, bool) {}
void scriptMouseWheel(int) {}
void scriptKey(int, bool) {}
void pollInput() {}
Image readRenderTexture(RenderTexture2D) { return Image{}; }
Image readScreen() { return Image{}; }
void setKeepWindowOnClose(bool) {}
int warningCount() { return 0; }
}

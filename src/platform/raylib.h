// ORVANE64 platform layer: the part of the raylib 3.0 API the game uses,
// with raylib's names, signatures, layouts and constants, implemented on
// GLFW + OpenGL 3.3 core in src/platform.
#ifndef RAYLIB_H
#define RAYLIB_H

#include <stdarg.h>

#if !defined(__cplusplus)
#include <stdbool.h>
#endif

#define RLAPI

// Where raylib's own arrays (mesh and image data) come from and go back to; a program may
// define these before including raylib.h to use its own allocator.
#ifndef RL_MALLOC
#define RL_MALLOC(sz) malloc(sz)
#endif
#ifndef RL_CALLOC
// These macros name the C allocator without including its header, so a file that expands them
// needs stdlib.h or cstdlib itself.
#define RL_CALLOC(n, sz) calloc(n, sz)
#endif
#ifndef RL_REALLOC
// The four are guarded one by one, but memory passes between them: whoever replaces one has to
// replace them all, or a block would go back to an allocator it didn't come from.
#define RL_REALLOC(ptr, sz) realloc(ptr, sz)
#endif
#ifndef RL_FREE
// With the default free, a null pointer is accepted; flipRows counts on that when its row buffer
// could not be allocated.
#define RL_FREE(ptr) free(ptr)
#endif

#ifndef PI
// A definition made before this header wins, and the two factors below are then built from it.
#define PI 3.14159265358979323846f
#endif
// Multiply degrees by this: 90 * DEG2RAD is about 1.5708. The brackets keep the quotient whole
// inside a larger expression. DrawTexturePro applies it before calling cosf and sinf, which take
// radians.
#define DEG2RAD (PI / 180.0f)
// The inverse factor, about 57.2958, so radians multiplied by it give degrees.
#define RAD2DEG (180.0f / PI)

#define MAX_TOUCH_POINTS 10

#if defined(__cplusplus)
// C++ has no compound literals, so here the colours below become Color{...}, while C needs the
// bracketed form (Color){...}.
#define CLITERAL(type) type
#else
#define CLITERAL(type) (type)
#endif

// The colours are macros that build a new Color at each use, with channels in the order r, g, b, a
// from 0 to 255. Their names are plain words, so code after this include can't use LIGHTGRAY, RED
// or the like as identifiers of its own.
#define LIGHTGRAY                                                                                                      \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        200, 200, 200, 255                                                                                             \
    }
#define GRAY                                                                                                           \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        130, 130, 130, 255                                                                                             \
    }
#define DARKGRAY                                                                                                       \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        80, 80, 80, 255                                                                                                \
    }
#define YELLOW                                                                                                         \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        253, 249, 0, 255                                                                                               \
    }
#define GOLD                                                                                                           \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        255, 203, 0, 255                                                                                               \
    }
#define ORANGE                                                                                                         \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        255, 161, 0, 255                                                                                               \
    }
#define PINK                                                                                                           \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        255, 109, 194, 255                                                                                             \
    }
#define RED                                                                                                            \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        230, 41, 55, 255                                                                                               \
    }
#define MAROON                                                                                                         \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        190, 33, 55, 255                                                                                               \
    }
#define GREEN                                                                                                          \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        0, 228, 48, 255                                                                                                \
    }
#define LIME                                                                                                           \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        0, 158, 47, 255                                                                                                \
    }
#define DARKGREEN                                                                                                      \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        0, 117, 44, 255                                                                                                \
    }
#define SKYBLUE                                                                                                        \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        102, 191, 255, 255                                                                                             \
    }
#define BLUE                                                                                                           \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        0, 121, 241, 255                                                                                               \
    }
#define DARKBLUE                                                                                                       \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        0, 82, 172, 255                                                                                                \
    }
#define PURPLE                                                                                                         \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        200, 122, 255, 255                                                                                             \
    }
#define VIOLET                                                                                                         \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        135, 60, 190, 255                                                                                              \
    }
#define DARKPURPLE                                                                                                     \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        112, 31, 126, 255                                                                                              \
    }
#define BEIGE                                                                                                          \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        211, 176, 131, 255                                                                                             \
    }
#define BROWN                                                                                                          \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        127, 106, 79, 255                                                                                              \
    }
#define DARKBROWN                                                                                                      \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        76, 63, 47, 255                                                                                                \
    }
#define WHITE                                                                                                          \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        255, 255, 255, 255                                                                                             \
    }
#define BLACK                                                                                                          \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        0, 0, 0, 255                                                                                                   \
    }
// Differs from BLACK in alpha alone: 0 is fully transparent, where BLACK has 255.
#define BLANK                                                                                                          \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        0, 0, 0, 0                                                                                                     \
    }
#define MAGENTA                                                                                                        \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        255, 0, 255, 255                                                                                               \
    }
#define RAYWHITE                                                                                                       \
    CLITERAL(Color)                                                                                                    \
    {                                                                                                                  \
        245, 245, 245, 255                                                                                             \
    }

// ---------------------------------------------------------------------------
// Types
// ---------------------------------------------------------------------------
typedef struct Vector2 {
    float x;
    float y;
} Vector2;

// Three floats in a row without padding, 12 bytes, so an array of these can be read as a flat
// float array with three entries per point.
typedef struct Vector3 {
    float x;
    float y;
    float z;
} Vector3;

typedef struct Vector4 {
    float x;
    float y;
    float z;
    float w;
} Vector4;

// A second name for the same type, so the compiler won't object when a plain Vector4 is passed as
// a rotation. In raylib's convention w is the scalar part, which makes 0, 0, 0, 1 the rotation
// that does nothing.
typedef Vector4 Quaternion;

// Column-major element names in row-major declaration order:
// element (row r, column c) is m(4c + r); translation is m12, m13, m14.
typedef struct Matrix {
    // Memory order is row by row, so m12, the x translation, is the fourth float and not the
    // thirteenth. The GL reads matrices by columns unless told to transpose, so the address of m0
    // can't be handed over as it stands without the transpose flag.
    float m0, m4, m8, m12;
    float m1, m5, m9, m13;
    float m2, m6, m10, m14;
    // For a transform made of moves, turns and scales this row is 0, 0, 0, 1.
    float m3, m7, m11, m15;
} Matrix;

// Four bytes in the same order as a pixel of UNCOMPRESSED_R8G8B8A8, so pixel data in that format
// can be addressed as an array of Color. Changing the field order would break that match.
typedef struct Color {
    unsigned char r;
    unsigned char g;
    unsigned char b;
    unsigned char a;
} Color;

// x and y are one corner; width and height extend from it. DrawTexturePro gives a negative source
// width or height a meaning of its own: its magnitude is the size and its sign mirrors the
// picture.
typedef struct Rectangle {
    float x;
    float y;
    float width;
    float height;
} Rectangle;

// Passed by value, but a copy shares the same pixels. Unloading one copy leaves the data pointer
// in the others dangling, so exactly one holder should do it.
typedef struct Image {
    // Null marks a failed load or read, which is how LoadTexture and GetTextureData tell their
    // callers. The layout of the bytes follows from format.
    void* data;
    int width;
    int height;
    // Counts the base level, so a plain image has 1 and not 0.
    int mipmaps;
    // A PixelFormat value, kept as a plain int. A zeroed Image holds 0 here, which is none of
    // them.
    int format;
} Image;

// A handle and not the pixels: copying it is cheap and makes no second texture. Once any copy is
// unloaded the others hold a dead id, which the GL may later give to a different texture.
typedef struct Texture2D {
    // 0 stands for no texture; DrawTexturePro, SetTextureFilter and UnloadTexture return early on
    // it.
    unsigned int id;
    int width;
    int height;
    // SetTextureFilter chooses between mipmapped and plain filters by this number, so it has to
    // agree with what was uploaded.
    int mipmaps;
    int format;
} Texture2D;

typedef Texture2D Texture;
typedef Texture2D TextureCubemap;

// Made by LoadRenderTexture and released as a whole by UnloadRenderTexture, which deletes the
// framebuffer, its colour texture and its depth buffer.
typedef struct RenderTexture2D {
    // Names the framebuffer object. Framebuffers and textures are numbered separately by the GL,
    // so this can equal the id of an unrelated texture; to draw the result, use texture and not
    // this id.
    unsigned int id;
    // The colour attachment, RGBA8. What was drawn is stored bottom row first, so drawing it
    // upright takes a negative source height in DrawTexturePro.
    Texture2D texture;
    // Its id is a renderbuffer name and not a texture name, in spite of the type. Passing it to
    // UnloadTexture could delete some other texture with the same number.
    Texture2D depth;
    // LoadRenderTexture sets this to false, since its depth is a renderbuffer that can't be
    // sampled.
    bool depthTexture;
} RenderTexture2D;

typedef RenderTexture2D RenderTexture;

typedef struct NPatchInfo {
    Rectangle sourceRec;
    int left;
    int top;
    int right;
    int bottom;
    int type;
} NPatchInfo;

// One glyph: value is its Unicode code point, the offsets place its picture relative to the pen,
// and advanceX moves the pen on to the next glyph.
typedef struct CharInfo {
    int value;
    int offsetX;
    int offsetY;
    int advanceX;
    Image image;
} CharInfo;

// recs and chars run in parallel with charsCount entries each: entry i of recs is the place in
// texture of the glyph that entry i of chars describes. Copies of a Font share both arrays.
typedef struct Font {
    int baseSize;
    int charsCount;
    Texture2D texture;
    Rectangle* recs;
    CharInfo* chars;
} Font;

// A textual alias, so it replaces the word SpriteFont anywhere after this include, not just where
// a type is meant.
#define SpriteFont Font

typedef struct Camera3D {
    Vector3 position;
    Vector3 target;
    Vector3 up;
    // In degrees, measured vertically. With an orthographic camera raylib reads it as the height
    // of the visible area in world units instead.
    float fovy;
    // Takes a CameraType and not a CameraMode. Both are plain ints here, so the compiler won't
    // notice a mix-up: CAMERA_ORTHOGRAPHIC and CAMERA_FREE are both 1.
    int type;
} Camera3D;

typedef Camera3D Camera;

typedef struct Camera2D {
    Vector2 offset;
    Vector2 target;
    float rotation;
    float zoom;
} Camera2D;

// The arrays have no lengths of their own; their sizes follow from vertexCount and triangleCount.
// An array a mesh doesn't have is null.
typedef struct Mesh {
    int vertexCount;
    int triangleCount;

    // Three floats per vertex, as for normals; texcoords holds two and colors four bytes. A mesh
    // of 24 vertices thus has 72 floats here and 48 in texcoords.
    float* vertices;
    float* texcoords;
    float* texcoords2;
    float* normals;
    float* tangents;
    unsigned char* colors;
    // Three per triangle. Being 16 bits wide, an index reaches vertex 65535 at most, so a larger
    // mesh has to go without indices or be split. Null means that each three vertices in turn form
    // a triangle.
    unsigned short* indices;

    // The posed copies of vertices and normals, kept apart so that every new pose starts from the
    // unposed ones and errors don't add up.
    float* animVertices;
    float* animNormals;
    int* boneIds;
    float* boneWeights;

    unsigned int vaoId;
    // A pointer to an array of buffer names, so copies of a Mesh share that array as they share
    // the vertex data.
    unsigned int* vboId;
} Mesh;

typedef struct Shader {
    unsigned int id;
    // Indexed by ShaderLocationIndex, so the array must be long enough for its last entry,
    // LOC_MAP_BRDF. By GL convention -1 marks a name the shader doesn't have.
    int* locs;
} Shader;

typedef struct MaterialMap {
    Texture2D texture;
    Color color;
    float value;
} MaterialMap;

typedef struct Material {
    Shader shader;
    // Indexed by MaterialMapType, for example maps[MAP_DIFFUSE].texture for the main picture.
    // Copies of a Material share this array, so a change made through one shows in the others.
    MaterialMap* maps;
    float* params;
} Material;

typedef struct Transform {
    Vector3 translation;
    Quaternion rotation;
    Vector3 scale;
} Transform;

typedef struct BoneInfo {
    // Room for 31 characters and the terminating zero.
    char name[32];
    // Index of the parent in the same bones array; a root bone has -1, so test for that before
    // using it as an index.
    int parent;
} BoneInfo;

typedef struct Model {
    Matrix transform;

    int meshCount;
    Mesh* meshes;

    int materialCount;
    Material* materials;
    // One entry per mesh, each an index into materials. With three meshes and the values 0, 0, 1,
    // the first two share a material. Entries must stay below materialCount.
    int* meshMaterial;

    int boneCount;
    BoneInfo* bones;
    // boneCount transforms, in the order of bones.
    Transform* bindPose;
} Model;

typedef struct Ray {
    Vector3 position;
    Vector3 direction;
} Ray;

// Opposite corners of a box along the axes; min is expected not to exceed max in any component.
typedef struct BoundingBox {
    Vector3 min;
    Vector3 max;
} BoundingBox;

// Audio: all four are passed by value; the buffer behind them is the audio module's.
typedef struct Wave {
    // One second of stereo at 44100 Hz is 88200 here, so a length in seconds is sampleCount /
    // channels / sampleRate.
    unsigned int sampleCount; // all channels counted
    unsigned int sampleRate;
    // With sampleCount this gives the size of data in bytes: 88200 samples of 16 bits take 176400.
    unsigned int sampleSize; // bits: 8, 16 or 32 (float)
    unsigned int channels;
    void* data;
} Wave;

// Declared but not defined, so users of this header can hold a pointer to it and nothing more; its
// layout can change without touching them.
typedef struct rAudioBuffer rAudioBuffer;

typedef struct AudioStream {
    unsigned int sampleRate;
    unsigned int sampleSize;
    unsigned int channels;
    // Shared by every copy of the stream, so playing or stopping through one copy affects the same
    // playback.
    rAudioBuffer* buffer;
} AudioStream;

typedef struct Sound {
    // Can therefore differ from the count in the Wave it came from, for example when the sample
    // rate was converted.
    unsigned int sampleCount; // in the device's format
    AudioStream stream;
} Sound;

typedef struct Music {
    // Says which kind of decoder ctxData points to, so look at it before casting that pointer.
    int ctxType;
    void* ctxData;
    unsigned int sampleCount;
    unsigned int loopCount; // 0: forever
    AudioStream stream;
} Music;

// ---------------------------------------------------------------------------
// Enumerations
// ---------------------------------------------------------------------------
typedef enum {
    // Each flag is a bit of its own, to be joined with |: FLAG_VSYNC_HINT | FLAG_WINDOW_RESIZABLE
    // is 64 + 4 = 68. A new flag needs the next free power of two.
    FLAG_RESERVED = 1,
    FLAG_FULLSCREEN_MODE = 2,
    FLAG_WINDOW_RESIZABLE = 4,
    FLAG_WINDOW_UNDECORATED = 8,
    FLAG_WINDOW_TRANSPARENT = 16,
    FLAG_MSAA_4X_HINT = 32,
    FLAG_VSYNC_HINT = 64,
    FLAG_WINDOW_HIDDEN = 128,
    FLAG_WINDOW_ALWAYS_RUN = 256
} ConfigFlag;

// In rising order of severity, so one level can serve as a threshold by plain comparison.
// LOG_WARNING is 4; LOG_NONE stands above every real level.
typedef enum { LOG_ALL = 0, LOG_TRACE, LOG_DEBUG, LOG_INFO, LOG_WARNING, LOG_ERROR, LOG_FATAL, LOG_NONE } TraceLogType;

// Key codes are GLFW's.
typedef enum {
    // Keys that print a character use its ASCII code on a US layout. They stand for places on the
    // keyboard, so the character typed can differ on other layouts.
    KEY_APOSTROPHE = 39,
    KEY_COMMA = 44,
    KEY_MINUS = 45,
    KEY_PERIOD = 46,
    KEY_SLASH = 47,
    KEY_ZERO = 48,
    KEY_ONE = 49,
    KEY_TWO = 50,
    KEY_THREE = 51,
    KEY_FOUR = 52,
    KEY_FIVE = 53,
    KEY_SIX = 54,
    KEY_SEVEN = 55,
    KEY_EIGHT = 56,
    KEY_NINE = 57,
    KEY_SEMICOLON = 59,
    KEY_EQUAL = 61,
    // The letters are consecutive and equal the capitals, so KEY_A + 25 is KEY_Z, and 'A' works as
    // a key code while 'a' does not.
    KEY_A = 65,
    KEY_B = 66,
    KEY_C = 67,
    KEY_D = 68,
    KEY_E = 69,
    KEY_F = 70,
    KEY_G = 71,
    KEY_H = 72,
    KEY_I = 73,
    KEY_J = 74,
    KEY_K = 75,
    KEY_L = 76,
    KEY_M = 77,
    KEY_N = 78,
    KEY_O = 79,
    KEY_P = 80,
    KEY_Q = 81,
    KEY_R = 82,
    KEY_S = 83,
    KEY_T = 84,
    KEY_U = 85,
    KEY_V = 86,
    KEY_W = 87,
    KEY_X = 88,
    KEY_Y = 89,
    KEY_Z = 90,

    KEY_SPACE = 32,
    // Keys that print nothing start at 256, so a key code doesn't fit in a byte. The highest one
    // here is KEY_KB_MENU, 348, and a table indexed by key needs at least 349 entries.
    KEY_ESCAPE = 256,
    KEY_ENTER = 257,
    KEY_TAB = 258,
    KEY_BACKSPACE = 259,
    KEY_INSERT = 260,
    KEY_DELETE = 261,
    KEY_RIGHT = 262,
    KEY_LEFT = 263,
    KEY_DOWN = 264,
    KEY_UP = 265,
    KEY_PAGE_UP = 266,
    KEY_PAGE_DOWN = 267,
    KEY_HOME = 268,
    KEY_END = 269,
    KEY_CAPS_LOCK = 280,
    KEY_SCROLL_LOCK = 281,
    KEY_NUM_LOCK = 282,
    KEY_PRINT_SCREEN = 283,
    KEY_PAUSE = 284,
    // Consecutive up to KEY_F12, so KEY_F1 + n - 1 is the key Fn.
    KEY_F1 = 290,
    KEY_F2 = 291,
    KEY_F3 = 292,
    KEY_F4 = 293,
    KEY_F5 = 294,
    KEY_F6 = 295,
    KEY_F7 = 296,
    KEY_F8 = 297,
    KEY_F9 = 298,
    KEY_F10 = 299,
    KEY_F11 = 300,
    KEY_F12 = 301,
    // Left and right modifiers are different keys; code that wants either shift has to test both.
    KEY_LEFT_SHIFT = 340,
    KEY_LEFT_CONTROL = 341,
    KEY_LEFT_ALT = 342,
    KEY_LEFT_SUPER = 343,
    KEY_RIGHT_SHIFT = 344,
    KEY_RIGHT_CONTROL = 345,
    KEY_RIGHT_ALT = 346,
    KEY_RIGHT_SUPER = 347,
    KEY_KB_MENU = 348,
    KEY_LEFT_BRACKET = 91,
    KEY_BACKSLASH = 92,
    KEY_RIGHT_BRACKET = 93,
    KEY_GRAVE = 96,

    // Apart from the digits of the main row: KEY_KP_1 is 321 and KEY_ONE is 49. Likewise
    // KEY_KP_ENTER is not KEY_ENTER, so a menu that accepts Enter may want to test both.
    KEY_KP_0 = 320,
    KEY_KP_1 = 321,
    KEY_KP_2 = 322,
    KEY_KP_3 = 323,
    KEY_KP_4 = 324,
    KEY_KP_5 = 325,
    KEY_KP_6 = 326,
    KEY_KP_7 = 327,
    KEY_KP_8 = 328,
    KEY_KP_9 = 329,
    KEY_KP_DECIMAL = 330,
    KEY_KP_DIVIDE = 331,
    KEY_KP_MULTIPLY = 332,
    KEY_KP_SUBTRACT = 333,
    KEY_KP_ADD = 334,
    KEY_KP_ENTER = 335,
    KEY_KP_EQUAL = 336
} KeyboardKey;

typedef enum { MOUSE_LEFT_BUTTON = 0, MOUSE_RIGHT_BUTTON = 1, MOUSE_MIDDLE_BUTTON = 2 } MouseButton;

// Counts from 0, so player 1 is gamepad 0.
typedef enum { GAMEPAD_PLAYER1 = 0, GAMEPAD_PLAYER2 = 1, GAMEPAD_PLAYER3 = 2, GAMEPAD_PLAYER4 = 3 } GamepadNumber;

// Named by place: the d-pad is the left face, A/B/X/Y the right; _1 the bumpers, _2 the triggers.
typedef enum {
    // 0 is kept for no button, so real ones start at 1. The order isn't GLFW's: its A button is 0,
    // while the same button here, GAMEPAD_BUTTON_RIGHT_FACE_DOWN, is 7. Codes have to be
    // translated and not cast.
    GAMEPAD_BUTTON_UNKNOWN = 0,
    GAMEPAD_BUTTON_LEFT_FACE_UP,
    GAMEPAD_BUTTON_LEFT_FACE_RIGHT,
    GAMEPAD_BUTTON_LEFT_FACE_DOWN,
    GAMEPAD_BUTTON_LEFT_FACE_LEFT,
    GAMEPAD_BUTTON_RIGHT_FACE_UP,
    GAMEPAD_BUTTON_RIGHT_FACE_RIGHT,
    GAMEPAD_BUTTON_RIGHT_FACE_DOWN,
    GAMEPAD_BUTTON_RIGHT_FACE_LEFT,
    GAMEPAD_BUTTON_LEFT_TRIGGER_1,
    // GLFW's mapped gamepads report the triggers as axes and have no buttons for them, so this
    // state must be derived from an axis value.
    GAMEPAD_BUTTON_LEFT_TRIGGER_2,
    GAMEPAD_BUTTON_RIGHT_TRIGGER_1,
    GAMEPAD_BUTTON_RIGHT_TRIGGER_2,
    GAMEPAD_BUTTON_MIDDLE_LEFT,
    GAMEPAD_BUTTON_MIDDLE,
    GAMEPAD_BUTTON_MIDDLE_RIGHT,
    GAMEPAD_BUTTON_LEFT_THUMB,
    GAMEPAD_BUTTON_RIGHT_THUMB
} GamepadButton;

typedef enum {
    // With 0 taken for unknown, each axis is one above its GLFW number: the left stick's x is 0
    // there and 1 here, the right trigger 5 there and 6 here.
    GAMEPAD_AXIS_UNKNOWN = 0,
    GAMEPAD_AXIS_LEFT_X,
    GAMEPAD_AXIS_LEFT_Y,
    GAMEPAD_AXIS_RIGHT_X,
    GAMEPAD_AXIS_RIGHT_Y,
    GAMEPAD_AXIS_LEFT_TRIGGER,
    GAMEPAD_AXIS_RIGHT_TRIGGER
} GamepadAxis;

typedef enum {
    // These are slots in Shader.locs, not GL locations themselves. The vertex entries stand for
    // attributes and the rest for uniforms.
    LOC_VERTEX_POSITION = 0,
    LOC_VERTEX_TEXCOORD01,
    LOC_VERTEX_TEXCOORD02,
    LOC_VERTEX_NORMAL,
    LOC_VERTEX_TANGENT,
    LOC_VERTEX_COLOR,
    LOC_MATRIX_MVP,
    LOC_MATRIX_MODEL,
    LOC_MATRIX_VIEW,
    LOC_MATRIX_PROJECTION,
    LOC_VECTOR_VIEW,
    LOC_COLOR_DIFFUSE,
    LOC_COLOR_SPECULAR,
    LOC_COLOR_AMBIENT,
    // From here on the order matches MaterialMapType, so LOC_MAP_ALBEDO + map finds the slot for a
    // map: 14 + MAP_NORMAL (2) is 16, LOC_MAP_NORMAL. Insert a map in both enums or in neither.
    LOC_MAP_ALBEDO,
    LOC_MAP_METALNESS,
    LOC_MAP_NORMAL,
    LOC_MAP_ROUGHNESS,
    LOC_MAP_OCCLUSION,
    LOC_MAP_EMISSION,
    LOC_MAP_HEIGHT,
    LOC_MAP_CUBEMAP,
    LOC_MAP_IRRADIANCE,
    LOC_MAP_PREFILTER,
    LOC_MAP_BRDF
} ShaderLocationIndex;

// The classic names share slots with the metalness workflow, so writing the specular map
// overwrites the metalness one.
#define LOC_MAP_DIFFUSE LOC_MAP_ALBEDO
#define LOC_MAP_SPECULAR LOC_MAP_METALNESS

typedef enum {
    MAP_ALBEDO = 0,
    MAP_METALNESS = 1,
    MAP_NORMAL = 2,
    MAP_ROUGHNESS = 3,
    MAP_OCCLUSION,
    MAP_EMISSION,
    MAP_HEIGHT,
    MAP_CUBEMAP,
    MAP_IRRADIANCE,
    MAP_PREFILTER,
    MAP_BRDF
} MaterialMapType;

#define MAP_DIFFUSE MAP_ALBEDO
#define MAP_SPECULAR MAP_METALNESS

typedef enum {
    // Starts at 1 so that a zeroed Image or Texture2D has no valid format. The order matters:
    // GetTextureData accepts the range from here to UNCOMPRESSED_R8G8B8A8 by comparing numbers.
    UNCOMPRESSED_GRAYSCALE = 1,
    UNCOMPRESSED_GRAY_ALPHA,
    UNCOMPRESSED_R5G6B5,
    UNCOMPRESSED_R8G8B8,
    UNCOMPRESSED_R5G5B5A1,
    UNCOMPRESSED_R4G4B4A4,
    UNCOMPRESSED_R8G8B8A8,
    // The 32-bit formats hold floats. uploadTexture takes them, but they lie beyond the range that
    // GetTextureData reads back.
    UNCOMPRESSED_R32,
    UNCOMPRESSED_R32G32B32,
    UNCOMPRESSED_R32G32B32A32,
    // glFormatFor has no case for the compressed formats, so uploadTexture refuses them with a
    // warning and returns 0.
    COMPRESSED_DXT1_RGB,
    COMPRESSED_DXT1_RGBA,
    COMPRESSED_DXT3_RGBA,
    COMPRESSED_DXT5_RGBA,
    COMPRESSED_ETC1_RGB,
    COMPRESSED_ETC2_RGB,
    COMPRESSED_ETC2_EAC_RGBA,
    COMPRESSED_PVRT_RGB,
    COMPRESSED_PVRT_RGBA,
    COMPRESSED_ASTC_4x4_RGBA,
    COMPRESSED_ASTC_8x8_RGBA
} PixelFormat;

typedef enum {
    FILTER_POINT = 0,
    FILTER_BILINEAR,
    // This mode and the anisotropic ones after it are treated alike by SetTextureFilter, so
    // choosing 16X gives no more than trilinear.
    FILTER_TRILINEAR,
    FILTER_ANISOTROPIC_4X,
    FILTER_ANISOTROPIC_8X,
    FILTER_ANISOTROPIC_16X
} TextureFilterMode;

// Textures start out repeating, as uploadTexture sets GL_REPEAT on both axes.
typedef enum { WRAP_REPEAT = 0, WRAP_CLAMP, WRAP_MIRROR_REPEAT, WRAP_MIRROR_CLAMP } TextureWrapMode;

typedef enum { BLEND_ALPHA = 0, BLEND_ADDITIVE, BLEND_MULTIPLIED } BlendMode;

typedef enum { CAMERA_CUSTOM = 0, CAMERA_FREE, CAMERA_ORBITAL, CAMERA_FIRST_PERSON, CAMERA_THIRD_PERSON } CameraMode;

typedef enum { CAMERA_PERSPECTIVE = 0, CAMERA_ORTHOGRAPHIC } CameraType;

#if defined(__cplusplus)
extern "C" {
#endif

// ---------------------------------------------------------------------------
// Window and timing
// ---------------------------------------------------------------------------
RLAPI void InitWindow(int width, int height, const char* title);
RLAPI bool WindowShouldClose(void);
RLAPI void CloseWindow(void);
RLAPI bool IsWindowReady(void);
RLAPI bool IsWindowResized(void);
RLAPI void ToggleFullscreen(void);
RLAPI void SetWindowIcon(Image image);
RLAPI void SetWindowMinSize(int width, int height);
RLAPI void SetWindowSize(int width, int height);
RLAPI int GetScreenWidth(void);
RLAPI int GetScreenHeight(void);

RLAPI void ShowCursor(void);
RLAPI void HideCursor(void);
RLAPI bool IsCursorHidden(void);
RLAPI void EnableCursor(void);
RLAPI void DisableCursor(void);

RLAPI void ClearBackground(Color color);
RLAPI void BeginDrawing(void);
// Also polls input, so the pressed and released states move on here; a loop that skips it sees no
// new keys.
RLAPI void EndDrawing(void);
RLAPI void BeginMode3D(Camera3D camera);
RLAPI void EndMode3D(void);
RLAPI void BeginTextureMode(RenderTexture2D target);
RLAPI void EndTextureMode(void);

RLAPI void SetTargetFPS(int fps);
RLAPI float GetFrameTime(void);
// Seconds since InitWindow; under the tests' fake clock it stands still except for the pacer's
// sleeps.
RLAPI double GetTime(void);

// raylib packs red into the top byte and alpha into the lowest, 0xRRGGBBAA. With red at 128 or
// more the signed result is negative, so don't compare these by size. GetColor unpacks the same
// layout.
RLAPI int ColorToInt(Color color);
RLAPI Color GetColor(int hexValue);
RLAPI Color Fade(Color color, float alpha);

// Window flags are read when the window is created, so call this before InitWindow.
RLAPI void SetConfigFlags(unsigned int flags);
RLAPI void SetTraceLogLevel(int logType);
// The text is a printf format and the compiler isn't asked to check the arguments here, so each
// has to match its conversion by hand.
RLAPI void TraceLog(int logType, const char* text, ...);
RLAPI void TakeScreenshot(const char* fileName);
// Both ends are included: 1 and 6 can give six different values, as a die does.
RLAPI int GetRandomValue(int min, int max);

RLAPI bool FileExists(const char* fileName);
RLAPI bool IsFileExtension(const char* fileName, const char* ext);

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------
RLAPI bool IsKeyPressed(int key);
// Down and up describe the state at the last poll, while pressed and released are true just for
// the poll in which the key changed. Use pressed for one action per stroke and down for movement.
RLAPI bool IsKeyDown(int key);
RLAPI bool IsKeyReleased(int key);
RLAPI bool IsKeyUp(int key);
RLAPI void SetExitKey(int key);

RLAPI bool IsMouseButtonPressed(int button);
RLAPI bool IsMouseButtonDown(int button);
RLAPI bool IsMouseButtonReleased(int button);
RLAPI bool IsMouseButtonUp(int button);
RLAPI int GetMouseX(void);
RLAPI int GetMouseY(void);
RLAPI Vector2 GetMousePosition(void);
RLAPI int GetMouseWheelMove(void);

RLAPI bool IsGamepadAvailable(int gamepad);
RLAPI bool IsGamepadName(int gamepad, const char* name);
RLAPI const char* GetGamepadName(int gamepad);
RLAPI bool IsGamepadButtonPressed(int gamepad, int button);
RLAPI bool IsGamepadButtonDown(int gamepad, int button);
RLAPI bool IsGamepadButtonReleased(int gamepad, int button);
RLAPI bool IsGamepadButtonUp(int gamepad, int button);
RLAPI int GetGamepadButtonPressed(void);
RLAPI int GetGamepadAxisCount(int gamepad);
RLAPI float GetGamepadAxisMovement(int gamepad, int axis);

// ---------------------------------------------------------------------------
// Camera
// ---------------------------------------------------------------------------
RLAPI void SetCameraMode(Camera camera, int mode);

// ---------------------------------------------------------------------------
// 2D shapes and collision
// ---------------------------------------------------------------------------
RLAPI void DrawPixel(int posX, int posY, Color color);
RLAPI void DrawLine(int startPosX, int startPosY, int endPosX, int endPosY, Color color);
RLAPI void DrawCircle(int centerX, int centerY, float radius, Color color);
RLAPI void DrawCircleV(Vector2 center, float radius, Color color);
RLAPI void DrawRectangle(int posX, int posY, int width, int height, Color color);
RLAPI void DrawRectangleRec(Rectangle rec, Color color);

RLAPI bool CheckCollisionPointRec(Vector2 point, Rectangle rec);

// ---------------------------------------------------------------------------
// Images (CPU) and textures (GPU)
// ---------------------------------------------------------------------------
RLAPI Image LoadImage(const char* fileName);
// Gets a copy of the struct, so the caller's data pointer keeps its old value and must not be used
// afterwards.
RLAPI void UnloadImage(Image image);
RLAPI void ExportImage(Image image, const char* fileName);
// Returns a new array of width * height colours, row by row, apart from the image's own data; the
// caller frees it with RL_FREE.
RLAPI Color* GetImageData(Image image);
RLAPI Vector4* GetImageDataNormalized(Image image);
RLAPI Image ImageCopy(Image image);
// Takes a pointer because a new format needs a new pixel buffer; a data pointer saved earlier is
// stale after the call.
RLAPI void ImageFormat(Image* image, int newFormat);
// A quarter turn swaps width and height, so a 64x32 image becomes 32x64.
RLAPI void ImageRotateCW(Image* image);
RLAPI void ImageDrawPixel(Image* dst, int posX, int posY, Color color);
RLAPI Image GenImageColor(int width, int height, Color color);
RLAPI Image GenImageGradientRadial(int width, int height, float density, Color inner, Color outer);
RLAPI Image GenImagePerlinNoise(int width, int height, int offsetX, int offsetY, float scale);

RLAPI Texture2D LoadTexture(const char* fileName);
// Copies the pixels to the GPU and leaves the image with the caller, who still has to unload it.
RLAPI Texture2D LoadTextureFromImage(Image image);
RLAPI RenderTexture2D LoadRenderTexture(int width, int height);
RLAPI void UnloadTexture(Texture2D texture);
RLAPI void UnloadRenderTexture(RenderTexture2D target);
// The caller unloads the result. Rows come in the order the texture stores them, so a render
// texture reads upside down.
RLAPI Image GetTextureData(Texture2D texture);
RLAPI void SetTextureFilter(Texture2D texture, int filterMode);

RLAPI void DrawTexture(Texture2D texture, int posX, int posY, Color tint);
RLAPI void DrawTextureEx(Texture2D texture, Vector2 position, float rotation, float scale, Color tint);
// rotation is in degrees, clockwise on screen about origin. origin is measured from the corner of
// destRec in destination pixels, so half its size turns the picture about its centre.
RLAPI void DrawTexturePro(Texture2D texture, Rectangle sourceRec, Rectangle destRec, Vector2 origin, float rotation,
                          Color tint);

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------
RLAPI Font GetFontDefault(void);
RLAPI Font LoadFont(const char* fileName);
RLAPI Font LoadFontEx(const char* fileName, int fontSize, int* fontChars, int charsCount);
RLAPI void UnloadFont(Font font);

RLAPI void DrawText(const char* text, int posX, int posY, int fontSize, Color color);
RLAPI void DrawTextEx(Font font, const char* text, Vector2 position, float fontSize, float spacing, Color tint);
RLAPI void DrawTextRec(Font font, const char* text, Rectangle rec, float fontSize, float spacing, bool wordWrap,
                       Color tint);
RLAPI int MeasureText(const char* text, int fontSize);
RLAPI Vector2 MeasureTextEx(Font font, const char* text, float fontSize, float spacing);
RLAPI int GetGlyphIndex(Font font, int codepoint);
// Text is UTF-8, so one character can take several bytes. Step forward by *bytesProcessed, not by
// 1, or the next call starts in the middle of a character.
RLAPI int GetNextCodepoint(const char* text, int* bytesProcessed);

// ---------------------------------------------------------------------------
// 3D primitives, meshes and models
// ---------------------------------------------------------------------------

RLAPI Model LoadModel(const char* fileName);
RLAPI Model LoadModelFromMesh(Mesh mesh);
RLAPI void UnloadModel(Model model);
RLAPI void UnloadMesh(Mesh mesh);
RLAPI Material LoadMaterialDefault(void);

RLAPI Mesh GenMeshCube(float width, float height, float length);
RLAPI Mesh GenMeshHeightmap(Image heightmap, Vector3 size);

RLAPI void DrawModel(Model model, Vector3 position, float scale, Color tint);
// The angle is in degrees, about rotationAxis.
RLAPI void DrawModelEx(Model model, Vector3 position, Vector3 rotationAxis, float rotationAngle, Vector3 scale,
                       Color tint);

// ---------------------------------------------------------------------------
// Blending
// ---------------------------------------------------------------------------

// ---------------------------------------------------------------------------
// Audio
// ---------------------------------------------------------------------------
RLAPI void InitAudioDevice(void);
RLAPI void CloseAudioDevice(void);
RLAPI bool IsAudioDeviceReady(void);
RLAPI void SetMasterVolume(float volume);

RLAPI Wave LoadWave(const char* fileName);
RLAPI Sound LoadSound(const char* fileName);
RLAPI Sound LoadSoundFromWave(Wave wave);
RLAPI void UnloadWave(Wave wave);
RLAPI void UnloadSound(Sound sound);

RLAPI void PlaySound(Sound sound);
RLAPI void StopSound(Sound sound);
RLAPI bool IsSoundPlaying(Sound sound);
RLAPI void SetSoundVolume(Sound sound, float volume);
RLAPI void SetSoundPitch(Sound sound, float pitch);

RLAPI Music LoadMusicStream(const char* fileName);
RLAPI void UnloadMusicStream(Music music);
RLAPI void PlayMusicStream(Music music);
// Keeps the stream's buffer filled, so it has to be called regularly while music plays, typically
// once a frame; if it is not, playback runs dry.
RLAPI void UpdateMusicStream(Music music);
RLAPI void StopMusicStream(Music music);
RLAPI void PauseMusicStream(Music music);
RLAPI void ResumeMusicStream(Music music);
RLAPI bool IsMusicPlaying(Music music);
RLAPI void SetMusicVolume(Music music, float volume);
RLAPI void SetMusicPitch(Music music, float pitch);
RLAPI float GetMusicTimeLength(Music music);
RLAPI float GetMusicTimePlayed(Music music);

#if defined(__cplusplus)
}
#endif

#endif // RAYLIB_H

// The floor the bench measures the game's CPU against: the least a frame of a 64x64 game must do
// on this machine. Each frame draws a quad into a 64x64 canvas, clears the window's colour, draws
// the canvas as one opaque quad scaled to 768x768 (no depth buffer, no blending), swaps and sleeps
// to the next 60 Hz deadline. Runs for the seconds given (default 20) in a 1024x768 window and
// prints the frames it presented.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec2 position;
uniform vec4 place; // x, y, width, height in clip space
out vec2 texcoord;
void main()
{
    texcoord = position;
    gl_Position = vec4(place.xy + position * place.zw, 0.0, 1.0);
}
)";

const char* fragmentSource = R"(#version 330 core
in vec2 texcoord;
uniform sampler2D canvas;
uniform vec4 tint;
out vec4 colour;
void main()
{
    colour = texture(canvas, texcoord) * tint;
}
)";

GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void addNanoseconds(timespec* t, long long nanos)
{
    const long long total = t->tv_nsec + nanos;
    t->tv_sec += static_cast<time_t>(total / 1000000000);
    t->tv_nsec = static_cast<long>(total % 1000000000);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    if (!glfwInit()) {
        return 1;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    GLFWwindow* window = glfwCreateWindow(1024, 768, "floor", nullptr, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);

    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vertexSource));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragmentSource));
    glLinkProgram(program);
    glUseProgram(program);
    const GLint place = glGetUniformLocation(program, "place");
    const GLint tint = glGetUniformLocation(program, "tint");

    const float quad[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    GLuint vao = 0;
    GLuint vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    GLuint whiteTexture = 0;
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    GLuint canvas = 0;
    glGenTextures(1, &canvas);
    glBindTexture(GL_TEXTURE_2D, canvas);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas, 0);

    const long long period = 1000000000LL / 60;
    timespec deadline = {};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    long frames = 0;
    const double end = glfwGetTime() + seconds;
    while (glfwGetTime() < end) {
        // The canvas: cleared, one small quad.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, 64, 64);
        glClearColor(0.1f, 0.3f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glUniform4f(place, -0.5f + 0.01f * static_cast<float>(frames % 50), -0.5f, 0.5f, 0.5f);
        glUniform4f(tint, 1.0f, 0.8f, 0.2f, 1.0f);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        // The window: its colour cleared, the canvas scaled into the centred 768x768 square.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1024, 768);
        glClearColor(0.03f, 0.03f, 0.03f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindTexture(GL_TEXTURE_2D, canvas);
        glUniform4f(place, -0.75f, -1.0f, 1.5f, 2.0f);
        glUniform4f(tint, 1.0f, 1.0f, 1.0f, 1.0f);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glfwSwapBuffers(window);
        glfwPollEvents();
        frames++;
        addNanoseconds(&deadline, period);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
        }
    }
    std::printf("%ld\n", frames);
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}

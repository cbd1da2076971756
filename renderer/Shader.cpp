/*
 * Compiles both stages and links them in the constructor, keeping the log of the first failure in
 * _error, which callers read afterwards because nothing is thrown. The destructor deletes the
 * program, so a GL context must still be current then.
 */
#include "renderer/Shader.h"

#include <vector>

namespace {

const char* VersionLine() {
#ifdef __EMSCRIPTEN__
    return "#version 300 es\n";
#else
    return "#version 330 core\n";
#endif
}

}  // namespace

Shader::Shader(const char* vertexBody, const char* fragmentBody) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody);
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    GLint linked = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    // A stage that failed to compile also fails the link, so its earlier log is kept as the real
    // cause.
    if (linked != GL_TRUE && _error.empty()) {
        std::vector<char> log(2048, '\0');
        glGetProgramInfoLog(_program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        _error = log.data();
    }
    // Both shaders are still attached, so GL only marks them here and frees them with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

Shader::~Shader() {
    glDeleteProgram(_program);
}

GLuint Shader::Compile(GLenum stage, const char* body) {
    const GLuint shader = glCreateShader(stage);
    // Positions want full precision; colours and texture lookups do with medium (GLSL ES needs a
    // default precision in fragment shaders; desktop GLSL ignores these lines).
    const char* precision =
        stage == GL_VERTEX_SHADER ? "precision highp float;\n" : "precision mediump float;\n";
    // GLSL wants #version ahead of all other code, so that part has to stay first.
    const char* parts[] = {VersionLine(), precision, body};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE && _error.empty()) {
        std::vector<char> log(2048, '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        _error = log.data();
    }
    return shader;
}

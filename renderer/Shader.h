#pragma once

#include <string>

#include "renderer/Gl.h"

// A linked GL program from the bodies of a vertex and a fragment shader, written in the GLSL that
// OpenGL ES 3.00 and desktop GLSL 3.30 share; the version line is chosen for the context.
class Shader {
public:
    Shader(const char* vertexBody, const char* fragmentBody);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    GLuint program() const { return _program; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }
    // Empty when it compiled and linked; else the driver's message.
    const std::string& error() const { return _error; }

private:
    GLuint Compile(GLenum stage, const char* body);

    GLuint _program = 0;
    std::string _error;
};

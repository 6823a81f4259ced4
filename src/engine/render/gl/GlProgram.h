/*
 * Owns one GL program object from construction to destruction and gives typed access to its
 * uniforms. Copying is disabled because two owners would delete the same program.
 */
#pragma once

#include "engine/core/Math.h"

#include <GL/glew.h>
#include <string>

namespace hf {

// A linked vertex + fragment shader program. Compile errors throw with the driver's log.
class GlProgram {
public:
    GlProgram(const char* vertex, const char* fragment, const std::string& name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(m_Id); }
    GLint Location(const char* uniform) const { return glGetUniformLocation(m_Id, uniform); }
    // The setters write to the program in use, so call Use() first. A name that is not an active
    // uniform gives location -1, which GL silently ignores.
    void Set(const char* uniform, const Matrix4& m) const;
    void Set(const char* uniform, const Vector3& v) const;
    void Set(const char* uniform, const Vector2& v) const;
    void Set(const char* uniform, float v) const;
    void Set(const char* uniform, int v) const;

private:
    GLuint m_Id = 0;
};

} // namespace hf

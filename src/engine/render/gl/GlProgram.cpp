/*
 * Builds a GL program from two shader sources and sets its uniforms by name. Compile() makes each
 * stage, and the constructor links them and drops the shader objects, leaving the program as the
 * only GL object held. A failure in either step becomes an exception that carries the shader's
 * name and the driver's log.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Errors.h"

#include <glm/gtc/type_ptr.hpp>

namespace hf {
namespace {

GLuint Compile(GLenum stage, const char* source, const std::string& name) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        // The log has to be read before the shader is deleted.
        glDeleteShader(shader);
        throw InvalidOperationError("Shader '" + name + "' does not compile: " + log);
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(const char* vertex, const char* fragment, const std::string& name) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
    m_Id = glCreateProgram();
    glAttachShader(m_Id, vs);
    glAttachShader(m_Id, fs);
    glLinkProgram(m_Id);
    // While attached, the shaders are only marked for deletion; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_Id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(m_Id, sizeof log, nullptr, log);
        // A constructor that throws gets no destructor call, so the program must be deleted here.
        glDeleteProgram(m_Id);
        throw InvalidOperationError("Shader '" + name + "' does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(m_Id);
}

void GlProgram::Set(const char* uniform, const Matrix4& m) const {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* uniform, const Vector3& v) const {
    glUniform3f(Location(uniform), v.x, v.y, v.z);
}
void GlProgram::Set(const char* uniform, const Vector2& v) const {
    glUniform2f(Location(uniform), v.x, v.y);
}
void GlProgram::Set(const char* uniform, float v) const {
    glUniform1f(Location(uniform), v);
}
void GlProgram::Set(const char* uniform, int v) const {
    glUniform1i(Location(uniform), v);
}

} // namespace hf

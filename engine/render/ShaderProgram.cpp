/*
 * Builds one GL program from two shader sources and gives access to its uniforms by name. The
 * constructor does all the building; on failure it leaves program_ unset and the reason in error_.
 * Afterwards call use before any setter, since the setters write to whichever program is current.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

namespace eng {

ShaderProgram::ShaderProgram(const GlApi& gl, const std::string& name, const char* vertexSource,
                             const char* fragmentSource, const std::vector<std::string>& attributes,
                             const std::string& defines)
    : gl_(gl), name_(name)
{
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, defines);
    // The fragment shader is tried only if the vertex shader compiled, so error_ keeps the first
    // failure.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, defines) : 0;
    if (!vs || !fs) {
        if (vs) gl_.DeleteShader(vs);
        return;
    }
    GLuint p = gl_.CreateProgram();
    gl_.AttachShader(p, vs);
    gl_.AttachShader(p, fs);
    // Locations take effect at link time, so they must be bound before LinkProgram.
    for (size_t i = 0; i < attributes.size(); ++i) gl_.BindAttribLocation(p, GLuint(i), attributes[i].c_str());
    gl_.LinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    GLint linked = 0;
    gl_.GetProgramiv(p, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[2048] = {};
        gl_.GetProgramInfoLog(p, sizeof log, nullptr, log);
        error_ = name_ + ": link failed: " + log;
        gl_.DeleteProgram(p);
        return;
    }
    program_ = p;
}

ShaderProgram::~ShaderProgram()
{
    if (program_) gl_.DeleteProgram(program_);
}

GLuint ShaderProgram::compile(GLenum type, const char* source, const std::string& defines)
{
    GLuint s = gl_.CreateShader(type);
    // The defines come before the source so that its conditionals see them. The null length array
    // below means all three strings are null-terminated.
    const char* parts[3] = {gl_.shaderHeader(), defines.c_str(), source};
    gl_.ShaderSource(s, 3, parts, nullptr);
    gl_.CompileShader(s);
    GLint compiled = 0;
    gl_.GetShaderiv(s, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[2048] = {};
        gl_.GetShaderInfoLog(s, sizeof log, nullptr, log);
        error_ = name_ + (type == GL_VERTEX_SHADER ? ": vertex shader: " : ": fragment shader: ") + log;
        gl_.DeleteShader(s);
        return 0;
    }
    return s;
}

void ShaderProgram::use() const { gl_.UseProgram(program_); }

GLint ShaderProgram::location(const char* name) const
{
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    // A missing name gives -1, which is cached too; GL silently ignores writes to location -1.
    GLint loc = program_ ? gl_.GetUniformLocation(program_, name) : -1;
    locations_.emplace(name, loc);
    return loc;
}

void ShaderProgram::set(const char* name, int v) const { gl_.Uniform1i(location(name), v); }
void ShaderProgram::set(const char* name, float v) const { gl_.Uniform1f(location(name), v); }
void ShaderProgram::set(const char* name, const Vec2& v) const { gl_.Uniform2f(location(name), v.x, v.y); }
void ShaderProgram::set(const char* name, const Vec3& v) const { gl_.Uniform3f(location(name), v.x, v.y, v.z); }
void ShaderProgram::set(const char* name, const Vec4& v) const { gl_.Uniform4f(location(name), v.x, v.y, v.z, v.w); }
void ShaderProgram::set(const char* name, const Mat4& m) const
{
    // GL_FALSE means no transpose: glm already stores matrices by column, as GL expects.
    gl_.UniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::setArray(const char* name, const Vec4* v, int count) const
{
    // count is in vectors, not floats, and v must hold that many.
    gl_.Uniform4fv(location(name), count, glm::value_ptr(v[0]));
}

} // namespace eng

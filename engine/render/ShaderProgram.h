#pragma once
// A linked vertex + fragment program with its uniform locations cached by name.
#include "engine/math/MathTypes.h"
#include "engine/render/GlApi.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

class ShaderProgram {
public:
    // Attribute names bound to locations 0, 1, 2, ... in order. Defines are
    // lines such as "#define LIGHTS 4\n" put before both sources.
    ShaderProgram(const GlApi& gl, const std::string& name, const char* vertexSource, const char* fragmentSource,
                  const std::vector<std::string>& attributes, const std::string& defines = "");
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool ok() const { return program_ != 0; }
    const std::string& error() const { return error_; }
    void use() const;

    GLint location(const char* name) const;
    void set(const char* name, int v) const;
    void set(const char* name, float v) const;
    void set(const char* name, const Vec2& v) const;
    void set(const char* name, const Vec3& v) const;
    void set(const char* name, const Vec4& v) const;
    void set(const char* name, const Mat4& m) const;
    void setArray(const char* name, const Vec4* v, int count) const;

private:
    GLuint compile(GLenum type, const char* source, const std::string& defines);

    const GlApi& gl_;
    std::string name_;
    GLuint program_ = 0;
    std::string error_;
    mutable std::map<std::string, GLint, std::less<>> locations_;
};

} // namespace eng

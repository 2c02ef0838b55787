#pragma once
// Writes reflected fields as JSON, in the form JsonReader reads back: used by
// `tessmoor validate --dump` and by round-trip tests. References are written
// as absolute paths of their objects in the scene ("/Root/Child"), or null.
#include "engine/core/Reflector.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace eng {

class Component;

class JsonWriter : public Reflector {
public:
    nlohmann::json write(Component& component);
    nlohmann::json write(const std::function<void(Reflector&)>& reflect);

    void visit(const char* name, bool& v) override;
    void visit(const char* name, int& v) override;
    void visit(const char* name, float& v) override;
    void visit(const char* name, double& v) override;
    void visit(const char* name, std::string& v) override;
    void visit(const char* name, Vec2& v) override;
    void visit(const char* name, Vec3& v) override;
    void visit(const char* name, Vec4& v) override;
    void visit(const char* name, Quat& v) override;
    void visit(const char* name, LayerMask& v) override;
    void visit(const char* name, AssetPath& v) override;
    void visit(const char* name, RefBase& v) override;
    void visitEnum(const char* name, int& v, const char* const* names, int count) override;
    void beginRecord(const char* name) override;
    void endRecord() override;
    void visitArray(const char* name, ArrayAccess& a) override;

private:
    // Where the next value goes: a member of the object on top, or the top
    // slot itself while an array element is written.
    struct Frame {
        nlohmann::json* node;
        bool element;
    };
    nlohmann::json& slot(const char* name);
    void put(const char* name, nlohmann::json value) { slot(name) = std::move(value); }

    std::vector<Frame> frames_;
};

} // namespace eng

#pragma once
// Authored fields are declared once per component type by visiting them:
//
//   void reflect(eng::Reflector& r) override {
//       Base::reflect(r);
//       r.field("hitPoints", hitPoints);
//       r.field("targets", targets);      // std::vector of anything visitable
//   }
//
// The same declaration loads content, writes it back, validates it, clones
// components for Instantiate and remaps references inside a clone.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class Reflector;

// Bit set of physics layers.
struct LayerMask {
    uint32_t bits = 0;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    bool operator==(const LayerMask&) const = default;
};

// A path to an asset under content/ (a clip, material, texture, sprite, mesh).
// The service that owns the asset type resolves it.
struct AssetPath {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetPath&) const = default;
};

// The range an authored number must lie in, for numbers that size an allocation or a loop (a
// pool's count, a particle budget): content outside it is refused with the range, so one number
// cannot take all memory.
template <class T> struct FieldRange {
    T min;
    T max;
};

// Array access without knowing the element type.
class ArrayAccess {
public:
    virtual ~ArrayAccess() = default;
    virtual size_t size() const = 0;
    virtual void resize(size_t n) = 0;
    virtual void visitElement(size_t i, Reflector& r) = 0;
};

class Reflector {
public:
    virtual ~Reflector() = default;

    // Leaf fields.
    virtual void visit(const char* name, bool& v) = 0;
    virtual void visit(const char* name, int& v) = 0;
    virtual void visit(const char* name, float& v) = 0;
    virtual void visit(const char* name, double& v) = 0;
    virtual void visit(const char* name, std::string& v) = 0;
    virtual void visit(const char* name, Vec2& v) = 0;
    virtual void visit(const char* name, Vec3& v) = 0;
    virtual void visit(const char* name, Vec4& v) = 0;   // also colours
    virtual void visit(const char* name, Quat& v) = 0;
    virtual void visit(const char* name, LayerMask& v) = 0;
    virtual void visit(const char* name, AssetPath& v) = 0;
    virtual void visit(const char* name, RefBase& v) = 0;
    // Enumerations: stored as their names in content.
    virtual void visitEnum(const char* name, int& v, const char* const* names, int count) = 0;
    // Numbers with a range; visitors that do not check ranges see plain numbers.
    virtual void visitInRange(const char* name, int& v, int min, int max) { visit(name, v); }
    virtual void visitInRange(const char* name, float& v, float min, float max) { visit(name, v); }
    // Nested records and arrays.
    virtual void beginRecord(const char* name) = 0;
    virtual void endRecord() = 0;
    virtual void visitArray(const char* name, ArrayAccess& a) = 0;

    // Typed front door.
    template <class T> void field(const char* name, T& v)
    {
        if constexpr (std::is_enum_v<T>) {
            static_assert(sizeof(T) <= sizeof(int));
            int i = static_cast<int>(v);
            visitEnum(name, i, enumNames(v), enumCount(v));
            v = static_cast<T>(i);
        } else if constexpr (std::is_base_of_v<RefBase, T>) {
            v.bindOps(&RefOpsFor<typename T::Target>::ops);
            visit(name, static_cast<RefBase&>(v));
        } else if constexpr (isLeaf<T>()) {
            visit(name, v);
        } else if constexpr (requires(T& t, Reflector& r) { t.reflect(r); }) {
            beginRecord(name);
            v.reflect(*this);
            endRecord();
        } else {
            static_assert(sizeof(T) == 0, "type is not visitable: give it reflect(Reflector&)");
        }
    }
    void field(const char* name, int& v, FieldRange<int> range) { visitInRange(name, v, range.min, range.max); }
    void field(const char* name, float& v, FieldRange<float> range) { visitInRange(name, v, range.min, range.max); }
    template <class T> void field(const char* name, std::vector<T>& v)
    {
        VectorAccess<T> a(v);
        visitArray(name, a);
    }

private:
    template <class T> static constexpr bool isLeaf()
    {
        return std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
               std::is_same_v<T, double> || std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> ||
               std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> || std::is_same_v<T, Quat> ||
               std::is_same_v<T, LayerMask> || std::is_same_v<T, AssetPath>;
    }
    template <class T> class VectorAccess : public ArrayAccess {
    public:
        explicit VectorAccess(std::vector<T>& v) : v_(v) {}
        size_t size() const override { return v_.size(); }
        void resize(size_t n) override { v_.resize(n); }
        void visitElement(size_t i, Reflector& r) override
        {
            if constexpr (std::is_same_v<T, bool>) {
                bool b = v_[i];  // vector<bool> hands out proxies
                r.field("", b);
                v_[i] = b;
            } else {
                r.field("", v_[i]);
            }
        }

    private:
        std::vector<T>& v_;
    };
};

// Enumerations opt in with a names table next to their declaration:
//   enum class FireMode { Semi, Auto };
//   TM_ENUM_NAMES(FireMode, "semi", "auto")
#define TM_ENUM_NAMES(Enum, ...)                                                   \
    inline const char* const* enumNames(Enum)                                      \
    {                                                                              \
        static const char* const names[] = {__VA_ARGS__};                          \
        return names;                                                              \
    }                                                                              \
    inline int enumCount(Enum)                                                     \
    {                                                                              \
        static const char* const names[] = {__VA_ARGS__};                          \
        return static_cast<int>(sizeof(names) / sizeof(names[0]));                 \
    }

} // namespace eng

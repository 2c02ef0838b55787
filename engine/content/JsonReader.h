#pragma once
// Applies JSON field values to anything with reflect(Reflector&): a component's
// "fields" object, or a record of another content file. Unknown fields and
// values of the wrong type are errors with their JSON path; fields the JSON
// does not mention keep their values. References cannot be resolved until
// every object exists, so they are handed back as requests.
#include "engine/content/ContentError.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/Reflector.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Component;

class JsonReader : public Reflector, public MethodBindingObserver {
public:
    // A reference field the JSON sets. fieldPath is the JSON pointer below the
    // fields object ("/targets/2/target"); target is the path text, empty for null.
    struct Reference {
        std::string fieldPath;
        std::string target;
        std::string jsonPath;
    };
    // A method binding the JSON sets, to be checked once references resolve.
    struct Binding {
        std::string fieldPath;
        std::string jsonPath;
    };

    JsonReader(std::string file, ContentErrors& errors);

    // `fields` sits at `jsonPath` in the file; typeName names the record in messages.
    void read(Component& component, const nlohmann::json& fields, const std::string& jsonPath);
    void read(const std::string& typeName, const nlohmann::json& fields, const std::string& jsonPath,
              const std::function<void(Reflector&)>& reflect);

    // What the last read found.
    const std::vector<Reference>& references() const { return references_; }
    const std::vector<Binding>& bindings() const { return bindings_; }
    // Field paths of arrays the JSON replaced: requests recorded for their old
    // elements by an earlier read no longer apply.
    const std::vector<std::string>& replacedArrays() const { return replacedArrays_; }
    bool failed() const { return failures_ > 0; }
    // How many JSON values the last read applied (loads keep a budget).
    size_t valuesRead() const { return values_; }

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
    void visitInRange(const char* name, int& v, int min, int max) override;
    void visitInRange(const char* name, float& v, float min, float max) override;
    void beginRecord(const char* name) override;
    void endRecord() override;
    void visitArray(const char* name, ArrayAccess& a) override;
    void bindingVisited(MethodBinding& binding) override;

private:
    // Paths are only spelled out when needed (an error, a reference): a
    // frame knows its parent and its own name or index.
    struct Frame {
        const nlohmann::json* node;   // null: absent from the JSON, defaults stay
        enum class Join { None, Name, Index };
        int parent;                   // -1 for the fields object
        Join join;                    // None: the parent's place (a record that is an element)
        std::string name;             // for Join::Name, and the record name in messages
        size_t index;                 // for Join::Index
        bool element = false;         // an array element: the node is the value itself
        std::string known;            // field names visited, each ended by '\0'
        size_t found = 0;             // members of the node that were asked for
    };
    struct Slot {
        const nlohmann::json* node = nullptr;
        int frame = -1;
        const char* name = nullptr;   // null: the frame's own value (an array element)
    };
    Slot take(const char* name);
    void push(const Slot& s, const nlohmann::json* node);
    std::string framePath(int frame, bool json) const;
    std::string recordNameOf(int frame) const;
    std::string pathOf(const Slot& s, bool json) const;
    template <class T> void readLeaf(const char* name, T& v);
    template <class T> void readInRange(const char* name, T& v, T min, T max);
    void checkUnknown(int frame);
    void error(const std::string& jsonPath, std::string reason);

    std::string file_;
    ContentErrors& errors_;
    std::string typeName_;
    std::string basePath_;   // of the fields object in the file
    std::vector<Frame> frames_;
    std::vector<Reference> references_;
    std::vector<Binding> bindings_;
    std::vector<std::string> replacedArrays_;
    int failures_ = 0;
    size_t values_ = 0;
};

} // namespace eng

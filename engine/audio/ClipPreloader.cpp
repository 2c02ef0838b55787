/*
 * Fills the clip cache by way of reflection: the components of the scene's objects reflect their
 * fields into a collector, which requests the asset paths that look like clips and ignores the
 * other kinds of field.
 */
#include "engine/audio/ClipPreloader.h"

#include "engine/audio/AudioClipCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <string_view>

namespace eng {

namespace {

// Visits a component's fields and asks the cache for every clip path among them.
class ClipCollector : public Reflector {
public:
    explicit ClipCollector(AudioClipCache& clips) : clips_(clips) {}

    void visit(const char*, AssetPath& v) override
    {
        // The match is case-sensitive, so "hit.wav" is requested and "hit.WAV" is passed over. The
        // result of get() is dropped; the call is made for its effect on the cache.
        const std::string_view p = v.path;
        if (p.ends_with(".ogg") || p.ends_with(".wav")) clips_.get(v);
    }
    void visitArray(const char*, ArrayAccess& a) override
    {
        // Passing the collector itself brings the elements back through these overloads, so paths
        // inside an array are found too.
        for (size_t i = 0; i < a.size(); ++i) a.visitElement(i, *this);
    }
    // A clip path kept in a plain string field is not picked up.
    void visit(const char*, bool&) override {}
    void visit(const char*, int&) override {}
    void visit(const char*, float&) override {}
    void visit(const char*, double&) override {}
    void visit(const char*, std::string&) override {}
    void visit(const char*, Vec2&) override {}
    void visit(const char*, Vec3&) override {}
    void visit(const char*, Vec4&) override {}
    void visit(const char*, Quat&) override {}
    void visit(const char*, LayerMask&) override {}
    void visit(const char*, RefBase&) override {}
    void visitEnum(const char*, int&, const char* const*, int) override {}
    void beginRecord(const char*) override {}
    void endRecord() override {}

private:
    AudioClipCache& clips_;
};

} // namespace

void ClipPreloader::preload(const Scene& scene, AudioClipCache& clips)
{
    ClipCollector collector(clips);
    scene.forEachObject([&](GameObject& o) {
        for (const auto& c : o.components()) c->reflect(collector);
    });
}

} // namespace eng

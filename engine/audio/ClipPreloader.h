#pragma once
// Reads every audio clip a scene's components name, when the scene arrives,
// so no clip file is opened mid-frame the first time something plays it.
// Only the files are read here: Ogg clips still decode as they first play.
namespace eng {

class AudioClipCache;
class Scene;

class ClipPreloader {
public:
    // Inactive objects too: templates and hidden levels play their sounds later.
    static void preload(const Scene& scene, AudioClipCache& clips);
};

} // namespace eng

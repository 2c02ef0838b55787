#pragma once
// Builds the boot scene "Boot": the splash, the script that starts the
// services and loads the menu after 7.5 s, and the persistent music object.
namespace eng {
class Scene;
}

void buildBootScene(eng::Scene& scene);

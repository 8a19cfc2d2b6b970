#pragma once

#include <string>
#include <vector>

namespace ts {

class Scene;

/// The scenes that `scene` may load by its own data: the values of the fields that name a scene, the scenes
/// its component types load by fixed names, and the scenes its buttons pass; each once, sorted. (The main
/// menu's continue loads the scene the store names, which no scene data tells.)
std::vector<std::string> scenes_loaded_by(const Scene& scene);

} // namespace ts

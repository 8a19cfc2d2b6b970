#pragma once

#include <string>
#include <vector>

#include "authoring/content_check.hpp"

// The check of what the data-restored rooms' types hold across the content: the departures each door or
// cutscene stores against the arrivals of the room it loads, Continue's places against the rooms that restore
// themselves, the keys the rooms read against what writes them, the items' slots and keys, the lists that run
// side by side, the stage rows' order and the cutscenes' own steps.

namespace ts {

class Scene;

/// Whether the scene holds a restoration that any scene may hold (RestoreRoom).
bool holds_data_restoration(const Scene& scene);

/// Adds the problems and warnings of the data-restored rooms' types in `scenes` to `report`; `scene_names` is the
/// content's list of scenes.
void check_data_rooms(const std::vector<CheckedScene>& scenes, const std::vector<std::string>& scene_names,
                      ContentReport& report);

} // namespace ts

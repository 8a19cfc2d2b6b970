#pragma once

// What a game component includes: the engine as the game logic sees it.

#include "platform/animator.hpp"
#include "platform/component.hpp"
#include "platform/display.hpp"
#include "platform/engine.hpp"
#include "platform/object.hpp"
#include "platform/ref.hpp"
#include "platform/reflect.hpp"
#include "platform/scene.hpp"
#include "platform/sequence.hpp"
#include "platform/store.hpp"

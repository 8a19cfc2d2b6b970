#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/reflect/reflect.hpp"
#include "engine/run/object.hpp"
#include "engine/run/sequence.hpp"

namespace ts {

class Engine;
class Scene;
struct SequenceRun;

/// A game class attached to one scene object. The engine calls the callbacks a type overrides, only while
/// its object is active in hierarchy.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixed_update() {}
    virtual void late_update() {}
    virtual void trigger_enter(Object& /*other*/) {}
    virtual void trigger_stay(Object& /*other*/) {}
    virtual void trigger_exit(Object& /*other*/) {}
    virtual void collision_enter(Object& /*other*/) {}
    virtual void tapped() {}

    Object& object() const { return *object_; }
    Scene& scene() const { return object_->scene(); }
    Engine& engine() const { return **engine_; }
    const TypeInfo& type() const { return *type_; }
    bool active() const { return active_; }

    /// Starts the sequence registered under `name`: its first step runs inside this call. A component
    /// whose object is inactive starts nothing.
    void start_sequence(std::string_view name);
    /// Starts the sequence whose member function `member` is (`start_sequence(&SendKey::GetTime)`), so that a
    /// misspelt sequence fails to compile.
    template <class X> void start_sequence(Sequence (X::*member)()) { start_run(type_->find_sequence(member)); }
    /// Ends every running instance of `name` on this component; a step that is running ends at its next wait.
    void stop_sequence(std::string_view name);
    template <class X> void stop_sequence(Sequence (X::*member)()) { stop_runs(type_->find_sequence(member)); }
    static Wait wait(double seconds) { return Wait{seconds}; }

    /// The first component of type T in scene order on an object active in hierarchy, or null.
    template <class T> T* find_first() const;

    // Components made while a scene is built lie together in that scene's arena, in scene order; others
    // come from the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

private:
    void start_run(const SequenceInfo* info);
    void stop_runs(const SequenceInfo* info);

    friend class Object;
    friend class Scene;
    friend class Engine;
    friend class Registry;
    Object* object_ = nullptr;
    Engine* const* engine_ = nullptr; // the scene's engine slot, so that engine() need not reach the object
    const TypeInfo* type_ = nullptr;
    // Its running sequences in start order.
    SequenceRun* first_run_ = nullptr;
    SequenceRun* last_run_ = nullptr;
    bool started_ = false;
    // Its object's active-in-hierarchy flag, kept here by the object so that the frame's loops over
    // components need not reach every object.
    bool active_ = false;
    bool awoken_ = false;
    std::uint8_t listed_ = 0; // the scene's run lists it is on (see Scene::patch_runs)
    int order_ = 0;           // position in scene order among all components
};

template <class T> void Registry::add(std::string name)
{
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(alignof(T) <= alignof(std::max_align_t), "components are placed at the usual alignment");
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->cpp_type = &typeid(T);
    std::uint32_t cb = 0;
    using Plain = void (Component::*)();
    using Contact = void (Component::*)(Object&);
    if (!std::is_same_v<decltype(&T::awake), Plain>)
        cb |= CbAwake;
    if (!std::is_same_v<decltype(&T::start), Plain>)
        cb |= CbStart;
    if (!std::is_same_v<decltype(&T::update), Plain>)
        cb |= CbUpdate;
    if (!std::is_same_v<decltype(&T::fixed_update), Plain>)
        cb |= CbFixedUpdate;
    if (!std::is_same_v<decltype(&T::late_update), Plain>)
        cb |= CbLateUpdate;
    if (!std::is_same_v<decltype(&T::trigger_enter), Contact> || !std::is_same_v<decltype(&T::trigger_stay), Contact> ||
        !std::is_same_v<decltype(&T::trigger_exit), Contact>)
        cb |= CbTrigger;
    if (!std::is_same_v<decltype(&T::trigger_stay), Contact>)
        cb |= CbTriggerStay;
    if (!std::is_same_v<decltype(&T::collision_enter), Contact>)
        cb |= CbCollision;
    if (!std::is_same_v<decltype(&T::tapped), Plain>)
        cb |= CbTapped;
    info->callbacks = cb;
    // Qualified, so that the frame's walks call the final overrider directly.
    info->run_update = [](Component& c) { static_cast<T&>(c).T::update(); };
    info->run_late_update = [](Component& c) { static_cast<T&>(c).T::late_update(); };
    info->run_fixed_update = [](Component& c) { static_cast<T&>(c).T::fixed_update(); };
    TypeBuilder<T> builder(*info);
    T::describe(builder);
    types_[std::move(name)] = std::move(info);
}

} // namespace ts

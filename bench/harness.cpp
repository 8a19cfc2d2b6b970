#include "harness.hpp"

#include <cstdio>
#include <random>

namespace ts::bench {

const Registry& registry()
{
    static const Registry r = [] {
        Registry out;
        out.add<UpdateTick>("UpdateTick");
        out.add<LateTick>("LateTick");
        out.add<Patrol>("Patrol");
        out.add<ContactCount>("ContactCount");
        out.add<Looper>("Looper");
        out.add<Props>("Props");
        out.add<ConstTick>("ConstTick");
        out.add<Drift>("Drift");
        out.add<EnterExitCount>("EnterExitCount");
        out.add<Sleeper>("Sleeper");
        out.add<Toggler>("Toggler");
        return out;
    }();
    return r;
}

Collider& add_collider(Object& o, float w, float h, bool trigger)
{
    o.collider = std::make_unique<Collider>();
    o.collider->size = {w, h};
    o.collider->trigger = trigger;
    return *o.collider;
}

Rig::Rig(std::function<std::unique_ptr<Scene>()> make) : source(std::move(make)), engine(source, store, display)
{
    std::string error;
    if (!engine.load_scene_now("Bench", &error))
        std::fprintf(stderr, "bench scene not loaded: %s\n", error.c_str());
}

namespace {

std::string numbered(const char* prefix, int n)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s_%05d", prefix, n);
    return buf;
}

// A walk of `distance` world units over `seconds`, then back: two states that take turns.
std::unique_ptr<Animator> shuttle(float distance, float seconds)
{
    auto a = std::make_unique<Animator>();
    a->states.push_back({"Right", seconds, 1, false, std::nullopt, Vec2{distance, 0}, std::nullopt});
    a->states.push_back({"Left", seconds, 0, false, std::nullopt, Vec2{-distance, 0}, std::nullopt});
    return a;
}

} // namespace

std::unique_ptr<Scene> frame_scene(const FrameSceneShape& shape)
{
    auto scene = std::make_unique<Scene>("Bench");
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> along(0, static_cast<float>(shape.triggers));
    std::uniform_real_distribution<float> up(0, 10);
    // Triggers and bodies are spread evenly through the scene order.
    int trigger_every = shape.triggers > 0 ? shape.objects / shape.triggers : 0;
    int body_every = shape.bodies > 0 ? shape.objects / shape.bodies : 0;
    Object* group = nullptr;
    int bodies = 0;
    for (int i = 0; i < shape.objects; ++i) {
        // Groups of ten: a root and nine children, so world positions go through a parent.
        bool root = i % 10 == 0;
        Object& o = scene->create_object(numbered("obj", i), root ? nullptr : group);
        if (root)
            group = &o;
        o.local_position = root ? Vec3{along(rng), up(rng), 0} : Vec3{0.1f * (i % 10), 0.5f, 0};
        attach<UpdateTick>(o, "UpdateTick");
        attach<LateTick>(o, "LateTick");
        if (trigger_every > 0 && i % trigger_every == 0) {
            add_collider(o, 1, 1, true);
            attach<ContactCount>(o, "ContactCount");
        } else if (body_every > 0 && i % body_every == body_every / 2 + 1 && bodies < shape.bodies) {
            add_collider(o, 0.5f, 1, false);
            o.body = true;
            attach<ContactCount>(o, "ContactCount");
            if (bodies++ % 2 == 0 || !shape.animated_bodies) {
                auto& p = attach<Patrol>(o, "Patrol");
                float x = o.world_position().x;
                p.From = x - 10;
                p.To = x + 10;
                p.Speed = 2 + static_cast<float>(bodies % 5);
            } else {
                o.animator = shuttle(6, 1.5f);
            }
        }
    }
    scene->finish_building();
    return scene;
}

std::unique_ptr<Scene> contact_scene(const ContactSceneShape& shape)
{
    auto scene = std::make_unique<Scene>("Bench");
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> along(0, shape.width);
    std::uniform_real_distribution<float> up(0, shape.height);
    std::uniform_real_distribution<float> speed(1, 4);
    for (int i = 0; i < shape.statics; ++i) {
        Object& o = scene->create_object(numbered("box", i), nullptr);
        o.local_position = {along(rng), up(rng), 0};
        add_collider(o, 1, 1, i % 5 != 0);
    }
    for (int i = 0; i < shape.bodies; ++i) {
        Object& o = scene->create_object(numbered("body", i), nullptr);
        o.local_position = {along(rng), up(rng), 0};
        add_collider(o, 0.5f, 0.5f, false);
        o.body = true;
        attach<ContactCount>(o, "ContactCount");
        if (shape.patrol) {
            auto& p = attach<Patrol>(o, "Patrol");
            p.PerStep = true;
            p.From = o.local_position.x - 5;
            p.To = o.local_position.x + 5;
            p.Speed = i % 2 ? speed(rng) : -speed(rng);
        }
    }
    scene->finish_building();
    return scene;
}

std::unique_ptr<Scene> sequence_scene(int objects, int copies)
{
    auto scene = std::make_unique<Scene>("Bench");
    for (int i = 0; i < objects; ++i) {
        Object& o = scene->create_object(numbered("seq", i), nullptr);
        attach<Looper>(o, "Looper").Copies = copies;
    }
    scene->finish_building();
    return scene;
}

std::unique_ptr<Scene> callback_scene(const CallbackSceneShape& shape)
{
    auto scene = std::make_unique<Scene>("Bench");
    for (int i = 0; i < shape.objects; ++i) {
        Object& o = scene->create_object(numbered("obj", i), nullptr);
        o.local_position = {static_cast<float>(i % 1000), static_cast<float>(i / 1000), 0};
        if (shape.reads_time)
            attach<UpdateTick>(o, "UpdateTick");
        else
            attach<ConstTick>(o, "ConstTick");
        if (shape.late_children) {
            Object& child = scene->create_object(numbered("kid", i), &o);
            child.local_position = {0, 1, 0};
            attach<LateTick>(child, "LateTick");
        }
    }
    if (shape.toggled > 0) {
        std::vector<Object*> targets(scene->objects().begin(), scene->objects().end());
        std::erase_if(targets, [](Object* o) { return o->parent() != nullptr; });
        auto& t = attach<Toggler>(scene->create_object("toggler", nullptr), "Toggler");
        t.Step = shape.toggled;
        // Every tenth root, so that the changes are spread through the scene order.
        for (std::size_t k = 0; k < 10; ++k)
            for (std::size_t i = k; i < targets.size(); i += 10)
                t.Targets.push_back(targets[i]);
    }
    scene->finish_building();
    return scene;
}

std::unique_ptr<Scene> physics_scene()
{
    auto scene = std::make_unique<Scene>("Bench");
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 50; ++col) {
            Object& o = scene->create_object(numbered("trigger", row * 50 + col), nullptr);
            o.local_position = {40.0f * static_cast<float>(col), 40.0f * static_cast<float>(row), 0};
            add_collider(o, 20, 20, true);
            attach<EnterExitCount>(o, "EnterExitCount");
        }
    for (int i = 0; i < 100; ++i) {
        Object& o = scene->create_object(numbered("body", i), nullptr);
        // Five bodies a row, spread along it, so that every row of triggers sees traffic.
        o.local_position = {400.0f * static_cast<float>(i / 20) + 7.0f * static_cast<float>(i % 20),
                            40.0f * static_cast<float>(i % 20), 0};
        add_collider(o, 16, 16, false);
        o.body = true;
        attach<Drift>(o, "Drift");
    }
    scene->finish_building();
    return scene;
}

std::unique_ptr<Scene> sleeper_scene(int objects)
{
    auto scene = std::make_unique<Scene>("Bench");
    for (int i = 0; i < objects; ++i)
        attach<Sleeper>(scene->create_object(numbered("sleeper", i), nullptr), "Sleeper");
    scene->finish_building();
    return scene;
}

std::string scene_file_text(int objects)
{
    std::string out = "{\"name\": \"Bench\", \"objects\": [\n";
    char buf[512];
    for (int i = 0; i < objects; ++i) {
        bool root = i % 10 == 0;
        bool last_child = i % 10 == 9 || i + 1 == objects;
        if (root && i > 0)
            out += ",\n";
        else if (!root && i % 10 != 1)
            out += ",\n  ";
        std::snprintf(buf, sizeof buf, "{\"id\": \"obj_%05d\", \"position\": [%.2f, %.2f]", i, (i % 1000) * 1.5,
                      (i % 7) * 0.75);
        out += buf;
        if (i % 4 == 0) {
            std::snprintf(buf, sizeof buf, ", \"collider\": {\"size\": [1, %.1f], \"trigger\": %s}", 1 + (i % 3) * 0.5,
                          i % 8 == 0 ? "true" : "false");
            out += buf;
        }
        std::snprintf(buf, sizeof buf,
                      ", \"components\": [{\"type\": \"Props\", \"fields\": {\"Number\": %d, \"Weight\": %.3f, "
                      "\"Enabled\": %s, \"Label\": \"item %d\", \"Offset\": [%d, 0.5]}}]",
                      i, i * 0.125, i % 2 ? "true" : "false", i, i % 5);
        out += buf;
        if (root)
            out += last_child ? "}" : ", \"children\": [\n  ";
        else if (last_child)
            out += "}]}";
        else
            out += "}";
    }
    out += "\n]}\n";
    return out;
}

} // namespace ts::bench

#include "core/check_values.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/component.hpp"
#include "platform/names.hpp"
#include "platform/object.hpp"
#include "platform/scene.hpp"
#include "platform/text.hpp"

namespace ts::check {

std::string quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string bool_text(bool b) { return b ? "true" : "false"; }

std::string number_text(double v)
{
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string float_text(float v)
{
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

float to_float(double v)
{
    constexpr double max = std::numeric_limits<float>::max();
    return static_cast<float>(v > max ? max : v < -max ? -max : v);
}

std::optional<double> parse_number(std::string_view s)
{
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<std::int32_t> parse_int32(std::string_view s)
{
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::string render(const Json& j)
{
    if (j.is_number_float()) {
        double d = j.get<double>();
        float f = to_float(d);
        return static_cast<double>(f) == d ? float_text(f) : number_text(d);
    }
    if (j.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (i)
                out += ", ";
            out += render(j[i]);
        }
        return out + "]";
    }
    return j.dump();
}

bool same_json(const Json& a, const Json& b, double tolerance)
{
    if (a.is_number() && b.is_number())
        return std::fabs(a.get<double>() - b.get<double>()) <= tolerance;
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!same_json(a[i], b[i], tolerance))
                return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size())
            return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !same_json(it.value(), *other, tolerance))
                return false;
        }
        return true;
    }
    return a == b;
}

namespace {

Json id_or_null(const Object* o) { return o ? Json(o->id()) : Json(nullptr); }

const Object* owner_of_animator(const Scene& s, const Animator* a)
{
    if (!a)
        return nullptr;
    if (a->owner)
        return a->owner;
    for (const Object* o : s.objects())
        if (o->animator.get() == a)
            return o;
    return nullptr;
}

const Object* owner_of_text(const Scene& s, const TextElement* t)
{
    if (!t)
        return nullptr;
    for (const Object* o : s.objects())
        if (o->text.get() == t)
            return o;
    return nullptr;
}

template <class T, class F> Json list_json(const List<T>& list, F&& element)
{
    Json out = Json::array();
    for (const auto& item : list)
        out.push_back(element(item));
    return out;
}

} // namespace

Json field_json(const FieldInfo& f, Component& c, const Scene& s)
{
    switch (f.kind) {
    case FieldKind::Bool:
        return f.as<FieldKind::Bool>(c);
    case FieldKind::Int:
        return f.as<FieldKind::Int>(c);
    case FieldKind::Float:
        return static_cast<double>(f.as<FieldKind::Float>(c));
    case FieldKind::Text:
        return f.as<FieldKind::Text>(c);
    case FieldKind::Enum: {
        int v = f.get_enum(c);
        std::string_view name = f.enum_info ? f.enum_info->name_of(v) : std::string_view{};
        return name.empty() ? Json(v) : Json(std::string(name));
    }
    case FieldKind::Vec2: {
        Vec2 v = f.as<FieldKind::Vec2>(c);
        return Json::array({static_cast<double>(v.x), static_cast<double>(v.y)});
    }
    case FieldKind::ObjectRef:
        return id_or_null(f.as<FieldKind::ObjectRef>(c).get());
    case FieldKind::AnimatorRef:
        return id_or_null(owner_of_animator(s, f.as<FieldKind::AnimatorRef>(c).get()));
    case FieldKind::TextRef:
        return id_or_null(owner_of_text(s, f.as<FieldKind::TextRef>(c).get()));
    case FieldKind::ComponentRef: {
        const Component* target = f.get_component ? f.get_component(c) : nullptr;
        return id_or_null(target ? &target->object() : nullptr);
    }
    case FieldKind::BoolList:
        return list_json(f.as<FieldKind::BoolList>(c), [](bool b) { return Json(b); });
    case FieldKind::IntList:
        return list_json(f.as<FieldKind::IntList>(c), [](int i) { return Json(i); });
    case FieldKind::FloatList:
        return list_json(f.as<FieldKind::FloatList>(c), [](float x) { return Json(static_cast<double>(x)); });
    case FieldKind::TextList:
        return list_json(f.as<FieldKind::TextList>(c), [](const std::string& t) { return Json(t); });
    case FieldKind::ObjectList:
        return list_json(f.as<FieldKind::ObjectList>(c), [](const Ref<Object>& r) { return id_or_null(r.get()); });
    case FieldKind::AnimatorList:
        return list_json(f.as<FieldKind::AnimatorList>(c),
                         [&](const Ref<Animator>& r) { return id_or_null(owner_of_animator(s, r.get())); });
    case FieldKind::TextRefList:
        return list_json(f.as<FieldKind::TextRefList>(c),
                         [&](const Ref<TextElement>& r) { return id_or_null(owner_of_text(s, r.get())); });
    }
    return nullptr;
}

const char* kind_name(FieldKind k) { return field_kind_name(k).data(); }

std::optional<Json> expected_json(const FieldInfo& f, const std::string& value)
{
    switch (f.kind) {
    case FieldKind::Bool:
        if (value == "true" || value == "false")
            return Json(value == "true");
        return std::nullopt;
    case FieldKind::Int:
        if (auto i = parse_int32(value))
            return Json(*i);
        return std::nullopt;
    case FieldKind::Float:
        if (auto d = parse_number(value))
            return Json(*d);
        return std::nullopt;
    case FieldKind::Text:
        return Json(value);
    case FieldKind::Enum: {
        if (f.enum_info && f.enum_info->parse(value))
            return Json(value);
        if (auto i = parse_int32(value)) {
            std::string_view name = f.enum_info ? f.enum_info->name_of(*i) : std::string_view{};
            return name.empty() ? Json(*i) : Json(std::string(name));
        }
        return std::nullopt;
    }
    case FieldKind::ObjectRef:
    case FieldKind::AnimatorRef:
    case FieldKind::TextRef:
    case FieldKind::ComponentRef:
        return value == "null" ? Json(nullptr) : Json(value);
    case FieldKind::Vec2:
    case FieldKind::BoolList:
    case FieldKind::IntList:
    case FieldKind::FloatList:
    case FieldKind::TextList:
    case FieldKind::ObjectList:
    case FieldKind::AnimatorList:
    case FieldKind::TextRefList: {
        Json j = Json::parse(value, nullptr, false);
        if (j.is_discarded() || !j.is_array())
            return std::nullopt;
        return j;
    }
    }
    return std::nullopt;
}

} // namespace ts::check

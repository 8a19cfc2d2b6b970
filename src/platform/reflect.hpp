#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/math.hpp"
#include "platform/parts.hpp"
#include "platform/ref.hpp"
#include "platform/sequence.hpp"

// Reflection: each component type describes its fields, sequences and bound operations once; the loader,
// the runner's `call` and `expect field` and the content checker all read that description.

namespace ts {

class Component;
class Object;
class Animator;

/// Names and values of an enumeration used in fields or operation arguments.
struct EnumInfo {
    std::string_view type_name;
    std::vector<std::pair<std::string_view, int>> values;

    std::optional<int> parse(std::string_view name) const
    {
        for (auto& [n, v] : values)
            if (n == name)
                return v;
        return std::nullopt;
    }
    std::string_view name_of(int value) const
    {
        for (auto& [n, v] : values)
            if (v == value)
                return n;
        return {};
    }
};

enum class FieldKind : std::uint8_t {
    Bool,
    Int,
    Float,
    Text,
    Enum,
    Vec2,
    ObjectRef,
    AnimatorRef,
    TextRef,
    ComponentRef, // found at start, never set by the scene data
    BoolList,
    IntList,
    FloatList,
    TextList,
    ObjectList,
    AnimatorList,
    TextRefList,
};

/// The kind as the reference and the runner's messages name it ("object reference").
constexpr std::string_view field_kind_name(FieldKind k)
{
    switch (k) {
    case FieldKind::Bool:
        return "bool";
    case FieldKind::Int:
        return "int";
    case FieldKind::Float:
        return "float";
    case FieldKind::Text:
        return "text";
    case FieldKind::Enum:
        return "enum";
    case FieldKind::Vec2:
        return "2D vector";
    case FieldKind::ObjectRef:
        return "object reference";
    case FieldKind::AnimatorRef:
        return "animator reference";
    case FieldKind::TextRef:
        return "text reference";
    case FieldKind::ComponentRef:
        return "component reference";
    case FieldKind::BoolList:
        return "bool list";
    case FieldKind::IntList:
        return "int list";
    case FieldKind::FloatList:
        return "float list";
    case FieldKind::TextList:
        return "text list";
    case FieldKind::ObjectList:
        return "object list";
    case FieldKind::AnimatorList:
        return "animator list";
    case FieldKind::TextRefList:
        return "text reference list";
    }
    return "?";
}

/// What the address of a field points at, by kind.
template <FieldKind K> struct FieldStorage;
template <> struct FieldStorage<FieldKind::Bool> {
    using type = bool;
};
template <> struct FieldStorage<FieldKind::Int> {
    using type = int;
};
template <> struct FieldStorage<FieldKind::Float> {
    using type = float;
};
template <> struct FieldStorage<FieldKind::Text> {
    using type = std::string;
};
template <> struct FieldStorage<FieldKind::Vec2> {
    using type = Vec2;
};
template <> struct FieldStorage<FieldKind::ObjectRef> {
    using type = Ref<Object>;
};
template <> struct FieldStorage<FieldKind::AnimatorRef> {
    using type = Ref<Animator>;
};
template <> struct FieldStorage<FieldKind::TextRef> {
    using type = Ref<TextElement>;
};
template <> struct FieldStorage<FieldKind::BoolList> {
    using type = List<bool>;
};
template <> struct FieldStorage<FieldKind::IntList> {
    using type = List<int>;
};
template <> struct FieldStorage<FieldKind::FloatList> {
    using type = List<float>;
};
template <> struct FieldStorage<FieldKind::TextList> {
    using type = List<std::string>;
};
template <> struct FieldStorage<FieldKind::ObjectList> {
    using type = List<Ref<Object>>;
};
template <> struct FieldStorage<FieldKind::AnimatorList> {
    using type = List<Ref<Animator>>;
};
template <> struct FieldStorage<FieldKind::TextRefList> {
    using type = List<Ref<TextElement>>;
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    /// Public fields are configuration from the scene data; the others are found or computed at start
    /// and can only be read.
    bool settable = true;
    const EnumInfo* enum_info = nullptr;
    /// The member itself, of FieldStorage<kind>::type (not used for Enum and ComponentRef).
    std::function<void*(Component&)> address;
    std::function<int(const Component&)> get_enum;
    std::function<void(Component&, int)> set_enum;
    /// For ComponentRef: the referenced component, or null, and the C++ type it is found by.
    std::function<const Component*(const Component&)> get_component;
    const std::type_info* component_type = nullptr;
    /// For references and lists: tells the member its owner and name, so configuration errors name it.
    std::function<void(Component&, const FieldInfo&)> name_member;

    /// What the game says of the field beyond its type (its role for the content checker), one value per
    /// note type; the engine only keeps them.
    std::vector<std::any> notes;

    template <FieldKind K> typename FieldStorage<K>::type& as(Component& c) const
    {
        return *static_cast<typename FieldStorage<K>::type*>(address(c));
    }
    /// The field's note of type N, or null.
    template <class N> const N* note() const
    {
        for (const std::any& n : notes)
            if (const N* v = std::any_cast<N>(&n))
                return v;
        return nullptr;
    }
};

struct OperationInfo {
    std::string name;
    OperationArg::Kind arg = OperationArg::Kind::None;
    const EnumInfo* enum_info = nullptr; // an Int argument given by name
    std::function<void(Component&, const OperationArg&)> invoke;
    /// What the game says of the argument (its role for the content checker).
    std::vector<std::any> notes;

    template <class N> const N* note() const
    {
        for (const std::any& n : notes)
            if (const N* v = std::any_cast<N>(&n))
                return v;
        return nullptr;
    }
};

struct SequenceInfo {
    std::string name;
    std::function<Sequence(Component&)> create;
    /// Whether `member` points at a `Sequence (X::*)()` that is this sequence's member function.
    std::function<bool(const std::type_info& member_type, const void* member)> is_member;
};

/// Which callbacks a type overrides, so that the frame only visits components that do work.
enum Callback : std::uint32_t {
    CbAwake = 1 << 0,
    CbStart = 1 << 1,
    CbUpdate = 1 << 2,
    CbFixedUpdate = 1 << 3,
    CbLateUpdate = 1 << 4,
    CbTrigger = 1 << 5, // any of trigger enter, stay and exit
    CbCollision = 1 << 6,
    CbTapped = 1 << 7,
    CbTriggerStay = 1 << 8, // trigger stay in particular, which comes every step of a contact
};

/// Animator states a component plays on the animator of one of its fields ("" for its own object's).
struct PlayedStates {
    std::string field;
    std::vector<std::string> states;
};

struct TypeInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<SequenceInfo> sequences;
    std::vector<PlayedStates> plays;
    /// What the game declares of the type as a whole (what it loads, finds, answers), in the order declared.
    std::vector<std::any> notes;
    std::function<std::unique_ptr<Component>()> create;
    /// The C++ class, so that a component reference's type can be told by its registered name.
    const std::type_info* cpp_type = nullptr;
    std::uint32_t callbacks = 0;

    const FieldInfo* find_field(std::string_view n) const;
    /// The type-wide note of type N, or null.
    template <class N> const N* note() const
    {
        for (const std::any& n : notes)
            if (const N* v = std::any_cast<N>(&n))
                return v;
        return nullptr;
    }
    /// Every type-wide note of type N, in the order declared.
    template <class N> std::vector<const N*> notes_of() const
    {
        std::vector<const N*> out;
        for (const std::any& n : notes)
            if (const N* v = std::any_cast<N>(&n))
                out.push_back(v);
        return out;
    }
    /// The sequence whose member function `member` is (of the type or one of its bases), or null.
    template <class X> const SequenceInfo* find_sequence(Sequence (X::*member)()) const
    {
        for (auto& s : sequences)
            if (s.is_member && s.is_member(typeid(member), &member))
                return &s;
        return nullptr;
    }
    const OperationInfo* find_operation(std::string_view n) const;
    const SequenceInfo* find_sequence(std::string_view n) const;
};

namespace detail {
template <class T> struct RefTarget;
template <class T> struct RefTarget<Ref<T>> {
    using type = T;
};
template <class T> inline constexpr bool is_ref = false;
template <class T> inline constexpr bool is_ref<Ref<T>> = true;

template <class M> constexpr FieldKind kind_of()
{
    if constexpr (std::is_same_v<M, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<M, int>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<M, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<M, std::string>)
        return FieldKind::Text;
    else if constexpr (std::is_same_v<M, Vec2>)
        return FieldKind::Vec2;
    else if constexpr (std::is_same_v<M, Ref<Object>>)
        return FieldKind::ObjectRef;
    else if constexpr (std::is_same_v<M, Ref<Animator>>)
        return FieldKind::AnimatorRef;
    else if constexpr (std::is_same_v<M, Ref<TextElement>>)
        return FieldKind::TextRef;
    else if constexpr (std::is_same_v<M, List<bool>>)
        return FieldKind::BoolList;
    else if constexpr (std::is_same_v<M, List<int>>)
        return FieldKind::IntList;
    else if constexpr (std::is_same_v<M, List<float>>)
        return FieldKind::FloatList;
    else if constexpr (std::is_same_v<M, List<std::string>>)
        return FieldKind::TextList;
    else if constexpr (std::is_same_v<M, List<Ref<Object>>>)
        return FieldKind::ObjectList;
    else if constexpr (std::is_same_v<M, List<Ref<Animator>>>)
        return FieldKind::AnimatorList;
    else if constexpr (std::is_same_v<M, List<Ref<TextElement>>>)
        return FieldKind::TextRefList;
    else
        static_assert(sizeof(M) == 0, "field type the reflection does not know");
}

template <class A> constexpr OperationArg::Kind arg_kind()
{
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int> || std::is_enum_v<D>)
        return OperationArg::Kind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return OperationArg::Kind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return OperationArg::Kind::Text;
    else
        static_assert(sizeof(D) == 0, "operation argument type the reflection does not know");
}

template <class A> decltype(auto) arg_value(const OperationArg& a)
{
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return a.int_value;
    else if constexpr (std::is_enum_v<D>)
        return static_cast<D>(a.int_value);
    else if constexpr (std::is_same_v<D, float>)
        return a.float_value;
    else
        return (a.text);
}
} // namespace detail

/// Collects the description of component type T; used in T's `describe` function.
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A public field, set by the scene data. The member may be one of a base class that T shares with the
    /// other members of its family.
    template <class M, class B> TypeBuilder& field(std::string name, M B::*member) requires std::is_base_of_v<B, T>
    {
        return add_field(std::move(name), member, true);
    }
    /// A private field: found or computed at start, read-only to the data and the runner.
    template <class M, class B>
    TypeBuilder& private_field(std::string name, M B::*member) requires std::is_base_of_v<B, T>
    {
        return add_field(std::move(name), member, false);
    }
    template <class E, class B>
    TypeBuilder& field(std::string name, E B::*member, const EnumInfo& e) requires std::is_base_of_v<B, T>
    {
        return add_enum(std::move(name), member, e, true);
    }
    template <class E, class B>
    TypeBuilder& private_field(std::string name, E B::*member, const EnumInfo& e) requires std::is_base_of_v<B, T>
    {
        return add_enum(std::move(name), member, e, false);
    }
    /// A reference to another component, found at start.
    template <class C, class B>
    TypeBuilder& private_field(std::string name,
                               Ref<C> B::*member) requires std::is_base_of_v<Component, C> && std::is_base_of_v<B, T>
    {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldKind::ComponentRef;
        f.component_type = &typeid(C);
        f.settable = false;
        f.get_component = [member](const Component& c) -> const Component* {
            return (static_cast<const T&>(c).*member).get();
        };
        f.name_member = [member](Component& c, const FieldInfo& self) {
            (static_cast<T&>(c).*member).describe(&c, self.name.c_str());
        };
        info_.fields.push_back(std::move(f));
        last_notes_ = &info_.fields.back().notes;
        return *this;
    }

    /// A bound operation with no argument or one int, float, text or enum argument.
    TypeBuilder& op(std::string name, void (T::*fn)())
    {
        OperationInfo o;
        o.name = std::move(name);
        o.invoke = [fn](Component& c, const OperationArg&) { (static_cast<T&>(c).*fn)(); };
        info_.operations.push_back(std::move(o));
        last_notes_ = &info_.operations.back().notes;
        return *this;
    }
    template <class A> TypeBuilder& op(std::string name, void (T::*fn)(A), const EnumInfo* e = nullptr)
    {
        OperationInfo o;
        o.name = std::move(name);
        o.arg = detail::arg_kind<A>();
        o.enum_info = e;
        o.invoke = [fn](Component& c, const OperationArg& a) { (static_cast<T&>(c).*fn)(detail::arg_value<A>(a)); };
        info_.operations.push_back(std::move(o));
        last_notes_ = &info_.operations.back().notes;
        return *this;
    }

    /// Gives the last field or operation listed a note of the game's (its role for the content checker).
    template <class N> TypeBuilder& as(N note)
    {
        last_notes_->emplace_back(std::move(note));
        return *this;
    }
    /// A note of the game's on the type as a whole.
    template <class N> TypeBuilder& declare(N note)
    {
        info_.notes.emplace_back(std::move(note));
        return *this;
    }
    /// Declares the states the component plays on the animator of `field` ("" for its own object's), so the
    /// content checker can find states the data does not define.
    /// The states may be literals or a component's own state-name constants.
    TypeBuilder& plays(std::string field, std::initializer_list<std::string_view> states)
    {
        PlayedStates p{std::move(field), {}};
        for (std::string_view s : states)
            p.states.emplace_back(s);
        info_.plays.push_back(std::move(p));
        return *this;
    }

    /// A timed sequence, started by this name or through its member (`start(&T::GetTime)`).
    template <class B> TypeBuilder& sequence(std::string name, Sequence (B::*fn)()) requires std::is_base_of_v<B, T>
    {
        SequenceInfo s;
        s.name = std::move(name);
        s.create = [fn](Component& c) { return (static_cast<T&>(c).*fn)(); };
        s.is_member = [fn](const std::type_info& type, const void* member) {
            return type == typeid(fn) && *static_cast<Sequence (B::*const*)()>(member) == fn;
        };
        info_.sequences.push_back(std::move(s));
        return *this;
    }

private:
    template <class M, class B> TypeBuilder& add_field(std::string name, M B::*member, bool settable)
    {
        static_assert(!std::is_enum_v<M>, "enum fields need their EnumInfo");
        FieldInfo f;
        f.name = std::move(name);
        f.kind = detail::kind_of<M>();
        f.settable = settable;
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        if constexpr (requires(M m) { m.describe(nullptr, ""); })
            f.name_member = [member](Component& c, const FieldInfo& self) {
                (static_cast<T&>(c).*member).describe(&c, self.name.c_str());
            };
        info_.fields.push_back(std::move(f));
        last_notes_ = &info_.fields.back().notes;
        return *this;
    }
    template <class E, class B> TypeBuilder& add_enum(std::string name, E B::*member, const EnumInfo& e, bool settable)
    {
        static_assert(std::is_enum_v<E>);
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldKind::Enum;
        f.settable = settable;
        f.enum_info = &e;
        f.get_enum = [member](const Component& c) { return static_cast<int>(static_cast<const T&>(c).*member); };
        f.set_enum = [member](Component& c, int v) { static_cast<T&>(c).*member = static_cast<E>(v); };
        info_.fields.push_back(std::move(f));
        last_notes_ = &info_.fields.back().notes;
        return *this;
    }

    TypeInfo& info_;
    std::vector<std::any>* last_notes_ = nullptr;
};

/// Every component type the content may name, with its description.
class Registry {
public:
    template <class T> void add(std::string name);
    const TypeInfo* find(std::string_view name) const;
    /// The type registered for the C++ class `type`, or null.
    const TypeInfo* find(const std::type_info& type) const;
    std::vector<const TypeInfo*> types() const;
    /// A new component of the type, with its fields at the class defaults.
    static std::unique_ptr<Component> instantiate(const TypeInfo& type);

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

} // namespace ts

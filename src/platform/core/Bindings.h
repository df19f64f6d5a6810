#pragma once
// A component class's binding table: the operations scene data calls by name
// (buttons, animation events, delayed calls, the Android side) and the members
// that refer to other scene objects, which a copy points into its own copied
// subtree. Each class declares it once, public, after the members it names:
//
//   class GamePanel : public platform::Behaviour<GamePanel, BasePanel> {
//     public:
//       platform::Ref<platform::Text> score;
//       void OnPauseClick();
//       static constexpr auto kBindings = platform::BindingTable<GamePanel>({
//           platform::Op<&GamePanel::OnPauseClick>("OnPauseClick"),
//           platform::Field<&GamePanel::score>("score"),
//       });
//   };
//
// Component::Call, CallWithText and Remap read the tables of the class and of
// its base classes, the most derived first. A field is a Ref, a plain struct
// that lists its references (kRefs), anything with Remap(const CloneMap&) (a
// widget's event, whose scene bindings it also lists), or a container or map
// of those. An operation is a member function with no
// argument (or one text, for TextOp), or a static function of the class.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

class CloneMap;
class Component;
class GameObject;

// The scene bindings of a component's event fields, for checks over a whole scene.
class BindingVisitor {
  public:
    virtual ~BindingVisitor() = default;
    // Raising the event sends op to target (nullptr once that object is gone).
    virtual void Sends(const GameObject* target, std::string_view op) = 0;
};

struct Binding {
    enum class Kind : unsigned char { Op, TextOp, Field };
    std::string_view name;
    Kind kind = Kind::Op;
    // Which member the entry binds, comparable at compile time (function
    // addresses are not: the optimiser may fold identical functions into one).
    uint64_t member = 0;
    void (*run)(Component&, std::string_view text) = nullptr;    // Op, TextOp
    void (*remap)(Component&, const CloneMap&) = nullptr;        // Field
    void (*visit)(const Component&, BindingVisitor&) = nullptr;  // Field
};

// One class's own entries, linked to the nearest base class's table.
struct BindingChain {
    std::span<const Binding> own;
    const BindingChain* base = nullptr;
};

template <class C, size_t N>
struct BindingList {
    using Owner = C;
    std::array<Binding, N> entries;
};

namespace bindings_detail {

template <class M>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};
template <class C, class T>
struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
concept Remappable = requires(T& t, const CloneMap& map) {
    t.Remap(map);
};

template <class T>
concept ListsSends = requires(const T& t, BindingVisitor& v) {
    t.VisitBindings(v);
};

// A plain struct of references lists its members: static constexpr auto
// kRefs = std::tuple{&Row::root, &Row::score};
template <class T>
concept ListsRefs = requires {
    std::tuple_size<std::remove_cv_t<decltype(T::kRefs)>>::value;
};

template <class T>
concept Map = requires(T& t) {
    std::begin(t)->second;
};
template <class T>
concept Range = requires(T& t) {
    *std::begin(t);
};

template <class T>
using MappedOf = std::remove_cvref_t<decltype(std::begin(std::declval<T&>())->second)>;
template <class T>
using ElementOf = std::remove_cvref_t<decltype(*std::begin(std::declval<T&>()))>;

// Whether a field of type T can refer to scene objects: a Ref, a struct that
// lists its references, something with Remap, or a container or map of those.
template <class T>
consteval bool Refers() {
    if constexpr (IsRef<T>::value || ListsRefs<T> || Remappable<T>)
        return true;
    else if constexpr (Map<T>)
        return Refers<MappedOf<T>>();
    else if constexpr (Range<T>)
        return Refers<ElementOf<T>>();
    else
        return false;
}

// Defined with CloneMap, which it needs whole.
template <class T>
void RemapValue(T& value, const CloneMap& map);

template <class T>
void VisitValue(const T& value, BindingVisitor& v) {
    if constexpr (ListsSends<T>) {
        value.VisitBindings(v);
    } else if constexpr (IsRef<T>::value) {
    } else if constexpr (ListsRefs<T>) {
        std::apply([&](auto... m) { (VisitValue(value.*m, v), ...); }, T::kRefs);
    } else if constexpr (Map<T>) {
        for (const auto& [key, x] : value) VisitValue(x, v);
    } else if constexpr (Range<T>) {
        for (const auto& x : value) VisitValue(x, v);
    }
}

template <auto M>
using ClassOf = typename MemberOf<decltype(M)>::Class;

// An operation may be a static function of the class (it then ignores the component).
template <auto M>
void RunOp(Component& c, std::string_view) {
    if constexpr (std::is_pointer_v<decltype(M)>)
        M();
    else
        (static_cast<ClassOf<M>&>(c).*M)();
}
template <auto M>
void RunTextOp(Component& c, std::string_view text) {
    (static_cast<ClassOf<M>&>(c).*M)(text);
}

template <auto M>
void RemapField(Component& c, const CloneMap& map) {
    RemapValue(static_cast<ClassOf<M>&>(c).*M, map);
}
template <auto M>
void VisitField(const Component& c, BindingVisitor& v) {
    VisitValue(static_cast<const ClassOf<M>&>(c).*M, v);
}

// A number for the member M: a hash of this function's signature, which names M.
template <auto M>
consteval uint64_t MemberId() {
    uint64_t h = 14695981039346656037ull;
    for (char ch : std::string_view(__PRETTY_FUNCTION__)) {
        h ^= static_cast<unsigned char>(ch);
        h *= 1099511628211ull;
    }
    return h;
}

// Stops the build: two entries of one kind share a name.
inline void DuplicateNameInBindingTable() {}

}  // namespace bindings_detail

// An operation called by name. For an overloaded member, name the class too:
// Op<GameUIPanel, &GameUIPanel::Show>("Show").
template <auto M>
constexpr Binding Op(std::string_view name) {
    return {name, Binding::Kind::Op, bindings_detail::MemberId<M>(), &bindings_detail::RunOp<M>};
}
template <class C, void (C::*M)()>
constexpr Binding Op(std::string_view name) {
    return {name, Binding::Kind::Op, bindings_detail::MemberId<M>(), &bindings_detail::RunOp<M>};
}

// An operation called by name with one text (the Android side's answers).
template <auto M>
constexpr Binding TextOp(std::string_view name) {
    return {name, Binding::Kind::TextOp, bindings_detail::MemberId<M>(),
            &bindings_detail::RunTextOp<M>};
}

// A member referring to scene objects.
template <auto M>
constexpr Binding Field(std::string_view name) {
    using F = typename bindings_detail::MemberOf<decltype(M)>::Type;
    static_assert(bindings_detail::Refers<F>(),
                  "a field is a Ref, a struct with kRefs, something with Remap(const CloneMap&), "
                  "or a container or map of those");
    return {name,
            Binding::Kind::Field,
            bindings_detail::MemberId<M>(),
            nullptr,
            &bindings_detail::RemapField<M>,
            &bindings_detail::VisitField<M>};
}

// The table of class C. Names are unique within each kind.
template <class C, size_t N>
consteval BindingList<C, N> BindingTable(const Binding (&entries)[N]) {
    BindingList<C, N> list;
    for (size_t i = 0; i < N; ++i) list.entries[i] = entries[i];
    for (size_t i = 0; i < list.entries.size(); ++i)
        for (size_t j = i + 1; j < list.entries.size(); ++j)
            if (list.entries[i].kind == list.entries[j].kind &&
                list.entries[i].name == list.entries[j].name)
                bindings_detail::DuplicateNameInBindingTable();
    return list;
}

// The entry of an operation, or nullptr: looks through the base classes' tables too.
inline const Binding* FindBinding(const BindingChain* chain, std::string_view name,
                                  Binding::Kind kind) {
    for (; chain; chain = chain->base)
        for (const Binding& b : chain->own)
            if (b.kind == kind && b.name == name) return &b;
    return nullptr;
}

// The name under which a class's table binds the operation M; empty when none does.
template <class C, auto M>
consteval std::string_view BoundName() {
    for (const Binding& b : C::kBindings.entries)
        if (b.kind == Binding::Kind::Op && b.member == bindings_detail::MemberId<M>())
            return b.name;
    return {};
}

}  // namespace platform

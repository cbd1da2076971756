#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/data/TypeInfo.h"

// How a type describes itself to the registry: its fields, properties, methods and base, written once
// in the type's own file (TypeRegistry.h has the whole how-to).
//
//     void Image::Describe(TypeBuilder<Image>& type) {
//         type.Base<Graphic>().PACTUM_FIELD(_sprite).PACTUM_FIELD(_fillAmount).PACTUM_METHOD(SetFillAmount);
//     }
//
// Member pointers are template arguments, so each field and method gets its own small accessor and
// nothing is stored but function pointers. The builder's parameter is always named `type`: the
// macros read the described class from it.
template <class C>
class TypeBuilder {
public:
    using Self = C;

    TypeBuilder(TypeInfo& info, TypeRegistry& registry) : _info(info), _registry(registry) {}

    // A serialized field named `name`: a member of C, of one of its bases, or of a plain (non-object)
    // mixin base. PACTUM_FIELD(_x) writes `Field<&C::_x>("_x")`.
    template <auto Member>
    TypeBuilder& Field(std::string name);

    // A serialized value read through functions: `Get` gives the value the content starts from
    // (nullptr: a default value), `Set` receives it once read, even when part of it was refused.
    // Each is a function of the type (`F (*)(const C&)`, `void (*)(C&, F)`) or a member function
    // (`F (C::*)() const`, `void (C::*)(F)`). Only for components and assets. A copy re-points
    // nothing a property holds (only the setter saw it), so handles belong in fields.
    template <auto Get, auto Set>
    TypeBuilder& Property(std::string name);

    // A method scene events may call: `void (C::*)()` or `void (C::*)(A)` with A a bool, int, float
    // or string (by value or const reference), or a function of the type `void (*)(C&)` /
    // `void (*)(C&, A)` where the type's own function does not fit (it returns a value, or has more
    // parameters). PACTUM_METHOD(SetText) writes `Method<&C::SetText>("SetText")`.
    template <auto Function>
    TypeBuilder& Method(std::string name);

    // Adds what base B describes (B::Describe), so a base is described once and every type built on
    // it inherits it. A base may write `template <class Self> static void Describe(TypeBuilder<Self>&)`
    // to describe each type built on it as that type (needed for records' bases, and for class
    // templates whose fields depend on the final type).
    template <class B>
    TypeBuilder& Base();

private:
    MethodInfo& AddMethod(std::string name, ArgKind argument);

    TypeInfo& _info;
    TypeRegistry& _registry;
};

#define PACTUM_FIELD(member) template Field<&std::remove_cvref_t<decltype(type)>::Self::member>(#member)
// A field whose content name differs from the member's (kept for content that predates a rename).
#define PACTUM_FIELD_AS(member, name) template Field<&std::remove_cvref_t<decltype(type)>::Self::member>(name)
#define PACTUM_METHOD(function) \
    template Method<&std::remove_cvref_t<decltype(type)>::Self::function>(#function)

// ---- template definitions ----

namespace describe_detail {

// Reaches a member (of C or a base of C) in an owner passed as FieldInfo passes it.
template <class C, auto Member>
void* FieldAddress(void* owner) {
    if constexpr (std::is_base_of_v<Object, C>) {
        return &(static_cast<C&>(*static_cast<Object*>(owner)).*Member);
    } else {
        return &(static_cast<C*>(owner)->*Member);
    }
}

template <class M>
struct MemberTraits;
template <class Owner, class F>
struct MemberTraits<F Owner::*> {
    using Type = F;
    using Class = Owner;
};

// The shape of a method scene events may call: what it is called on and its argument (or void).
template <class M>
struct MethodTraits {
    static constexpr bool kSupported = false;
};
template <class O>
struct MethodTraits<void (O::*)()> {
    static constexpr bool kSupported = true;
    using Arg = void;
};
template <class O, class A>
struct MethodTraits<void (O::*)(A)> {
    static constexpr bool kSupported = true;
    using Arg = std::decay_t<A>;
};
template <class O>
struct MethodTraits<void (*)(O&)> {
    static constexpr bool kSupported = true;
    using Arg = void;
};
template <class O, class A>
struct MethodTraits<void (*)(O&, A)> {
    static constexpr bool kSupported = true;
    using Arg = std::decay_t<A>;
};

template <class C, auto Function>
void Invoke(Object& target, const void* argument) {
    using Arg = typename MethodTraits<decltype(Function)>::Arg;
    auto& owner = static_cast<C&>(target);
    if constexpr (std::is_void_v<Arg>) {
        (void)argument;
        std::invoke(Function, owner);
    } else {
        std::invoke(Function, owner, *static_cast<const Arg*>(argument));
    }
}

template <auto Set>
struct SetterTraits;
template <class O, class F, void (O::*Set)(F)>
struct SetterTraits<Set> {
    using Type = std::decay_t<F>;
};
template <class O, class F, void (*Set)(O&, F)>
struct SetterTraits<Set> {
    using Type = std::decay_t<F>;
};

template <class C, auto Get, auto Set>
bool ReadProperty(void* owner, const nlohmann::json& value, FieldReader& reader) {
    using F = typename SetterTraits<Set>::Type;
    auto& target = static_cast<C&>(*static_cast<Object*>(owner));
    F read{};
    if constexpr (!std::is_null_pointer_v<decltype(Get)>) {
        read = std::invoke(Get, std::as_const(target));
    }
    const bool ok = CodecOf<F>().read(&read, value, reader);
    std::invoke(Set, target, std::move(read));
    return ok;
}

// Runs the description of C: its own Describe(TypeBuilder<C>&), or the one it inherits from a base B
// (which then describes B's part of a C), or nothing.
template <class B>
void RunInherited(void (*describe)(TypeBuilder<B>&), TypeInfo& info, TypeRegistry& registry) {
    TypeBuilder<B> builder(info, registry);
    describe(builder);
}

template <class C>
void RunDescribe(TypeInfo& info, TypeRegistry& registry) {
    if constexpr (requires(TypeBuilder<C> & builder) { C::Describe(builder); }) {
        TypeBuilder<C> builder(info, registry);
        C::Describe(builder);
    } else if constexpr (requires { &C::Describe; }) {
        RunInherited(&C::Describe, info, registry);
    }
}

}  // namespace describe_detail

template <class C>
template <auto Member>
TypeBuilder<C>& TypeBuilder<C>::Field(std::string name) {
    using Traits = describe_detail::MemberTraits<decltype(Member)>;
    static_assert(std::is_base_of_v<typename Traits::Class, C>,
                  "the field must belong to the type or a base");
    FieldInfo& field = _info.fields.emplace_back();
    field.name = std::move(name);
    field.codec = &CodecOf<typename Traits::Type>();
    field.address = &describe_detail::FieldAddress<C, Member>;
    return *this;
}

template <class C>
template <auto Get, auto Set>
TypeBuilder<C>& TypeBuilder<C>::Property(std::string name) {
    using F = typename describe_detail::SetterTraits<Set>::Type;
    static_assert(std::is_base_of_v<Object, C>, "record values are plain fields");
    FieldInfo& field = _info.fields.emplace_back();
    field.name = std::move(name);
    field.codec = &CodecOf<F>();
    field.readProperty = &describe_detail::ReadProperty<C, Get, Set>;
    return *this;
}

template <class C>
template <auto Function>
TypeBuilder<C>& TypeBuilder<C>::Method(std::string name) {
    using Traits = describe_detail::MethodTraits<decltype(Function)>;
    static_assert(std::is_base_of_v<Object, C>, "records have no methods scene events may call");
    static_assert(Traits::kSupported, "scene events call void methods with no argument or one");
    using Arg = typename Traits::Arg;
    static_assert(std::is_void_v<Arg> || ArgKindOf<Arg>() != ArgKind::Unsupported,
                  "scene events pass a bool, int, float or string");
    AddMethod(std::move(name), ArgKindOf<Arg>()).invoke = &describe_detail::Invoke<C, Function>;
    return *this;
}

template <class C>
template <class B>
TypeBuilder<C>& TypeBuilder<C>::Base() {
    static_assert(std::is_base_of_v<B, C>, "Base<B>() needs a base class of the type");
    if constexpr (requires(TypeBuilder<C> & builder) { B::template Describe<C>(builder); }) {
        // A base that describes every type built on it (a template Describe): its members are
        // reached through C, which records need (a record's base may not sit at its start).
        B::template Describe<C>(*this);
    } else {
        static_assert(std::is_base_of_v<Object, C>,
                      "a record's base describes itself with a template Describe");
        describe_detail::RunDescribe<B>(_info, _registry);  // adds nothing when B describes nothing
    }
    return *this;
}

template <class C>
MethodInfo& TypeBuilder<C>::AddMethod(std::string name, ArgKind argument) {
    MethodInfo& info = _info.methods.emplace_back();
    info.name = std::move(name);
    info.argument = argument;
    return info;
}

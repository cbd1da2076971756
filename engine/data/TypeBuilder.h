#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/data/TypeInfo.h"

// How a type describes itself to the registry: its fields, properties, methods and base, written once
// in the type's own file (TypeRegistry.h has the whole how-to). Member pointers are template arguments, so
// each field and method gets its own small accessor and nothing is stored but function pointers. The
// builder's parameter is always named `type`: the macros read the described class from it.
template <class C>
class TypeBuilder;

namespace describe_detail {

// The argument a method scene events may call (or a property's setter) takes, void for none. Only
// declared: it is read through decltype.
template <class O>
std::type_identity<void> MethodArgument(void (O::*)());
template <class O, class A>
std::type_identity<std::decay_t<A>> MethodArgument(void (O::*)(A));
template <class O>
std::type_identity<void> MethodArgument(void (*)(O&));
template <class O, class A>
std::type_identity<std::decay_t<A>> MethodArgument(void (*)(O&, A));

template <class B>
void Run(void (*describe)(TypeBuilder<B>&), TypeInfo& info) {
    TypeBuilder<B> builder(info);
    describe(builder);
}

// Runs `describe` when given, else the description of C: its own Describe(TypeBuilder<C>&), the one
// it inherits from a base B (which then describes B's part of a C), or nothing.
template <class C>
void Describe(TypeInfo& info, void (*describe)(TypeBuilder<C>&) = nullptr) {
    if (describe != nullptr) {
        Run(describe, info);
    } else if constexpr (requires(TypeBuilder<C> & builder) { C::Describe(builder); }) {
        Run<C>(&C::Describe, info);
    } else if constexpr (requires { &C::Describe; }) {
        Run(&C::Describe, info);
    }
}

}  // namespace describe_detail

template <class C>
class TypeBuilder {
public:
    using Self = C;

    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    // A serialized field named `name`: a member of C, of one of its bases, or of a plain (non-object)
    // mixin base. PACTUM_FIELD(_x) writes `Field<&C::_x>("_x")`.
    template <auto Member>
    TypeBuilder& Field(std::string name) {
        static_assert(
            requires(C & owner) { owner.*Member; }, "the field must belong to the type or a base");
        using F = std::remove_reference_t<decltype(std::declval<C&>().*Member)>;
        FieldInfo& field = _info.fields.emplace_back();
        field.name = std::move(name);
        field.codec = &CodecOf<F>();
        field.address = [](void* owner) -> void* {
            return &(Owner(owner).*Member);
        };
        return *this;
    }

    // A serialized value read through functions: `Get` gives the value the content starts from
    // (nullptr: a default value), `Set` receives it once read, even when part of it was refused.
    // Each is a function of the type (`F (*)(const C&)`, `void (*)(C&, F)`) or a member function
    // (`F (C::*)() const`, `void (C::*)(F)`). Only for components and assets. A copy re-points
    // nothing a property holds (only the setter saw it), so handles belong in fields.
    template <auto Get, auto Set>
    TypeBuilder& Property(std::string name) {
        static_assert(std::is_base_of_v<Object, C>, "record values are plain fields");
        using F = typename decltype(describe_detail::MethodArgument(Set))::type;
        FieldInfo& field = _info.fields.emplace_back();
        field.name = std::move(name);
        field.codec = &CodecOf<F>();
        field.readProperty = [](void* owner, const nlohmann::json& value, FieldReader& reader) {
            C& target = Owner(owner);
            F read{};
            if constexpr (!std::is_null_pointer_v<decltype(Get)>) {
                read = std::invoke(Get, std::as_const(target));
            }
            const bool ok = CodecOf<F>().read(&read, value, reader);
            std::invoke(Set, target, std::move(read));
            return ok;
        };
        return *this;
    }

    // A method scene events may call: `void (C::*)()` or `void (C::*)(A)` with A a bool, int, float
    // or string (by value or const reference), or a function of the type `void (*)(C&)` /
    // `void (*)(C&, A)` where the type's own function does not fit (it returns a value, or has more
    // parameters). PACTUM_METHOD(SetText) writes `Method<&C::SetText>("SetText")`.
    template <auto Function>
    TypeBuilder& Method(std::string name) {
        static_assert(std::is_base_of_v<Object, C>, "records have no methods scene events may call");
        static_assert(
            requires { describe_detail::MethodArgument(Function); },
            "scene events call void methods with no argument or one");
        using Arg = typename decltype(describe_detail::MethodArgument(Function))::type;
        static_assert(ArgKindOf<Arg>() != ArgKind::Unsupported,
                      "scene events pass a bool, int, float or string");
        MethodInfo& method = _info.methods.emplace_back();
        method.name = std::move(name);
        method.argument = ArgKindOf<Arg>();
        method.invoke = [](Object& target, [[maybe_unused]] const void* argument) {
            if constexpr (std::is_void_v<Arg>) {
                std::invoke(Function, static_cast<C&>(target));
            } else {
                std::invoke(Function, static_cast<C&>(target), *static_cast<const Arg*>(argument));
            }
        };
        return *this;
    }

    // Adds what base B describes (B::Describe), so a base is described once and every type built on
    // it inherits it. A base may write `template <class Self> static void Describe(TypeBuilder<Self>&)`
    // to describe each type built on it as that type (needed for records' bases, and for class
    // templates whose fields depend on the final type).
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, C>, "Base<B>() needs a base class of the type");
        if constexpr (requires(TypeBuilder<C> & builder) { B::template Describe<C>(builder); }) {
            // A base that describes every type built on it (a template Describe): its members are
            // reached through C, which records need (a record's base may not sit at its start).
            B::template Describe<C>(*this);
        } else {
            static_assert(std::is_base_of_v<Object, C>,
                          "a record's base describes itself with a template Describe");
            describe_detail::Describe<B>(_info);  // adds nothing when B describes nothing
        }
        return *this;
    }

private:
    // The described value in an owner as FieldInfo passes it: an Object* for objects, else the record.
    static C& Owner(void* owner) {
        if constexpr (std::is_base_of_v<Object, C>) {
            return static_cast<C&>(*static_cast<Object*>(owner));
        } else {
            return *static_cast<C*>(owner);
        }
    }

    TypeInfo& _info;
};

#define PACTUM_FIELD(member) template Field<&std::remove_cvref_t<decltype(type)>::Self::member>(#member)
// A field whose content name differs from the member's (kept for content that predates a rename).
#define PACTUM_FIELD_AS(member, name) template Field<&std::remove_cvref_t<decltype(type)>::Self::member>(name)
#define PACTUM_METHOD(function) \
    template Method<&std::remove_cvref_t<decltype(type)>::Self::function>(#function)

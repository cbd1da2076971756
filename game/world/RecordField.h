#pragma once

#include <cstdint>
#include <span>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/FieldType.h"

class FieldReader;
class ObjectRemap;

// Plain structs that components keep as fields or in lists (a parameter record, a key of a curve,
// a box) are read from a JSON object of named members: {"center": [0, 0, 0], "extents": [5, 1, 5]}.
// A member left out keeps its default; an unknown name is reported and skipped, as for components.
// An enum member is read by the name of one of its values, as registered with RegisterEnum.
//
// A struct takes part by declaring, next to itself,
//   std::span<const RecordMember> RecordMembers(const Bounds*);
// (found by argument-dependent lookup) that lists its members with RecordMember::Of.
struct RecordMember {
    const char* name = "";
    const FieldType* type = nullptr;  // null for an enum member
    void* (*address)(void* record) = nullptr;
    std::type_index enumType = typeid(void);
    void (*setEnum)(void* member, std::int64_t value) = nullptr;

    template <auto Member>
    static RecordMember Of(const char* name) {
        using F = typename MemberTraits<decltype(Member)>::Type;
        RecordMember member{name, nullptr, &Address<Member>};
        if constexpr (std::is_enum_v<F>) {
            member.enumType = typeid(F);
            member.setEnum = [](void* field, std::int64_t value) {
                *static_cast<F*>(field) = static_cast<F>(value);
            };
        } else {
            member.type = &FieldTypeOf<F>();
        }
        return member;
    }

private:
    template <class M>
    struct MemberTraits;
    template <class F, class R>
    struct MemberTraits<F R::*> {
        using Type = F;
        using Record = R;
    };
    template <auto Member>
    static void* Address(void* record) {
        using Record = typename MemberTraits<decltype(Member)>::Record;
        return &(static_cast<Record*>(record)->*Member);
    }
};

namespace record_detail {
bool ReadRecord(void* record, const nlohmann::json& value, FieldReader& reader,
                std::span<const RecordMember> members);
void RemapRecord(void* record, const ObjectRemap& remap, std::span<const RecordMember> members);
}  // namespace record_detail

template <class R>
concept Record = requires { RecordMembers(static_cast<const R*>(nullptr)); };

template <class R>
    requires Record<R>
struct FieldCodec<R> {
    static constexpr const char* kDescription = "an object of named values";
    static bool Read(void* field, const nlohmann::json& value, FieldReader& reader) {
        return record_detail::ReadRecord(field, value, reader, RecordMembers(static_cast<const R*>(nullptr)));
    }
    // Members that hold handles or scene events are pointed at a prefab copy's own parts.
    static constexpr bool kRemaps = true;
    static void Remap(void* field, const ObjectRemap& remap) {
        record_detail::RemapRecord(field, remap, RecordMembers(static_cast<const R*>(nullptr)));
    }
};

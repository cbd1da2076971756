#include "game/world/Bounds.h"

#include "game/world/RecordField.h"

std::span<const RecordMember> RecordMembers(const Bounds*) {
    static const RecordMember members[] = {
        RecordMember::Of<&Bounds::center>("center"),
        RecordMember::Of<&Bounds::extents>("extents"),
    };
    return members;
}

/*
 * Describes the body's one stored flag to the type system.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/data/TypeBuilder.h"

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    type.PACTUM_FIELD(_isKinematic);
}

/*
 * Describes the abstract dialogue view, which has no fields to register.
 */
#include "engine/dialogue/DialogueViewBase.h"

#include "engine/data/TypeBuilder.h"

void Yarn::DialogueViewBase::Describe(TypeBuilder<Yarn::DialogueViewBase>& type) {
    (void)type;
}

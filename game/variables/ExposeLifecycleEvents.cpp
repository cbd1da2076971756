/*
 * Describes the five scene events, so that data can fill them by name.
 */
#include "game/variables/ExposeLifecycleEvents.h"

#include "engine/data/TypeBuilder.h"

void ExposeLifecycleEvents::Describe(TypeBuilder<ExposeLifecycleEvents>& type) {
    type.PACTUM_FIELD(_onAwake)
        .PACTUM_FIELD(_onStart)
        .PACTUM_FIELD(_onDestroy)
        .PACTUM_FIELD(_onEnable)
        .PACTUM_FIELD(_onDisable);
}

/*
 * Describes Invoke alone; the handler list Event is left out of the description.
 */
#include "game/variables/EventObject.h"

#include "engine/data/TypeBuilder.h"

void EventObject::Describe(TypeBuilder<EventObject>& type) {
    type.PACTUM_METHOD(Invoke);
}

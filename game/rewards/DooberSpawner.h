#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

#include "game/rewards/Doober.h"

class Prefab;
class RectTransform;
class Transform;

// Base of every reward-icon spawner: each Spawn() makes one doober from `_prefab` at the world
// position of `_source` and flies it to the UI element a subclass names (Target). On arrival the
// subclass updates its view (OnComplete), the target gets a short punch of its scale, and the doober
// goes at the end of that frame.
//
// Target must be a live UI element under a canvas; it is read once per Spawn. A spawner that is
// destroyed takes every doober it sent that is still flying with it (no arrival runs for them).
// With no target (nothing published yet) Spawn sends nothing and says so in the log.
class DooberSpawner : public Component {
public:
    static void Describe(TypeBuilder<DooberSpawner>& type);

    // Serialized fields.
    Prefab* _prefab = nullptr;  // a template whose root carries a Doober
    Handle<Transform> _source;  // where doobers start, in the world

    // Run-time: every doober spawned (entries are never removed one by one), and the punch playing
    // on the target.
    std::vector<Handle<Doober>> _instances;
    Tween _punchScaleTween;

    void Spawn();

protected:
    virtual RectTransform* Target() = 0;
    virtual void OnComplete() = 0;

    void OnDestroy() override;

private:
    void OnDooberArrived(const Handle<Doober>& doober);
};

/*
 * Creates doobers from a template, launches them and handles their arrival. Spawn checks the
 * template and target, makes a copy, records it and fires it with a callback that leads to
 * OnDooberArrived. There the subclass is told first, then the target is punched and the doober
 * destroyed. OnDestroy uses the recorded handles to clear flights still under way.
 */
#include "game/rewards/DooberSpawner.h"

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Prefab.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr glm::vec3 kTargetPunch{0.1f, 0.1f, 0.1f};
constexpr float kTargetPunchSeconds = 0.3f;
constexpr int kTargetPunchVibrato = 10;
constexpr float kTargetPunchElasticity = 1.0f;

}  // namespace

void DooberSpawner::Describe(TypeBuilder<DooberSpawner>& type) {
    type.PACTUM_FIELD(_prefab).PACTUM_FIELD(_source).PACTUM_METHOD(Spawn);
}

void DooberSpawner::Spawn() {
    if (_prefab == nullptr || _prefab->root() == nullptr) {
        Log::Warning("DooberSpawner: no doober template to spawn", this);
        return;
    }
    // Checked before the copy is made, so a missing target leaves no stray object in the scene.
    RectTransform* target = Target();
    if (target == nullptr) {
        Log::Warning("DooberSpawner: no target to send a doober to", this);
        return;
    }
    GameObject& copy = _prefab->Instantiate(gameObject().scene());
    copy.SetActive(true);
    Doober* doober = copy.GetComponent<Doober>();
    if (doober == nullptr) {
        Log::Warning("DooberSpawner: the template " + _prefab->Name() + " has no Doober on its root", this);
        Engine::Current()->Destroy(copy);
        return;
    }
    _instances.emplace_back(*doober);
    // Without a source the doober starts from the spawner's own position.
    const glm::vec3 from = _source ? _source->position() : transform().position();
    // The handler holds handles only: it runs later, inside the doober's routine.
    doober->Fire(*target, from,
                 HandlerList<>([self = Handle<DooberSpawner>(*this), sent = Handle<Doober>(*doober)] {
                     if (DooberSpawner* spawner = self.Get()) {
                         spawner->OnDooberArrived(sent);
                     }
                 }));
}

// Runs inside the doober's arrival step, before its own impact event.
void DooberSpawner::OnDooberArrived(const Handle<Doober>& doober) {
    OnComplete();
    // Arrivals can overlap. Stopping the running punch and resetting the scale to 1 keeps a
    // half-finished punch from becoming the start of the next one, so the target is expected to
    // rest at scale 1.
    _punchScaleTween.Kill();
    // Target is asked again here, so the punch goes to the element it names now, which may be null
    // or differ from the one at launch.
    if (RectTransform* target = Target()) {
        target->SetLocalScale(glm::vec3(1.0f));
        _punchScaleTween = Tweens::PunchScale(*target, kTargetPunch, kTargetPunchSeconds, kTargetPunchVibrato,
                                              kTargetPunchElasticity);
    }
    // Destruction takes effect at the end of the frame, so the doober's impact event still follows.
    if (doober) {
        Engine::Current()->Destroy(doober->gameObject());
    }
}

void DooberSpawner::OnDestroy() {
    for (const Handle<Doober>& doober : _instances) {
        // Entries of doobers that have already arrived remain in the list; their empty handles are
        // skipped, as are inactive or disabled doobers.
        if (doober && doober->gameObject().activeInHierarchy() && doober->enabled()) {
            Engine::Current()->Destroy(doober->gameObject());
        }
    }
    _instances = {};
}

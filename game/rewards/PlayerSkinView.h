#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

class GameObject;
class Skin;
class SkinVariable;

// Wears the chosen skin: puts a copy of its player template under this object when enabled and
// again whenever the choice changes (the shop's Select), replacing the copy it made before.
class PlayerSkinView : public Component {
public:
    static void Describe(TypeBuilder<PlayerSkinView>& type);

    // Serialized field.
    SkinVariable* _skin = nullptr;

    GameObject* CurrentLook() const { return _look.Get(); }
    Skin* WornSkin() const { return _worn; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSkinChanged(Skin* oldSkin, Skin* newSkin);
    void Wear(Skin* skin);

    SkinVariable* _subscribed = nullptr;
    Handle<GameObject> _look;
    Skin* _worn = nullptr;
};

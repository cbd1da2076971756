/*
 * Fills a type registry with the UI components, pairing each C++ type with the name it goes by in
 * content. Graphic and Selectable are entered as abstract, the other types as ordinary ones.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/camera/Camera.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

void RegisterUiTypes(TypeRegistry& registry) {
    // The string is separate from the C++ type name: a class can be renamed freely, but changing
    // its string breaks content that uses the old one.
    registry.Add<RectTransform>("RectTransform");
    registry.Add<Canvas>("Canvas");
    registry.Add<CanvasScaler>("CanvasScaler");

    // Text names Graphic as its base when it describes its fields, so the base has an entry too.
    registry.AddAbstract<Graphic>("Graphic");
    registry.Add<Image>("Image");
    registry.Add<RawImage>("RawImage");
    registry.Add<Text>("Text");

    // Toggle derives from this one; it stands ahead of the controls as Graphic does ahead of the
    // visuals.
    registry.AddAbstract<Selectable>("Selectable");
    registry.Add<Button>("Button");
    registry.Add<Toggle>("Toggle");
    registry.Add<InputField>("InputField");
    registry.Add<ScrollRect>("ScrollRect");
    registry.Add<VerticalLayoutGroup>("VerticalLayoutGroup");

    registry.Add<ContentSizeFitter>("ContentSizeFitter");
    registry.Add<SafeArea>("SafeArea");
    registry.Add<StandaloneInputModule>("StandaloneInputModule");
    registry.Add<PhysicsRaycaster>("PhysicsRaycaster");
}

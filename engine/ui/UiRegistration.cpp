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
#include "engine/ui/ScrollRect.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

void RegisterEnums(TypeRegistry& registry) {
    registry.RegisterEnum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                     {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                     {"WorldSpace", RenderMode::WorldSpace}});
    registry.RegisterEnum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                                   {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    registry.RegisterEnum<ImageType>("ImageType", {{"Simple", ImageType::Simple},
                                                   {"Sliced", ImageType::Sliced},
                                                   {"Tiled", ImageType::Tiled},
                                                   {"Filled", ImageType::Filled}});
    registry.RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                     {"Vertical", FillMethod::Vertical},
                                                     {"Radial90", FillMethod::Radial90},
                                                     {"Radial180", FillMethod::Radial180},
                                                     {"Radial360", FillMethod::Radial360}});
    registry.RegisterEnum<HorizontalWrapMode>(
        "HorizontalWrapMode",
        {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    registry.RegisterEnum<TextAlignment>("TextAlignment", {{"UpperLeft", TextAlignment::UpperLeft},
                                                           {"UpperCenter", TextAlignment::UpperCenter},
                                                           {"UpperRight", TextAlignment::UpperRight},
                                                           {"MiddleLeft", TextAlignment::MiddleLeft},
                                                           {"MiddleCenter", TextAlignment::MiddleCenter},
                                                           {"MiddleRight", TextAlignment::MiddleRight},
                                                           {"LowerLeft", TextAlignment::LowerLeft},
                                                           {"LowerCenter", TextAlignment::LowerCenter},
                                                           {"LowerRight", TextAlignment::LowerRight}});
    registry.RegisterEnum<ContentType>("ContentType", {{"Standard", ContentType::Standard},
                                                       {"IntegerNumber", ContentType::IntegerNumber},
                                                       {"DecimalNumber", ContentType::DecimalNumber},
                                                       {"Alphanumeric", ContentType::Alphanumeric},
                                                       {"Password", ContentType::Password},
                                                       {"Pin", ContentType::Pin}});
    registry.RegisterEnum<HorizontalAlignment>("HorizontalAlignment",
                                               {{"Left", HorizontalAlignment::Left},
                                                {"Center", HorizontalAlignment::Center},
                                                {"Right", HorizontalAlignment::Right}});
}

}  // namespace

void RegisterUiTypes(TypeRegistry& registry) {
    RegisterEnums(registry);
    registry.RegisterComponent<RectTransform>("RectTransform")
        .Field("_anchorMin", &RectTransform::_anchorMin)
        .Field("_anchorMax", &RectTransform::_anchorMax)
        .Field("_pivot", &RectTransform::_pivot)
        .Field("_sizeDelta", &RectTransform::_sizeDelta)
        .Field("_anchoredPosition", &RectTransform::_anchoredPositionOnWake);
    registry.RegisterComponent<Canvas>("Canvas")
        .Field("_renderMode", &Canvas::_renderMode)
        .Field("_worldCamera", &Canvas::_worldCamera)
        .Field("_planeDistance", &Canvas::_planeDistance)
        .Field("_sortingOrder", &Canvas::_sortingOrder);
    registry.RegisterComponent<CanvasScaler>("CanvasScaler")
        .Field("_uiScaleMode", &CanvasScaler::_uiScaleMode)
        .Field("_referenceResolution", &CanvasScaler::_referenceResolution)
        .Field("_matchWidthOrHeight", &CanvasScaler::_matchWidthOrHeight)
        .Field("_scaleFactor", &CanvasScaler::_scaleFactor);

    registry.RegisterType<Graphic>("Graphic")
        .Field("_color", &Graphic::_color)
        .Field("_raycastTarget", &Graphic::_raycastTarget);
    registry.RegisterComponent<Image>("Image")
        .Base<Graphic>()
        .Field("_sprite", &Image::_sprite)
        .Field("_type", &Image::_type)
        .Field("_fillMethod", &Image::_fillMethod)
        .Field("_fillOrigin", &Image::_fillOrigin)
        .Field("_fillClockwise", &Image::_fillClockwise)
        .Field("_fillAmount", &Image::_fillAmount)
        .Field("_preserveAspect", &Image::_preserveAspect)
        .Method("SetFillAmount", &Image::SetFillAmount);
    registry.RegisterComponent<RawImage>("RawImage")
        .Base<Graphic>()
        .Field("_texture", &RawImage::_texture)
        .Field("_uvRect", &RawImage::_uvRect);
    registry.RegisterComponent<Text>("Text")
        .Base<Graphic>()
        .Field("_text", &Text::_text)
        .Field("_fontSize", &Text::_fontSize)
        .Field("_font", &Text::_font)
        .Field("_richText", &Text::_richText)
        .Field("_alignment", &Text::_alignment)
        .Field("_horizontalOverflow", &Text::_horizontalOverflow)
        .Field("_lineSpacing", &Text::_lineSpacing)
        .Method("SetText", &Text::SetText);

    registry.RegisterType<Selectable>("Selectable")
        .Field("_interactable", &Selectable::_interactable)
        .Field("_targetGraphic", &Selectable::_targetGraphic)
        .Method("SetInteractable", &Selectable::SetInteractable);
    registry.RegisterComponent<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick);
    registry.RegisterComponent<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("_isOn", &Toggle::_isOn)
        .Field("_graphic", &Toggle::_graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
    registry.RegisterComponent<InputField>("InputField")
        .Base<Selectable>()
        .Field("_text", &InputField::_text)
        .Field("_contentType", &InputField::_contentType)
        .Field("_characterLimit", &InputField::_characterLimit)
        .Field("_textComponent", &InputField::_textComponent)
        .Field("_placeholder", &InputField::_placeholder)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
    registry.RegisterComponent<ScrollRect>("ScrollRect")
        .Field("_content", &ScrollRect::_content)
        .Field("_viewport", &ScrollRect::_viewport)
        .Field("_horizontal", &ScrollRect::_horizontal)
        .Field("_vertical", &ScrollRect::_vertical);
    registry.RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup")
        .Field("_padding", &VerticalLayoutGroup::_padding)
        .Field("_spacing", &VerticalLayoutGroup::_spacing)
        .Field("_childAlignment", &VerticalLayoutGroup::_childAlignment)
        .Field("_childControlWidth", &VerticalLayoutGroup::_childControlWidth)
        .Field("_childControlHeight", &VerticalLayoutGroup::_childControlHeight)
        .Field("_fitHeightToChildren", &VerticalLayoutGroup::_fitHeightToChildren);
    registry.RegisterEnum<FitMode>(
        "FitMode", {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}});
    registry.RegisterComponent<ContentSizeFitter>("ContentSizeFitter")
        .Field("_horizontalFit", &ContentSizeFitter::_horizontalFit)
        .Field("_verticalFit", &ContentSizeFitter::_verticalFit)
        .Field("_maxWidth", &ContentSizeFitter::_maxWidth);
    registry.RegisterComponent<StandaloneInputModule>("StandaloneInputModule")
        .Field("_dragThreshold", &StandaloneInputModule::_dragThreshold);
    registry.RegisterComponent<PhysicsRaycaster>("PhysicsRaycaster")
        .Property<LayerMask>(
            "_eventMask", [](const PhysicsRaycaster& raycaster) { return LayerMask{raycaster.eventMask()}; },
            [](PhysicsRaycaster& raycaster, LayerMask mask) { raycaster.SetEventMask(mask.value); });
}

/*
 * Pairs C++ types with the text names the registry knows them by. One function makes a flat run of
 * Add calls on the registry passed in: references first, then variables and related objects, then
 * behaviours and listeners. Fields and callable methods are listed in Describe functions such as
 * StringReference's, not here, so a new field is added there while a new type needs its own line.
 * The names are literals, so renaming a C++ class leaves its registered name as it was.
 */
#include "game/variables/VariablesRegistration.h"

#include <string>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/data/MethodInfo.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsRegistration.h"  // layer-mask fields
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include "game/variables/ActiveHandler.h"
#include "game/variables/AnimationCoroutine.h"
#include "game/variables/BoolChangeEvent.h"
#include "game/variables/BoolChangeListener.h"
#include "game/variables/BoolReference.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/CameraReference.h"
#include "game/variables/CameraVariable.h"
#include "game/variables/ColorReference.h"
#include "game/variables/ColorVariable.h"
#include "game/variables/CompareVariableObject.h"
#include "game/variables/EmptyScriptableObject.h"
#include "game/variables/EmptyScriptableObjectVariable.h"
#include "game/variables/EventObject.h"
#include "game/variables/EventSubscriber.h"
#include "game/variables/ExposeCollisionEvents.h"
#include "game/variables/ExposeLifecycleEvents.h"
#include "game/variables/ExposeTriggerEvents.h"
#include "game/variables/FloatChangeListener.h"
#include "game/variables/FloatReference.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/GameObjectReference.h"
#include "game/variables/GameObjectVariable.h"
#include "game/variables/ImageReferenceBehaviour.h"
#include "game/variables/IntChangeListener.h"
#include "game/variables/IntReference.h"
#include "game/variables/IntVariable.h"
#include "game/variables/PlayerPrefsBoolVariable.h"
#include "game/variables/RenderTextureVariable.h"
#include "game/variables/SavedIntVariable.h"
#include "game/variables/SpriteReference.h"
#include "game/variables/SpriteVariable.h"
#include "game/variables/StringReference.h"
#include "game/variables/StringVariable.h"
#include "game/variables/TextReferenceBehaviour.h"
#include "game/variables/ToggleBoolReference.h"
#include "game/variables/TransformReference.h"
#include "game/variables/TransformVariable.h"
#include "game/variables/UtilityObject.h"
#include "game/variables/Vector3Reference.h"
#include "game/variables/Vector3Variable.h"

void RegisterVariablesTypes(TypeRegistry& registry) {
    using Bool = BoolReferenceBase;
    // The depth types are nested in BoolReferenceBase but registered under "BoolReference.", so
    // the C++ path and the registered name differ. The float ones below follow the same pattern.
    registry.Add<Bool::DepthSealed>("BoolReference.DepthSealed");
    registry.Add<Bool::DepthTwo>("BoolReference.DepthTwo");
    registry.Add<Bool::DepthOne>("BoolReference.DepthOne");
    registry.Add<BoolReference>("BoolReference");
    using Float = FloatReferenceBase;
    registry.Add<Float::DepthSealed>("FloatReference.DepthSealed");
    registry.Add<Float::DepthTwo>("FloatReference.DepthTwo");
    registry.Add<Float::DepthOne>("FloatReference.DepthOne");
    registry.Add<FloatReference>("FloatReference");
    // Element type of StringReference's _formatArguments, described apart from its owner. A linked
    // _variable supplies the argument and _string is then ignored; with no variable, _string is
    // the argument.
    registry.Add<StringReference::FormatArgument>("StringReference.FormatArgument");
    registry.Add<StringReference>("StringReference");
    registry.Add<IntReference>("IntReference");
    registry.Add<Vector3Reference>("Vector3Reference");
    // A distinct type from the global Vector3Reference above; the "Project." prefix keeps the two
    // registered names apart.
    registry.Add<Project::Vector3Reference>("Project.Vector3Reference");
    registry.Add<ColorReference>("ColorReference");
    registry.Add<SpriteReference>("SpriteReference");
    registry.Add<TransformReference>("TransformReference");
    registry.Add<GameObjectReference>("GameObjectReference");
    registry.Add<CameraReference>("CameraReference");
    // Registers the Reference template instance itself, so its short name exists only as this
    // string.
    registry.Add<Reference<Handle<EmptyScriptableObject>, EmptyScriptableObjectVariable>>(
        "EmptyScriptableObjectReference");

    // A variable class without a Describe of its own, such as TransformVariable, inherits the one
    // in Variable<T>. That one is a template over the concrete class, so the shared fields are
    // described for the registered type and not for the base.
    registry.Add<BoolVariable>("BoolVariable");
    registry.Add<IntVariable>("IntVariable");
    registry.Add<FloatVariable>("FloatVariable");
    registry.Add<StringVariable>("StringVariable");
    registry.Add<Vector3Variable>("Vector3Variable");
    registry.Add<Project::Vector3Variable>("Project.Vector3Variable");
    registry.Add<ColorVariable>("ColorVariable");
    // Only the reset flag is described as a field here. The default and the value start as null,
    // and enabling with the flag set assigns that default again, which notifies nobody while the
    // value is still null.
    registry.Add<SpriteVariable>("SpriteVariable");
    registry.Add<RenderTextureVariable>("RenderTextureVariable");
    registry.Add<TransformVariable>("TransformVariable");
    registry.Add<GameObjectVariable>("GameObjectVariable");
    registry.Add<CameraVariable>("CameraVariable");
    registry.Add<EmptyScriptableObject>("EmptyScriptableObject");
    registry.Add<EmptyScriptableObjectVariable>("EmptyScriptableObjectVariable");
    // The persisted ones keep their stored value in place of the fields' value and add Reset.
    registry.Add<SavedIntVariable>("SavedIntVariable");
    registry.Add<PlayerPrefsBoolVariable>("PlayerPrefsBoolVariable");
    // OpenURL takes the link text and OpenUrl takes a StringVariable, so the letter case of the
    // method name matters.
    registry.Add<UtilityObject>("UtilityObject");
    registry.Add<EventObject>("EventObject");

    registry.Add<AnimationCoroutine>("AnimationCoroutine");
    registry.Add<ActiveHandler>("ActiveHandler");
    registry.Add<BoolChangeListener>("BoolChangeListener");
    registry.Add<IntChangeListener>("IntChangeListener");
    registry.Add<FloatChangeListener>("FloatChangeListener");
    registry.Add<TextReferenceBehaviour>("TextReferenceBehaviour");
    registry.Add<ImageReferenceBehaviour>("ImageReferenceBehaviour");
    // Describes the inherited reference behaviour first, then the toggle and image handles; the
    // two sprite pointers are not among its fields.
    registry.Add<ToggleBoolReference>("ToggleBoolReference");
    registry.Add<CompareVariableObject>("CompareVariableObject");
    registry.Add<BoolChangeEvent>("BoolChangeEvent");
    registry.Add<EventSubscriber>("EventSubscriber");
    registry.Add<ExposeCollisionEvents>("ExposeCollisionEvents");
    registry.Add<ExposeTriggerEvents>("ExposeTriggerEvents");
    registry.Add<ExposeLifecycleEvents>("ExposeLifecycleEvents");
}

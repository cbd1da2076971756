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

namespace {

template <class T>
constexpr bool kSceneEventsPass = ArgKindOf<T>() != ArgKind::Unsupported;

// A variable asset: its three fields (sprites, which content cannot name yet, only the reset flag),
// ResetToDefaultValue, and SetValue where scene events can pass the value type.
template <class V>
TypeBuilder<V> RegisterVariable(TypeRegistry& registry, std::string name) {
    using T = typename V::ValueType;
    TypeBuilder<V> type = registry.RegisterAsset<V>(std::move(name));
    type.Field("_resetToDefaultValue", &V::_resetToDefaultValue);
    if constexpr (!std::is_same_v<T, const Sprite*>) {
        type.Field("_defaultValue", &V::_defaultValue).Field("_value", &V::_value);
    }
    type.Method("ResetToDefaultValue", &V::ResetToDefaultValue);
    if constexpr (kSceneEventsPass<T>) {
        type.Method("SetValue", &V::SetValue);
    }
    return type;
}

// A component bound to one reference: the reference, and SetValue where scene events can pass the
// value type (a toggle wired to the behaviour, for instance).
template <class B>
TypeBuilder<B> RegisterReferenceBehaviour(TypeRegistry& registry, std::string name) {
    using T = typename decltype(B::_reference)::ValueType;
    TypeBuilder<B> type = registry.RegisterComponent<B>(std::move(name));
    type.Field("_reference", &B::_reference);
    if constexpr (kSceneEventsPass<T>) {
        type.Method("SetValue", &B::SetValue);
    }
    return type;
}

template <class L>
TypeBuilder<L> RegisterNumberChangeListener(TypeRegistry& registry, std::string name) {
    TypeBuilder<L> type = RegisterReferenceBehaviour<L>(registry, std::move(name));
    type.Field("_onChange", &L::_onChange)
        .Field("_onIncrease", &L::_onIncrease)
        .Field("_onDecrease", &L::_onDecrease);
    return type;
}

void RegisterEnums(TypeRegistry& registry) {
    using Bool = BoolReferenceBase;
    registry.RegisterEnum<Bool::Mode>("BoolReference.Mode",
                                      {{"Value", Bool::Mode::Value},
                                       {"Comparison", Bool::Mode::Comparison},
                                       {"MultipleConditions", Bool::Mode::MultipleConditions}});
    registry.RegisterEnum<Bool::Comparator>("BoolReference.Comparator",
                                            {{"Equals", Bool::Comparator::Equals},
                                             {"NotEquals", Bool::Comparator::NotEquals},
                                             {"IsGreater", Bool::Comparator::IsGreater},
                                             {"IsLesser", Bool::Comparator::IsLesser},
                                             {"IsGreaterEquals", Bool::Comparator::IsGreaterEquals},
                                             {"IsLesserEquals", Bool::Comparator::IsLesserEquals}});
    registry.RegisterEnum<Bool::OperandType>("BoolReference.OperandType",
                                             {{"Variable", Bool::OperandType::Variable},
                                              {"Float", Bool::OperandType::Float},
                                              {"Int", Bool::OperandType::Int},
                                              {"String", Bool::OperandType::String}});
    registry.RegisterEnum<Bool::LogicalOperator>(
        "BoolReference.LogicalOperator",
        {{"AND", Bool::LogicalOperator::AND}, {"OR", Bool::LogicalOperator::OR}});
    using Operation = FloatReferenceBase::MathOperation;
    registry.RegisterEnum<Operation>("FloatReference.MathOperation", {{"None", Operation::None},
                                                                      {"Add", Operation::Add},
                                                                      {"Subtract", Operation::Subtract},
                                                                      {"Multiply", Operation::Multiply},
                                                                      {"Divide", Operation::Divide},
                                                                      {"Modulo", Operation::Modulo}});
    registry.RegisterEnum<StringReference::Mode>(
        "StringReference.Mode",
        {{"Value", StringReference::Mode::Value}, {"Format", StringReference::Mode::Format}});
}

// References are records: content writes one as a JSON object of its serialized fields,
//   "_reference": {"_value": 3}            a constant
//   "_reference": {"_variable": "Coins"}   a variable asset, by name
// and the computing references nest their levels (conditions, operands) the same way. A prefab copy
// re-points handles held in them; their run-time state (hooks, handlers) is never copied.
template <class R>
TypeBuilder<R> RegisterPlainReference(TypeRegistry& registry, std::string name) {
    TypeBuilder<R> type = registry.RegisterType<R>(std::move(name));
    type.Field("_value", &R::_value).Field("_variable", &R::_variable);
    return type;
}

template <class R>
TypeBuilder<R> RegisterBoolReferenceLevel(TypeRegistry& registry, std::string name) {
    TypeBuilder<R> type = RegisterPlainReference<R>(registry, std::move(name));
    type.Field("_mode", &R::_mode)
        .Field("_invert", &R::_invert)
        .Field("_firstOperandVariable", &R::_firstOperandVariable)
        .Field("_comparator", &R::_comparator)
        .Field("_secondOperandType", &R::_secondOperandType)
        .Field("_secondOperandVariable", &R::_secondOperandVariable)
        .Field("_secondOperandFloat", &R::_secondOperandFloat)
        .Field("_secondOperandInt", &R::_secondOperandInt)
        .Field("_secondOperandString", &R::_secondOperandString)
        .Field("_logicOperator", &R::_logicOperator);
    if constexpr (requires { &R::_conditions; }) {
        type.Field("_conditions", &R::_conditions);
    }
    return type;
}

template <class R>
void RegisterFloatReferenceLevel(TypeRegistry& registry, std::string name) {
    TypeBuilder<R> type = RegisterPlainReference<R>(registry, std::move(name));
    if constexpr (requires { &R::_operand; }) {
        type.Field("_operation", &R::_operation).Field("_operand", &R::_operand);
    }
}

// Each nested level before the level holding it.
void RegisterReferences(TypeRegistry& registry) {
    using Bool = BoolReferenceBase;
    RegisterBoolReferenceLevel<Bool::DepthSealed>(registry, "BoolReference.DepthSealed");
    RegisterBoolReferenceLevel<Bool::DepthTwo>(registry, "BoolReference.DepthTwo");
    RegisterBoolReferenceLevel<Bool::DepthOne>(registry, "BoolReference.DepthOne");
    RegisterBoolReferenceLevel<BoolReference>(registry, "BoolReference");
    using Float = FloatReferenceBase;
    RegisterFloatReferenceLevel<Float::DepthSealed>(registry, "FloatReference.DepthSealed");
    RegisterFloatReferenceLevel<Float::DepthTwo>(registry, "FloatReference.DepthTwo");
    RegisterFloatReferenceLevel<Float::DepthOne>(registry, "FloatReference.DepthOne");
    RegisterFloatReferenceLevel<FloatReference>(registry, "FloatReference");
    using Argument = StringReference::FormatArgument;
    registry.RegisterType<Argument>("StringReference.FormatArgument")
        .Field("_string", &Argument::_string)
        .Field("_variable", &Argument::_variable);
    RegisterPlainReference<StringReference>(registry, "StringReference")
        .Field("_mode", &StringReference::_mode)
        .Field("_format", &StringReference::_format)
        .Field("_formatArguments", &StringReference::_formatArguments);
    RegisterPlainReference<IntReference>(registry, "IntReference");
    RegisterPlainReference<Vector3Reference>(registry, "Vector3Reference");
    RegisterPlainReference<Project::Vector3Reference>(registry, "Project.Vector3Reference");
    RegisterPlainReference<ColorReference>(registry, "ColorReference");
    // Sprites cannot be named in content yet: only the variable is read.
    registry.RegisterType<SpriteReference>("SpriteReference").Field("_variable", &SpriteReference::_variable);
    RegisterPlainReference<TransformReference>(registry, "TransformReference");
    RegisterPlainReference<GameObjectReference>(registry, "GameObjectReference");
    RegisterPlainReference<CameraReference>(registry, "CameraReference");
    RegisterPlainReference<Reference<Handle<EmptyScriptableObject>, EmptyScriptableObjectVariable>>(
        registry, "EmptyScriptableObjectReference");
}

void RegisterVariables(TypeRegistry& registry) {
    RegisterVariable<BoolVariable>(registry, "BoolVariable").Method("Toggle", &BoolVariable::Toggle);
    using IntOperation = void (IntVariable::*)(int);
    RegisterVariable<IntVariable>(registry, "IntVariable")
        .Method("Add", static_cast<IntOperation>(&IntVariable::Add))
        .Method("Subtract", static_cast<IntOperation>(&IntVariable::Subtract))
        .Method("Multiply", static_cast<IntOperation>(&IntVariable::Multiply))
        .Method("Divide", static_cast<IntOperation>(&IntVariable::Divide));
    using FloatOperation = void (FloatVariable::*)(float);
    RegisterVariable<FloatVariable>(registry, "FloatVariable")
        .Field("_clamp", &FloatVariable::_clamp)
        .Field("_minValue", &FloatVariable::_minValue)
        .Field("_maxValue", &FloatVariable::_maxValue)
        .Method("Add", static_cast<FloatOperation>(&FloatVariable::Add))
        .Method("Subtract", static_cast<FloatOperation>(&FloatVariable::Subtract))
        .Method("Multiply", static_cast<FloatOperation>(&FloatVariable::Multiply))
        .Method("Divide", static_cast<FloatOperation>(&FloatVariable::Divide));
    RegisterVariable<StringVariable>(registry, "StringVariable");
    RegisterVariable<Vector3Variable>(registry, "Vector3Variable");
    RegisterVariable<Project::Vector3Variable>(registry, "Project.Vector3Variable");
    RegisterVariable<ColorVariable>(registry, "ColorVariable");
    RegisterVariable<SpriteVariable>(registry, "SpriteVariable");
    RegisterVariable<TransformVariable>(registry, "TransformVariable");
    RegisterVariable<GameObjectVariable>(registry, "GameObjectVariable");
    RegisterVariable<CameraVariable>(registry, "CameraVariable");
    registry.RegisterAsset<EmptyScriptableObject>("EmptyScriptableObject");
    RegisterVariable<EmptyScriptableObjectVariable>(registry, "EmptyScriptableObjectVariable");

    // The persisted ones keep their stored value in place of the fields' value and add Reset.
    registry.RegisterAsset<SavedIntVariable>("SavedIntVariable")
        .Base<IntVariable>()
        .Method("Reset", &SavedIntVariable::Reset);
    registry.RegisterAsset<PlayerPrefsBoolVariable>("PlayerPrefsBoolVariable")
        .Base<BoolVariable>()
        .Method("Reset", &PlayerPrefsBoolVariable::Reset);
    registry.RegisterAsset<UtilityObject>("UtilityObject")
        .Method("OpenURL", &UtilityObject::OpenURL)
        .Method("DeleteAllPrefs", &UtilityObject::DeleteAllPrefs);
    registry.RegisterAsset<EventObject>("EventObject").Method("Invoke", &EventObject::Invoke);
}

void RegisterComponents(TypeRegistry& registry) {
    RegisterReferenceBehaviour<BoolChangeListener>(registry, "BoolChangeListener")
        .Field("_onChange", &BoolChangeListener::_onChange)
        .Field("_onChangeInverted", &BoolChangeListener::_onChangeInverted)
        .Field("_onChangeToTrue", &BoolChangeListener::_onChangeToTrue)
        .Field("_onChangeToFalse", &BoolChangeListener::_onChangeToFalse);
    RegisterNumberChangeListener<IntChangeListener>(registry, "IntChangeListener");
    RegisterNumberChangeListener<FloatChangeListener>(registry, "FloatChangeListener");
    RegisterReferenceBehaviour<TextReferenceBehaviour>(registry, "TextReferenceBehaviour")
        .Field("_textComponent", &TextReferenceBehaviour::_textComponent);
    RegisterReferenceBehaviour<ImageReferenceBehaviour>(registry, "ImageReferenceBehaviour")
        .Field("_image", &ImageReferenceBehaviour::_image);
    // The sprites of a toggle wait, like every sprite field, until content can name sprites.
    RegisterReferenceBehaviour<ToggleBoolReference>(registry, "ToggleBoolReference")
        .Field("_toggle", &ToggleBoolReference::_toggle)
        .Field("_image", &ToggleBoolReference::_image);
    RegisterReferenceBehaviour<CompareVariableObject>(registry, "CompareVariableObject")
        .Field("_compareTo", &CompareVariableObject::_compareTo)
        .Field("_onEquals", &CompareVariableObject::_onEquals)
        .Field("_onNotEquals", &CompareVariableObject::_onNotEquals);

    registry.RegisterComponent<BoolChangeEvent>("BoolChangeEvent")
        .Field("_variable", &BoolChangeEvent::_variable)
        .Field("_onChange", &BoolChangeEvent::_onChange)
        .Field("_onValueChangedToTrue", &BoolChangeEvent::_onValueChangedToTrue)
        .Field("_onValueChangedToFalse", &BoolChangeEvent::_onValueChangedToFalse);
    registry.RegisterComponent<EventSubscriber>("EventSubscriber")
        .Field("_eventObject", &EventSubscriber::_eventObject)
        .Field("_onTrigger", &EventSubscriber::_onTrigger)
        .Field("_useCondition", &EventSubscriber::_useCondition)
        .Field("_condition", &EventSubscriber::_condition);
    registry.RegisterComponent<ExposeCollisionEvents>("ExposeCollisionEvents")
        .Field("_layerMask", &ExposeCollisionEvents::_layerMask)
        .Field("_onCollisionEnter", &ExposeCollisionEvents::_onCollisionEnter)
        .Field("_onCollisionExit", &ExposeCollisionEvents::_onCollisionExit);
    registry.RegisterComponent<ExposeTriggerEvents>("ExposeTriggerEvents")
        .Field("_layerMask", &ExposeTriggerEvents::_layerMask)
        .Field("_onTriggerEnter", &ExposeTriggerEvents::_onTriggerEnter)
        .Field("_onTriggerExit", &ExposeTriggerEvents::_onTriggerExit);
    registry.RegisterComponent<ExposeLifecycleEvents>("ExposeLifecycleEvents")
        .Field("_onAwake", &ExposeLifecycleEvents::_onAwake)
        .Field("_onStart", &ExposeLifecycleEvents::_onStart)
        .Field("_onDestroy", &ExposeLifecycleEvents::_onDestroy)
        .Field("_onEnable", &ExposeLifecycleEvents::_onEnable)
        .Field("_onDisable", &ExposeLifecycleEvents::_onDisable);
}

}  // namespace

void RegisterVariablesTypes(TypeRegistry& registry) {
    RegisterEnums(registry);
    RegisterReferences(registry);
    RegisterVariables(registry);
    RegisterComponents(registry);
}

/*
 * Fills references from JSON objects and remaps the object links inside them, using one field
 * table per reference type instead of a reader per type. FieldCodec passes an untyped owner and
 * the table from StructLayout to ReadStruct or RemapStruct, which find each field through its
 * address function. Enum fields are then assigned by name, the others go to the codec of their own
 * type. The tables for the DepthSealed types leave out the nested conditions or operand, which
 * ends the nesting.
 */
#include "game/variables/ReferenceFields.h"

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/camera/Camera.h"
#include "engine/data/FieldReader.h"
#include "engine/data/TypeRegistry.h"

namespace struct_field_detail {

namespace {

// Reads an enum value by name with the names the registry knows for its type.
bool ReadEnumField(const StructField& field, void* target, const nlohmann::json& value, FieldReader& reader) {
    // The lookup is by C++ type at read time, so an enum missing from the registry fails here even
    // when the name in the content is right.
    const EnumInfo* info = reader.registry().FindEnum(field.enumType);
    if (info == nullptr) {
        reader.Error("the enum of this field is not registered");
        return false;
    }
    if (!value.is_string()) {
        reader.WrongType(value, "the name of a " + info->name);
        return false;
    }
    const auto& text = value.get_ref<const std::string&>();
    // Gathers the names passed over, for the error after the loop. With the names Value and
    // Format, the text "format" matches neither, since case counts, and the error offers "Value,
    // Format".
    std::string known;
    for (const auto& [name, number] : info->values) {
        if (name == text) {
            field.assignEnum(target, number);
            return true;
        }
        known += (known.empty() ? "" : ", ") + name;
    }
    reader.Error("'" + text + "' is not a " + info->name + " (one of " + known + ")");
    return false;
}

}  // namespace

// Fields absent from the object keep the values they had, so an empty object succeeds and changes
// nothing. A bad field does not stop the loop: the rest are still read and all mistakes are
// reported in one pass, which means a false result can leave the owner partly filled.
bool ReadStruct(void* owner, const nlohmann::json& value, FieldReader& reader,
                std::span<const StructField> fields) {
    if (!value.is_object()) {
        reader.WrongType(value, "an object of field values");
        return false;
    }
    // Kept because the loop replaces the reader's label: under "_reference", the key "_value" is
    // reported as "_reference._value".
    const std::string label = reader.field();
    bool ok = true;
    for (const auto& [name, fieldValue] : value.items()) {
        reader.SetField(label + "." + name);
        const StructField* field = nullptr;
        for (const StructField& candidate : fields) {
            if (name == candidate.name) {
                field = &candidate;
                break;
            }
        }
        if (field == nullptr) {
            reader.Error("unknown field");
            ok = false;
            continue;
        }
        // An enum entry has no codec (its type is null), so assignEnum has to be tested before
        // type is used.
        void* target = field->address(owner);
        const bool read = field->assignEnum != nullptr ? ReadEnumField(*field, target, fieldValue, reader)
                                                       : field->type->read(target, fieldValue, reader);
        // The read has already run at this point, so an earlier failure never skips a later field.
        ok = read && ok;
    }
    // Puts the caller's label back, so that errors it reports afterwards name the outer field and
    // not the last key read here.
    reader.SetField(label);
    return ok;
}

void RemapStruct(void* owner, const ObjectRemap& remap, std::span<const StructField> fields) {
    for (const StructField& field : fields) {
        // Enum entries have a null type, and a field type may have no remap function; both are
        // passed over.
        if (field.type != nullptr && field.type->remap != nullptr) {
            field.type->remap(field.address(owner), remap);
        }
    }
}

}  // namespace struct_field_detail

namespace {

// Members are named through R, even inherited ones, because FieldOf casts the untyped owner
// straight to R. The owner must therefore point to an R.
template <class R>
std::vector<StructField> PlainReference() {
    return {FieldOf<&R::_value, R>("_value"), FieldOf<&R::_variable, R>("_variable")};
}

template <class R>
std::vector<StructField> BoolReferenceLevel() {
    return {FieldOf<&R::_value, R>("_value"),
            FieldOf<&R::_variable, R>("_variable"),
            FieldOf<&R::_mode, R>("_mode"),
            FieldOf<&R::_invert, R>("_invert"),
            FieldOf<&R::_firstOperandVariable, R>("_firstOperandVariable"),
            FieldOf<&R::_comparator, R>("_comparator"),
            FieldOf<&R::_secondOperandType, R>("_secondOperandType"),
            FieldOf<&R::_secondOperandVariable, R>("_secondOperandVariable"),
            FieldOf<&R::_secondOperandFloat, R>("_secondOperandFloat"),
            FieldOf<&R::_secondOperandInt, R>("_secondOperandInt"),
            FieldOf<&R::_secondOperandString, R>("_secondOperandString"),
            FieldOf<&R::_logicOperator, R>("_logicOperator")};
}
// Used for the levels that can still nest conditions. DepthSealed takes BoolReferenceLevel
// directly, so "_conditions" there is an unknown field.
template <class R>
std::vector<StructField> BoolReferenceWithConditionsLevel() {
    std::vector<StructField> fields = BoolReferenceLevel<R>();
    fields.push_back(FieldOf<&R::_conditions, R>("_conditions"));
    return fields;
}

// Adds the arithmetic fields to the plain pair. DepthSealed uses PlainReference instead, so an
// "_operand" written at that level is rejected.
template <class R>
std::vector<StructField> FloatReferenceWithOperandLevel() {
    std::vector<StructField> fields = PlainReference<R>();
    fields.push_back(FieldOf<&R::_operation, R>("_operation"));
    fields.push_back(FieldOf<&R::_operand, R>("_operand"));
    return fields;
}

}  // namespace

// The table is built on the first call and never changed, so the returned span stays valid for
// later callers. A braced list passed as Make needs parentheses around it, or the preprocessor
// would split it at its commas.
#define PACTUM_DEFINE_LAYOUT(Type, Make)                        \
    std::span<const StructField> StructLayout<Type>::Fields() { \
        static const std::vector<StructField> fields = Make;    \
        return fields;                                          \
    }

// Each type here needs its PACTUM_STRUCT_LAYOUT declaration in the header. A declaration without a
// definition here compiles but fails to link once its fields are used.
PACTUM_DEFINE_LAYOUT(IntReference, PlainReference<IntReference>())
PACTUM_DEFINE_LAYOUT(BoolReference, BoolReferenceWithConditionsLevel<BoolReference>())
PACTUM_DEFINE_LAYOUT(BoolReferenceBase::DepthOne,
                     BoolReferenceWithConditionsLevel<BoolReferenceBase::DepthOne>())
PACTUM_DEFINE_LAYOUT(BoolReferenceBase::DepthTwo,
                     BoolReferenceWithConditionsLevel<BoolReferenceBase::DepthTwo>())
PACTUM_DEFINE_LAYOUT(BoolReferenceBase::DepthSealed, BoolReferenceLevel<BoolReferenceBase::DepthSealed>())
PACTUM_DEFINE_LAYOUT(FloatReference, FloatReferenceWithOperandLevel<FloatReference>())
PACTUM_DEFINE_LAYOUT(FloatReferenceBase::DepthOne,
                     FloatReferenceWithOperandLevel<FloatReferenceBase::DepthOne>())
PACTUM_DEFINE_LAYOUT(FloatReferenceBase::DepthTwo,
                     FloatReferenceWithOperandLevel<FloatReferenceBase::DepthTwo>())
PACTUM_DEFINE_LAYOUT(FloatReferenceBase::DepthSealed, PlainReference<FloatReferenceBase::DepthSealed>())
PACTUM_DEFINE_LAYOUT(StringReference,
                     (std::vector<StructField>{
                         FieldOf<&StringReference::_value, StringReference>("_value"),
                         FieldOf<&StringReference::_variable, StringReference>("_variable"),
                         FieldOf<&StringReference::_mode, StringReference>("_mode"),
                         FieldOf<&StringReference::_format, StringReference>("_format"),
                         FieldOf<&StringReference::_formatArguments, StringReference>("_formatArguments")}))
PACTUM_DEFINE_LAYOUT(
    StringReference::FormatArgument,
    (std::vector<StructField>{
        FieldOf<&StringReference::FormatArgument::_string, StringReference::FormatArgument>("_string"),
        FieldOf<&StringReference::FormatArgument::_variable, StringReference::FormatArgument>("_variable")}))
PACTUM_DEFINE_LAYOUT(Vector3Reference, PlainReference<Vector3Reference>())
PACTUM_DEFINE_LAYOUT(Project::Vector3Reference, PlainReference<Project::Vector3Reference>())
PACTUM_DEFINE_LAYOUT(ColorReference, PlainReference<ColorReference>())
// Sprites cannot be named in content yet: only the variable is read.
PACTUM_DEFINE_LAYOUT(SpriteReference,
                     (std::vector<StructField>{
                         FieldOf<&SpriteReference::_variable, SpriteReference>("_variable")}))
PACTUM_DEFINE_LAYOUT(TransformReference, PlainReference<TransformReference>())
PACTUM_DEFINE_LAYOUT(GameObjectReference, PlainReference<GameObjectReference>())
PACTUM_DEFINE_LAYOUT(CameraReference, PlainReference<CameraReference>())
PACTUM_DEFINE_LAYOUT(EmptyScriptableObjectReference, PlainReference<EmptyScriptableObjectReference>())

#undef PACTUM_DEFINE_LAYOUT

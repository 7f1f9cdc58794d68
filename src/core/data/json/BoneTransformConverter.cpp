/*
 * Links a bone reference with its name in JSON: reading looks the name up under
 * CurrentTemplateRoot, which must be set beforehand, and writing gives an empty value for no bone.
 */
#include "core/data/json/BoneTransformConverter.h"

#include "engine/scene/Object.h"

namespace JsonConverters
{
void BoneTransformConverter::ReadJson(const JsonValue& json, const Type&, void* value, const JsonSettings&) const
{
    *static_cast<Ref<Object>*>(value) = CurrentTemplateRoot ? CurrentTemplateRoot->Find(json.Text()) : nullptr;
}

JsonValue BoneTransformConverter::WriteJson(const Type&, const void* value) const
{
    const auto& bone = *static_cast<const Ref<Object>*>(value);
    return bone ? JsonValue(bone->Name()) : JsonValue();
}
} // namespace JsonConverters

#pragma once

#include "engine/reflect/Json.h"

class Object;

namespace JsonConverters
{
// A `Ref<Object>` to a bone, as the bone's name.
class BoneTransformConverter : public JsonConverter
{
public:
    // The model among whose children names are looked up. While it is empty, every name reads as no bone.
    static inline Ref<Object> CurrentTemplateRoot;

    void ReadJson(const JsonValue& json, const Type& type, void* value, const JsonSettings& settings) const override;
    JsonValue WriteJson(const Type& type, const void* value) const override;
};
} // namespace JsonConverters

#pragma once

#include "engine/runtime/Math.h"
#include "engine/runtime/Ref.h"

#include <string_view>

class Object;

// Makes the fighters of a battle that nobody watches: the same templates as the view loads, on the rules' bodies,
// with no pool of fallen monsters.
namespace HeadlessFighters
{
// Fills the slots of `FighterMaker`, in a program that links no view.
void Install();
// A fighter's model from its bundle, placed and facing its way. The view's maker loads its models so too.
Ref<Object> LoadModel(std::string_view bundle, std::string_view name, Vec3 position, Quat rotation);
} // namespace HeadlessFighters

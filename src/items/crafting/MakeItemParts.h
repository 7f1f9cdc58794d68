#pragma once

#include "core/data/records/ItemProto.h"
#include "engine/runtime/Ref.h"

class PopupMakeItemDropInfo;
struct UserData;

// What the crafting windows show alike.
namespace MakeItemParts
{
UserData& User();

std::string NameOf(const ProtoData::ItemProto& proto);

int HiddenRuneStars(const ProtoData::ItemProto& proto);

std::string Stars(int count);

Ref<PopupMakeItemDropInfo> DropInfoPopup();
} // namespace MakeItemParts

/*
 * Marks the shared life record dead, and frees it unless handles remain.
 */
#include "engine/runtime/Ref.h"

Entity::~Entity()
{
    mLife->Target = nullptr;
    mLife->Destroyed = true;
    if (--mLife->Holders == 0)
        delete mLife;
}

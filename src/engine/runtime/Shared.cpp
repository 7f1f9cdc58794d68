/*
 * Reports a null access as an exception that names the record's type.
 */
#include "engine/runtime/Shared.h"

#include "engine/runtime/TypeName.h"

void ThrowNullAccess(const std::type_info& pointerType)
{
    std::string name = TypeName(pointerType);
    // `Shared` passes the type `T*`, so this drops the star: `Door*` reads `Door`.
    name.pop_back();
    throw std::logic_error("Used a missing " + name);
}

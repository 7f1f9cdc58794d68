/*
 * Demangles a type's name for reading, and falls back to the raw name when that fails.
 */
#include "engine/runtime/TypeName.h"

#include <cxxabi.h>

std::string TypeName(const std::type_info& type)
{
    // `__cxa_demangle` returns memory from `malloc`, so `free` must release it.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

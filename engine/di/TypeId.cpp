/*
 * Demangles a type's runtime name for messages, keeping the raw name when that fails.
 */
#include "engine/di/TypeId.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string TypeName(const std::type_info& info) {
    int status = 0;
    // The demangled buffer comes from malloc, so std::free releases it.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(info.name());
}

}  // namespace Engine

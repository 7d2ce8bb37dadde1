#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

namespace Engine {

namespace detail {
struct TypeTag {
    const std::type_info& info;
};
template <class T>
inline constexpr TypeTag kTypeTag{typeid(T)};
}  // namespace detail

// A type as the container knows it. One tag per type in the program, so ids compare and hash as pointers.
using TypeId = const detail::TypeTag*;

template <class T>
TypeId TypeIdOf() {
    return &detail::kTypeTag<std::remove_cv_t<T>>;
}

// The type's name as written in C++ ("Engine::IObjectResolver"), for messages.
std::string TypeName(const std::type_info& info);
inline std::string TypeName(TypeId id) {
    return TypeName(id->info);
}

}  // namespace Engine

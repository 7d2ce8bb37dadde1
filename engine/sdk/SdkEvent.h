/*
 * Gives the engine's event template a name in the SDK namespace.
 */
#pragma once

#include "engine/core/Event.h"

namespace Engine::Sdk {

template <class... Args>
using SdkEvent = Engine::Event<Args...>;

}  // namespace Engine::Sdk

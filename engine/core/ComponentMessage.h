#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScratchList.h"

namespace Engine {

// Calls `call(receiver, component)` for each active and enabled component of `go` that implements I, as they
// stand when the message is sent; one that an earlier handler destroyed or disabled is skipped. The receivers
// are listed in kept memory: animation events and effect stops all through a fight ask the heap for nothing.
template <class I, class F>
void SendToComponents(GameObject& go, F&& call) {
    ScratchList<std::vector<std::shared_ptr<LifeBlock>>> scratch;
    std::vector<std::shared_ptr<LifeBlock>>& receivers = scratch.Get();
    for (int i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c)) receivers.push_back(c->LifeHandle());
    }
    for (const auto& life : receivers) {
        auto* c = static_cast<Component*>(life->object);
        if (!c || !c->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<I*>(c), c);
    }
}

}  // namespace Engine

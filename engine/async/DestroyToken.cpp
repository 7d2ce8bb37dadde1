#include "engine/async/DestroyToken.h"

#include <unordered_map>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Engine {

namespace {

class DestroyTokens : public RuntimeService {
public:
    // Nodes from the block pool: objects of a fight ask for their token and go all the time. An entry goes with
    // its object's destroy listener (run at once for an object already past them), so a life block that serves
    // a later object never finds a token of the one before.
    using Entry = std::pair<const LifeBlock* const, CancellationTokenSource>;
    std::unordered_map<const LifeBlock*, CancellationTokenSource, std::hash<const LifeBlock*>,
                       std::equal_to<const LifeBlock*>, BlockPoolAllocator<Entry>>
        sources;
};

CancellationToken Cancelled() {
    CancellationTokenSource s;
    s.Cancel();
    return s.Token();
}

}  // namespace

CancellationToken GetCancellationTokenOnDestroy(const GameObject* object) {
    if (!object || object->LifeHandle()->object != object) return Cancelled();
    auto& tokens = Runtime::Current().GetService<DestroyTokens>();
    const LifeBlock* key = object->LifeHandle().get();
    if (auto it = tokens.sources.find(key); it != tokens.sources.end()) return it->second.Token();
    CancellationTokenSource source;
    tokens.sources.emplace(key, source);
    const_cast<GameObject*>(object)->AddDestroyListener([key, source]() mutable {
        source.Cancel();
        if (Runtime* rt = Runtime::TryCurrent()) rt->GetService<DestroyTokens>().sources.erase(key);
    });
    return source.Token();
}

CancellationToken GetCancellationTokenOnDestroy(const Component* component) {
    if (!component || component->LifeHandle()->object != component) return Cancelled();
    return GetCancellationTokenOnDestroy(component->GetGameObject());
}

}  // namespace Engine

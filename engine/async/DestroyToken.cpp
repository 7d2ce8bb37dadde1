#include "engine/async/DestroyToken.h"

#include <optional>
#include <unordered_map>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Engine {

namespace {

class DestroyTokens : public RuntimeService {
public:
    struct Source {
        int instanceId;  // a life block outlives its object and may serve another one
        CancellationTokenSource source;
    };
    // Nodes from the block pool: objects of a fight ask for their token and go all the time.
    using Entry = std::pair<const LifeBlock* const, Source>;
    std::unordered_map<const LifeBlock*, Source, std::hash<const LifeBlock*>, std::equal_to<const LifeBlock*>,
                       BlockPoolAllocator<Entry>>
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
    const int id = object->GetInstanceID();
    std::optional<CancellationTokenSource> stale;
    if (auto it = tokens.sources.find(key); it != tokens.sources.end()) {
        if (it->second.instanceId == id) return it->second.source.Token();
        // Left by an object that asked once its destroy listeners had run (so none cancels it), whose life block
        // now serves this one: that object is gone, its token ends here.
        stale = std::move(it->second.source);
        tokens.sources.erase(it);
    }
    CancellationTokenSource source;
    tokens.sources.emplace(key, DestroyTokens::Source{id, source});
    const_cast<GameObject*>(object)->AddDestroyListener([key, id, source]() mutable {
        source.Cancel();
        if (Runtime* rt = Runtime::TryCurrent()) {
            auto& sources = rt->GetService<DestroyTokens>().sources;
            if (auto it = sources.find(key); it != sources.end() && it->second.instanceId == id) sources.erase(it);
        }
    });
    if (stale) stale->Cancel();
    return source.Token();
}

CancellationToken GetCancellationTokenOnDestroy(const Component* component) {
    if (!component || component->LifeHandle()->object != component) return Cancelled();
    return GetCancellationTokenOnDestroy(component->GetGameObject());
}

}  // namespace Engine

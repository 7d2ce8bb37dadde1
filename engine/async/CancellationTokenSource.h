#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/async/CancellationToken.h"

namespace Engine {

// Owns a cancellation. Copies share the same cancellation (as the original's reference type does).
class CancellationTokenSource {
public:
    CancellationTokenSource();

    // Cancelled when any of the given tokens is.
    static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);

    CancellationToken Token() const;
    bool IsCancellationRequested() const { return _state->cancelled; }
    void Cancel();
    // Detaches from linked tokens. The token stays valid and keeps its state.
    void Dispose();

private:
    std::shared_ptr<detail::CancellationState> _state;
    using Links = std::vector<CancellationTokenRegistration>;
    // Only a linked source has links; made before any copy of it exists, so every copy shares them.
    std::shared_ptr<Links> _links;
};

}  // namespace Engine

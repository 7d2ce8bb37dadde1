#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/combat/IErasable.h"

// An enemy projectile's erasable side: hands an erase to the callback its view installed.
class ErasableCollision : public Engine::Component, public IErasable {
public:
    ErasableCollision() = default;
    ErasableCollision(const ErasableCollision& other) : Component(other) {}

    void Setup(std::function<void()> onErase) { this->onErase = std::move(onErase); }
    void Erase() override {
        if (onErase) onErase();
    }

private:
    std::function<void()> onErase;
};

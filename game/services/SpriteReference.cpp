/*
 * Serves sprites from one list in two ways: by position straight from the list, and by name
 * through a map that OnEnable has to build first.
 */
#include "game/services/SpriteReference.h"

#include "engine/core/Log.h"

void SpriteReference::OnEnable(bool isPlaying) {
    // A second call stops here, so sprites set after the first build are found by position but not
    // by name.
    if (!isPlaying || _spriteDict) return;
    _spriteDict = std::make_unique<std::unordered_map<std::string, std::shared_ptr<Engine::Sprite>>>();
    _spriteDict->reserve(_spriteList.size());
    for (const auto& sprite : _spriteList)
        if (sprite) _spriteDict->try_emplace(sprite->Name(), sprite);
}

std::shared_ptr<Engine::Sprite> SpriteReference::GetSpriteAt(int index) const {
    // With three sprites in the list, 1 and 2 are served and 3 is refused.
    if (index >= 1 && static_cast<size_t>(index) < _spriteList.size()) return _spriteList[static_cast<size_t>(index)];
    Engine::Log::Warning("SpriteReference: no sprite at index " + std::to_string(index), this);
    return nullptr;
}

std::shared_ptr<Engine::Sprite> SpriteReference::GetSprite(const std::string& name) const {
    if (name.empty()) {
        Engine::Log::Warning("SpriteReference: no sprite name given", this);
        return nullptr;
    }
    if (_spriteDict) {
        auto it = _spriteDict->find(name);
        if (it != _spriteDict->end()) return it->second;
    }
    Engine::Log::Warning(name + ": no such sprite in the sprite list", this);
    return nullptr;
}

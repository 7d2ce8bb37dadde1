#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

// A data asset listing sprites, looked up by position or by asset name. Lookups that find nothing warn and give
// null.
class SpriteReference : public Engine::Object {
public:
    void SetSprites(std::vector<std::shared_ptr<Engine::Sprite>> sprites) { _spriteList = std::move(sprites); }
    const std::vector<std::shared_ptr<Engine::Sprite>>& Sprites() const { return _spriteList; }

    // Run when the asset loads: builds the name lookup once (only while playing), the first of two equal names
    // winning.
    void OnEnable(bool isPlaying = true);

    // Positions from 1 on: 0 is refused like a negative index.
    std::shared_ptr<Engine::Sprite> GetSpriteAt(int index) const;
    std::shared_ptr<Engine::Sprite> GetSprite(const std::string& name) const;

private:
    std::vector<std::shared_ptr<Engine::Sprite>> _spriteList;
    std::unique_ptr<std::unordered_map<std::string, std::shared_ptr<Engine::Sprite>>> _spriteDict;
};

/*
 * Declares an asynchronous factory that yields a row's model together with its view. The view is a
 * raw pointer, so the pair shares ownership of the model but not of the view.
 */
#pragma once

#include <memory>
#include <utility>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

class LevelUpMenuItemInitParam;
class LevelUpMenuItemModel;
class LevelUpMenuItemView;

using LevelUpMenuItem = std::pair<std::shared_ptr<LevelUpMenuItemModel>, LevelUpMenuItemView*>;

// Creates the level-up menu's rows.
class ILevelUpMenuItemFactory {
public:
    virtual ~ILevelUpMenuItemFactory() = default;
    virtual Engine::Task<LevelUpMenuItem> CreateAsync(const LevelUpMenuItemInitParam& param,
                                                      Engine::CancellationToken ct) = 0;
};

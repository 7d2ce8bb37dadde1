/*
 * Joins one row's view and model for as long as the row's scope lives. All the work is done in the
 * constructor, so resolving the presenter is enough, and disposing it ends the model's stream of
 * taps.
 */
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"

class LevelUpMenuItemInitParam;
class LevelUpMenuItemModel;
class LevelUpMenuItemView;

// Binds a row's tap to its model; the menu presenter writes the row's texts and button state itself.
class LevelUpMenuItemPresenter : public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<LevelUpMenuItemInitParam, Engine::Ref<LevelUpMenuItemView>, LevelUpMenuItemModel>;
    LevelUpMenuItemPresenter(std::shared_ptr<LevelUpMenuItemInitParam> param, Engine::Ref<LevelUpMenuItemView> view,
                             std::shared_ptr<LevelUpMenuItemModel> model);
    // Dispose may already have been called by then; the _disposed flag makes the second call do
    // nothing.
    ~LevelUpMenuItemPresenter() override { Dispose(); }
    LevelUpMenuItemPresenter(const LevelUpMenuItemPresenter&) = delete;
    LevelUpMenuItemPresenter& operator=(const LevelUpMenuItemPresenter&) = delete;

    void Dispose() override;

private:
    std::shared_ptr<LevelUpMenuItemModel> _model;
    bool _disposed = false;
};

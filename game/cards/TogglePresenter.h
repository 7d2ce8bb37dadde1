#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"

class ToggleModel;
class ToggleView;

// Binds a list's switch to the scene's one card detail switch, which outlives the list.
class TogglePresenter : public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<ToggleView>, ToggleModel>;
    TogglePresenter(Engine::Ref<ToggleView> view, std::shared_ptr<ToggleModel> model);
    ~TogglePresenter() override = default;
    TogglePresenter(const TogglePresenter&) = delete;
    TogglePresenter& operator=(const TogglePresenter&) = delete;

    // The switch belongs to the scene: it is left alone.
    void Dispose() override {}

private:
    Engine::Ref<ToggleView> _view;
    std::shared_ptr<ToggleModel> _model;
};

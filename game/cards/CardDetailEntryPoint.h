#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/Disposable.h"

class CardDetailPresenter;

// Takes the card detail's presenter so that building the scope makes it.
class CardDetailEntryPoint : public Engine::IStartable, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<CardDetailPresenter>;
    explicit CardDetailEntryPoint(std::shared_ptr<CardDetailPresenter> presenter) : _presenter(std::move(presenter)) {}

    void Start() override {}
    void Dispose() override {}

private:
    std::shared_ptr<CardDetailPresenter> _presenter;
};

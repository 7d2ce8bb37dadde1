/*
 * Runs once per row: the constructor hands the view its parent, texts and tap callback, and a tap
 * then travels through the model's Click to whoever subscribed to it.
 */
#include "game/battle_menus/LevelUpMenuItemPresenter.h"

#include "game/battle_menus/LevelUpMenuItemInitParam.h"
#include "game/battle_menus/LevelUpMenuItemModel.h"
#include "game/battle_menus/LevelUpMenuItemView.h"

LevelUpMenuItemPresenter::LevelUpMenuItemPresenter(std::shared_ptr<LevelUpMenuItemInitParam> param,
                                                   Engine::Ref<LevelUpMenuItemView> view,
                                                   std::shared_ptr<LevelUpMenuItemModel> model)
    : _model(std::move(model)) {
    LevelUpMenuItemView* v = view.Get();
    if (!v || !param) return;
    // The model outlives the view's tap: the presenter is disposed with the view.
    std::weak_ptr<LevelUpMenuItemModel> weak = _model;
    v->Setup(param->Parent(), param->Title(), param->IconLabel(), [weak] {
        // The view's callback does not keep the model alive; once the model is gone, a tap does
        // nothing.
        if (auto m = weak.lock()) m->Click();
    });
}

void LevelUpMenuItemPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_model) _model->Dispose();
}

#include "tools/autoplay/MergeStep.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/LifetimeScope.h"
#include "game/cards/MergeCardListLifetimeScope.h"
#include "game/cards/MergeCardListPresenter.h"
#include "game/cards/MergeCardListView.h"
#include "game/cards/MergeCardModel.h"
#include "game/cards/MergeCardView.h"
#include "game/master/CardData.h"
#include "game/services/ButtonView.h"
#include "game/services/DragObject.h"
#include "tools/autoplay/PointerScript.h"

namespace Autoplay {

namespace {

bool MergesWithItsLevel(const CardData& card) {
    return std::any_of(card.Effects.begin(), card.Effects.end(), [](const CardEffectData::Ptr& effect) {
        return effect && effect->EffectType == CardEffectKind::SameLevelMergeable;
    });
}

}  // namespace

bool MergeStep::ArePartners(int dropped, int receiver) {
    const CardData::Ptr a = CardData::GetById(dropped);
    const CardData::Ptr b = CardData::GetById(receiver);
    if (!a || !b || b->LevelUpCardId <= 0) return false;
    const bool joins = (MergesWithItsLevel(*a) && !b->IsRare) || (MergesWithItsLevel(*b) && !a->IsRare);
    if (a->Id != b->Id && !(joins && a->Level == b->Level)) return false;
    const int result = MergesWithItsLevel(*b) ? a->LevelUpCardId : b->LevelUpCardId;
    return result > 0 && CardData::GetById(result) != nullptr;
}

std::optional<MergeStep::Move> MergeStep::Next(const MergeCardListView& list) {
    if (_merges < kMaxMerges) {
        // Which card each cell shows, as the list knows it (read only: the moves are the pointer's). A card
        // scrolled out of sight is left for later: only the cards inside the list's clip are looked at, and only
        // the chosen pair is raycast, so a long list costs a walk over its cells and not a raycast per pair.
        const MergeCardListLifetimeScope* scope = nullptr;
        for (const Engine::Transform* t = list.GetTransform(); t && !scope; t = t->Parent())
            scope = t->GetGameObject()->GetComponent<MergeCardListLifetimeScope>();
        _inSight.clear();
        if (scope && scope->IsBuilt())
            if (const auto presenter = scope->Resolver()->TryResolve<MergeCardListPresenter>())
                for (const MergeCardListPresenter::Card& card : presenter->Cards()) {
                    const MergeCardView* view = card.View.Get();
                    if (!card.Model || card.Model->IsDisposed() || !view || !view->GetDragObject() ||
                        !view->GetGameObject()->ActiveInHierarchy())
                        continue;
                    const Engine::Transform* drag = view->GetDragObject()->GetTransform();
                    const Engine::Vector2 at = PointerScript::ScreenPoint(drag);
                    if (PointerScript::InsideClips(drag, at)) _inSight.push_back({card.Model->CardId, drag, at});
                }
        // A card under something (the window still popping in) is left for later too: asked once a search.
        const auto reached = [](InSight& card) {
            if (card.reaches < 0) card.reaches = PointerScript::Reaches(card.transform, card.at) ? 1 : 0;
            return card.reaches == 1;
        };
        for (InSight& a : _inSight)
            for (InSight& b : _inSight) {
                if (&a == &b || !ArePartners(a.cardId, b.cardId) || !reached(a) || !reached(b)) continue;
                ++_merges;
                return Move{false, a.at, b.at};
            }
    }
    const ButtonView* close = list.CloseButton();
    if (!close || !close->GetButton()) return std::nullopt;
    const Engine::Transform* button = close->GetButton()->GetTransform();
    const Engine::Vector2 at = PointerScript::ScreenPoint(button);
    if (!PointerScript::Reaches(button, at)) return std::nullopt;
    return Move{true, at, at};
}

}  // namespace Autoplay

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
        // Which card each cell shows, as the list knows it (read only: the moves are the pointer's).
        const MergeCardListLifetimeScope* scope = nullptr;
        for (const Engine::Transform* t = list.GetTransform(); t && !scope; t = t->Parent())
            scope = t->GetGameObject()->GetComponent<MergeCardListLifetimeScope>();
        std::vector<std::pair<int, const Engine::Transform*>> cards;
        if (scope && scope->IsBuilt())
            if (const auto presenter = scope->Resolver()->TryResolve<MergeCardListPresenter>())
                for (const MergeCardListPresenter::Card& card : presenter->Cards()) {
                    const MergeCardView* view = card.View.Get();
                    if (card.Model && !card.Model->IsDisposed() && view && view->GetDragObject() &&
                        view->GetGameObject()->ActiveInHierarchy())
                        cards.emplace_back(card.Model->CardId, view->GetDragObject()->GetTransform());
                }
        for (size_t i = 0; i < cards.size(); ++i)
            for (size_t j = 0; j < cards.size(); ++j) {
                if (i == j || !ArePartners(cards[i].first, cards[j].first)) continue;
                const Engine::Vector2 a = PointerScript::ScreenPoint(cards[i].second);
                const Engine::Vector2 b = PointerScript::ScreenPoint(cards[j].second);
                // A card scrolled out of sight, or under something, is left for later.
                if (!PointerScript::Reaches(cards[i].second, a) || !PointerScript::Reaches(cards[j].second, b))
                    continue;
                ++_merges;
                return Move{false, a, b};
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

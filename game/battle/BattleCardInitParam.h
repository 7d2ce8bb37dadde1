#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/master/CardData.h"

// What one battle card is made from: its card, its place in the deck, the lane's anchors and, for a picked
// card, where the pickup window showed it.
class BattleCardInitParam {
public:
    struct Anchors {
        Engine::Ref<Engine::Transform> Deck;
        Engine::Ref<Engine::Transform> LaneStart;
        Engine::Ref<Engine::Transform> LaneEnd;
        Engine::Ref<Engine::Transform> Activate;
        Engine::Ref<Engine::Transform> Graveyard;
        Engine::Ref<Engine::Transform> NewCard;
    };

    // A deck card.
    BattleCardInitParam(CardData::Ptr cardData, int listPosition, int deckSize, bool faceUp, Anchors anchors)
        : CardDataValue(std::move(cardData)),
          ListPosition(listPosition),
          DeckSize(deckSize),
          FaceUp(faceUp),
          AnchorsValue(anchors) {}
    // A picked card: deck size 0, shown first at the pickup's position and scale.
    BattleCardInitParam(CardData::Ptr cardData, int listPosition, bool faceUp, Anchors anchors,
                        Engine::Vector3 initialPosition, Engine::Vector3 initialScale)
        : CardDataValue(std::move(cardData)),
          ListPosition(listPosition),
          DeckSize(0),
          FaceUp(faceUp),
          AnchorsValue(anchors),
          InitialPosition(initialPosition),
          InitialScale(initialScale),
          HasInitialTransform(true) {}

    const CardData::Ptr CardDataValue;
    const int ListPosition;
    const int DeckSize;
    const bool FaceUp;
    const Anchors AnchorsValue;
    const Engine::Vector3 InitialPosition{};
    const Engine::Vector3 InitialScale{1.0f, 1.0f, 1.0f};
    const bool HasInitialTransform = false;
};

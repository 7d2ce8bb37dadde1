#pragma once

#include <optional>
#include <vector>

#include "engine/core/Vector2.h"

class MergeCardListView;

namespace Engine {
class Transform;
}

namespace Autoplay {

// The merge list's part of a run: drag a card onto a partner while one is on the screen, then close the list.
class MergeStep {
public:
    struct Move {
        bool close = false;
        // A drag from one card onto its partner, or the close button's point.
        Engine::Vector2 from{};
        Engine::Vector2 to{};
    };

    // Begins a new opening of the list.
    void Reset() { _merges = 0; }
    // The next move on an open list; none while what it would touch is covered.
    std::optional<Move> Next(const MergeCardListView& list);
    int Merges() const { return _merges; }

    // Merging `dropped` onto `receiver` makes a card the catalogue knows: the same card with a next level, or a
    // card that merges with any card of its level meeting one of that level.
    static bool ArePartners(int dropped, int receiver);

private:
    struct InSight {
        int cardId = 0;
        const Engine::Transform* transform = nullptr;
        Engine::Vector2 at{};
        // Whether a tap at `at` reaches the card: -1 until asked.
        int reaches = -1;
    };

    // Enough for any deck; a list that kept offering pairs past it would be a fault of the list.
    static constexpr int kMaxMerges = 40;
    int _merges = 0;
    // The cards a search may drag, kept to reuse its storage.
    std::vector<InSight> _inSight;
};

}  // namespace Autoplay

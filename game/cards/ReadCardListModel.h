#pragma once

#include <memory>
#include <vector>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

enum class ReadCardListVisibility : int {
    Show = 0,
    Hide = 1,
};

// The read-only deck list: the deck's card ids and whether the list is open. The ids are the deck controller's
// own list, shared: the list shows whatever the deck holds when it opens.
class ReadCardListModel : public Engine::IDisposable {
public:
    ReadCardListModel() = default;
    ReadCardListModel(const ReadCardListModel&) = delete;
    ReadCardListModel& operator=(const ReadCardListModel&) = delete;

    void Show() { Visibility.SetValue(ReadCardListVisibility::Show); }
    void Dispose() override { Visibility.Dispose(); }

    std::shared_ptr<std::vector<int>> CardIds = std::make_shared<std::vector<int>>();
    Engine::ReactiveProperty<ReadCardListVisibility> Visibility{ReadCardListVisibility::Hide};
};

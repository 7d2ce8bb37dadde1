#pragma once

#include "engine/reactive/ReactiveProperty.h"

// The money box as the level-up screens use it: the money held, the running total of all money ever earned, and
// adding to the held money (a negative amount spends). The battle's money box model implements it.
class IMoneyBox {
public:
    virtual ~IMoneyBox() = default;
    virtual const Engine::ReactiveProperty<int>& ValueProperty() const = 0;
    virtual const Engine::ReactiveProperty<int>& TotalProperty() const = 0;
    virtual int GetValue() const = 0;
    // With `notify` the box counts up (or down) to the new value.
    virtual void Add(int amount, bool notify) = 0;
};

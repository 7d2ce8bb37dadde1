#pragma once

// How many cards the card lane has activated in this scene; enemies hold back their long-range attacks until the
// first one.
class ICardActivationCount {
public:
    virtual ~ICardActivationCount() = default;
    virtual int ActivationCount() const = 0;
};

#pragma once

// An enemy projectile that a player attack can wipe out.
class IErasable {
public:
    virtual ~IErasable() = default;
    virtual void Erase() = 0;
};

/*
 * Interface that passes a damage number and its critical flag to a view.
 */
#pragma once

class IDamageValueView {
public:
    virtual ~IDamageValueView() = default;
    virtual void SetDamageValue(float value, bool isCritical) = 0;
};

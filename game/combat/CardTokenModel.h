#pragma once

#include "game/combat/CounterBoxModel.h"

// The card tokens a boss challenge earns.
class CardTokenModel : public CounterBoxModel {};

#pragma once

#include "game/combat/CounterBoxModel.h"

// The battle's money; a type of its own so that the scene's container holds one of each box.
class MoneyModel : public CounterBoxModel {};

#pragma once

#include "Synth.h"

namespace Sounds {

// Effects: each writes one short sound into a buffer of its own length (see the table in main.cpp).
void ButtonCancel(Buffer& b);
void ButtonPush(Buffer& b);
void CardFlip(Buffer& b);
void CardPut(Buffer& b);
void Coin(Buffer& b);
void DefeatEnemy(Buffer& b);
void EnemyAttack(Buffer& b);
void MergeCard(Buffer& b);
void ThrowWeapon(Buffer& b);
void Walk(Buffer& b);
void WeaponHit(Buffer& b);
void CardSelect(Buffer& b);
void WeaponThunder2(Buffer& b);
void WeaponThunder4(Buffer& b);
void CardDefense(Buffer& b);
void CardJump(Buffer& b);
void CardRecover(Buffer& b);
void CardTornado(Buffer& b);
void AttackFrozen(Buffer& b);
void WeaponCut(Buffer& b);
void WeaponCut2(Buffer& b);
void RareCardPickUp(Buffer& b);
void CardPowerUpMagic(Buffer& b);
void DefenseNoDamage(Buffer& b);
void CardDefenseWood(Buffer& b);
void CardEnhance(Buffer& b);
void CardRankUp(Buffer& b);
void BossWarning(Buffer& b);
void BossWin(Buffer& b);
void WeaponCutShort(Buffer& b);
void BossDefeat(Buffer& b);

// Music: loops whose length is a whole number of bars.
double FieldOneSeconds();
void FieldOne(Buffer& b);
double FieldTwoSeconds();
void FieldTwo(Buffer& b);
double BossBattleSeconds();
void BossBattle(Buffer& b);
double GameOverSeconds();
void GameOver(Buffer& b);

}  // namespace Sounds

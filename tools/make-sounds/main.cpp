// make-sounds: synthesises the game's sound effects and music loops into assets/sounds/ as 16-bit mono WAV at
// 22050 Hz. Every run writes the same bytes. Usage: make-sounds <output folder>
//
// Each sound's asset name is the name of its SoundId value, and its file is <name>.wav; the sound facade maps
// an id to its name with this table (BgmId 0..3 map to SoundId 31..34 in the same order):
//
//   SoundId  name                    SoundId  name
//    0       SE_ButtonCancel          18      SE_AttackFrozen
//    1       SE_ButtonPush            19      SE_WeaponCut
//    2       SE_CardFlip              20      SE_WeaponCut2
//    3       SE_CardPut               21      SE_RareCardPickUp
//    4       SE_Coin                  22      SE_CardPowerUpMagic
//    5       SE_DefeatEnemy           23      SE_DefenseNoDamage
//    6       SE_EnemyAttack           24      SE_CardDefenseWood
//    7       SE_MergeCard             25      SE_CardEnhance
//    8       SE_ThrowWeapon           26      SE_CardRankUp
//    9       SE_Walk                  27      SE_BossWarning
//   10       SE_WeaponHit             28      SE_BossWin
//   11       SE_CardSelect            29      SE_WeaponCutShort
//   12       SE_WeaponThunder_2       30      SE_BossDefeat
//   13       SE_WeaponThunder_4       31      BGM_Field01     (loop, BgmId 0)
//   14       SE_CardDefense           32      BGM_Field02     (loop, BgmId 1)
//   15       SE_CardJump              33      BGM_BossBattle  (loop, BgmId 2)
//   16       SE_CardRecover           34      BGM_GameOver    (loop, BgmId 3)
//   17       SE_CardTornado           35      Count: no sound, no file
//
// Effects peak lower and are kept quieter (RMS) than the music, so that at equal volumes no effect is louder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Recipes.h"

namespace {

using namespace Sounds;

struct Entry {
    const char* name;
    double seconds;  // 0: the music's own length
    void (*make)(Buffer&);
    double (*length)();
};

constexpr float kEffectPeak = 0.5f;
constexpr float kEffectLoudness = 0.1f;  // RMS; the quietest loop sits a little above it
constexpr float kMusicPeak = 0.7f;

const Entry kSounds[] = {
    {"SE_ButtonCancel", 0.13, ButtonCancel, nullptr},
    {"SE_ButtonPush", 0.08, ButtonPush, nullptr},
    {"SE_CardFlip", 0.15, CardFlip, nullptr},
    {"SE_CardPut", 0.12, CardPut, nullptr},
    {"SE_Coin", 0.36, Coin, nullptr},
    {"SE_DefeatEnemy", 0.42, DefeatEnemy, nullptr},
    {"SE_EnemyAttack", 0.28, EnemyAttack, nullptr},
    {"SE_MergeCard", 0.5, MergeCard, nullptr},
    {"SE_ThrowWeapon", 0.25, ThrowWeapon, nullptr},
    {"SE_Walk", 0.09, Walk, nullptr},
    {"SE_WeaponHit", 0.23, WeaponHit, nullptr},
    {"SE_CardSelect", 0.1, CardSelect, nullptr},
    {"SE_WeaponThunder_2", 0.7, WeaponThunder2, nullptr},
    {"SE_WeaponThunder_4", 0.85, WeaponThunder4, nullptr},
    {"SE_CardDefense", 0.43, CardDefense, nullptr},
    {"SE_CardJump", 0.29, CardJump, nullptr},
    {"SE_CardRecover", 0.6, CardRecover, nullptr},
    {"SE_CardTornado", 0.8, CardTornado, nullptr},
    {"SE_AttackFrozen", 0.6, AttackFrozen, nullptr},
    {"SE_WeaponCut", 0.2, WeaponCut, nullptr},
    {"SE_WeaponCut2", 0.32, WeaponCut2, nullptr},
    {"SE_RareCardPickUp", 0.9, RareCardPickUp, nullptr},
    {"SE_CardPowerUpMagic", 0.66, CardPowerUpMagic, nullptr},
    {"SE_DefenseNoDamage", 0.13, DefenseNoDamage, nullptr},
    {"SE_CardDefenseWood", 0.19, CardDefenseWood, nullptr},
    {"SE_CardEnhance", 0.6, CardEnhance, nullptr},
    {"SE_CardRankUp", 0.88, CardRankUp, nullptr},
    {"SE_BossWarning", 1.6, BossWarning, nullptr},
    {"SE_BossWin", 1.8, BossWin, nullptr},
    {"SE_WeaponCutShort", 0.12, WeaponCutShort, nullptr},
    {"SE_BossDefeat", 1.4, BossDefeat, nullptr},
    {"BGM_Field01", 0.0, FieldOne, FieldOneSeconds},
    {"BGM_Field02", 0.0, FieldTwo, FieldTwoSeconds},
    {"BGM_BossBattle", 0.0, BossBattle, BossBattleSeconds},
    {"BGM_GameOver", 0.0, GameOver, GameOverSeconds},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sounds <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    int failures = 0;
    for (const Entry& e : kSounds) {
        const bool loop = e.length != nullptr;
        Buffer buffer(loop ? e.length() : e.seconds, loop);
        e.make(buffer);
        const std::string path = (folder / (std::string(e.name) + ".wav")).string();
        if (!buffer.Write(path, loop ? kMusicPeak : kEffectPeak, loop ? 0.0f : kEffectLoudness)) {
            std::fprintf(stderr, "make-sounds: cannot write %s\n", path.c_str());
            ++failures;
            continue;
        }
        std::printf("%-22s %6.2f s\n", e.name, buffer.Seconds());
    }
    return failures ? 1 : 0;
}

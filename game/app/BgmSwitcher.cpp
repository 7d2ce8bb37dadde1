#include "game/app/BgmSwitcher.h"

#include "game/services/SoundUtil.h"

void BgmSwitcher::Play(BgmId id) {
    if (id == _currentBgm) return;
    if (_currentHandle != SoundUtil::kInvalidHandle) SoundUtil::StopByHandle(_currentHandle, kFadeSeconds);
    // "No music" (Count) maps to no sound and gives the invalid handle.
    _currentHandle = SoundUtil::Play(SoundUtil::GetBgmSoundId(id), true, SoundKind::BGM);
    _currentBgm = id;
}

void BgmSwitcher::Stop() {
    if (_currentBgm == BgmId::Count) return;
    SoundUtil::StopByHandle(_currentHandle, kFadeSeconds);
    _currentBgm = BgmId::Count;
    _currentHandle = SoundUtil::kInvalidHandle;
}

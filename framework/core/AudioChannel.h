#pragma once

namespace BrelFramework::Fw {

// The framework's audio channels, each routed to one group of the audio manager's mixer.
enum class AudioChannel { Master = 0, Bgm = 1, Se = 2 };

}  // namespace BrelFramework::Fw

#pragma once

namespace Engine {

// The identity the newest object got: unchanged over a stretch in which nothing was made.
int LastObjectInstanceId();

}  // namespace Engine

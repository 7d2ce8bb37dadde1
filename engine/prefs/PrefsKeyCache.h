#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crypto/Bytes.h"

namespace Engine {

// The store's key is costly to derive (PBKDF2 of 100,000 rounds: about 60 ms here, several times that on a phone).
// Each key is derived once per run and kept for the stores opened later in it; a derivation can start on a worker
// thread as soon as the store's file is known, so that the start goes on meanwhile and the store's Open only
// waits for what is left of it. The derivation itself is the store's (PrefsFile::DeriveKey), unchanged.
class PrefsKeyCache {
public:
    using Salt = std::array<uint8_t, 16>;
    using Key = std::shared_ptr<const Bytes>;  // wiped when the last holder lets go

    static PrefsKeyCache& Get();

    // Starts, on a worker thread, the key of the store file at `path`, or of its backup ("<path>.bak") when the
    // file has no readable header. Nothing when neither has one (a new store: Start is for its fresh salt), or
    // when that key is known or under way.
    void Prefetch(const std::filesystem::path& path, std::string_view passphrase);
    // Starts the key for this salt and cost on a worker thread (nothing when it is known or under way); its
    // future, empty for a cost out of the store's range.
    std::shared_future<Key> Start(std::string_view passphrase, const Salt& salt, uint32_t iterations);
    // The key: as derived or being derived (waiting for it), else derived now. Throws what the derivation
    // throws (an out-of-range cost).
    Key KeyFor(std::string_view passphrase, const Salt& salt, uint32_t iterations);

    // Derivations started since the last Clear.
    int Derivations() const { return _derivations; }
    // Forgets every key (waiting for those under way).
    void Clear();

private:
    struct Slot {
        std::string passphrase;
        Salt salt{};
        uint32_t iterations = 0;
        std::shared_future<Key> key;
    };
    std::shared_future<Key> Find(std::string_view passphrase, const Salt& salt, uint32_t iterations, bool start);

    std::mutex _mutex;
    std::vector<Slot> _slots;
    std::atomic<int> _derivations{0};
};

}  // namespace Engine

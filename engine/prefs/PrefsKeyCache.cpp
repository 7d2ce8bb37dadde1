/*
 * Keeps a short list of keys as shared futures, so that several callers can wait for one
 * derivation. Find does the lookup under the mutex and, when asked, starts a worker and adds its
 * slot; Prefetch and Start use it ahead of need, while KeyFor waits for the result outside the
 * lock.
 */
#include "engine/prefs/PrefsKeyCache.h"

#include "engine/core/DurableFile.h"
#include "engine/prefs/PrefsFile.h"

namespace Engine {

namespace {

// A run opens one store; tests open many. The oldest keys beyond these go.
constexpr size_t kMaxKeys = 8;

PrefsKeyCache::Key Derive(const std::string& passphrase, const PrefsKeyCache::Salt& salt, uint32_t iterations) {
    // Allocated as non-const Bytes, which is what allows the deleter to cast const away and wipe
    // them.
    auto* key = new Bytes(PrefsFile::DeriveKey(passphrase, salt, iterations));
    return PrefsKeyCache::Key(key, [](const Bytes* k) {
        SecureWipe(std::span<uint8_t>(const_cast<Bytes*>(k)->data(), k->size()));
        delete k;
    });
}

bool HeaderOf(const std::filesystem::path& path, PrefsHeader& header) {
    DurableFile::ReadResult read = DurableFile::Read(path, PrefsFile::MaxFileSize);
    if (read.outcome != DurableFile::ReadOutcome::Read) return false;
    return PrefsFile::ReadHeader(AsBytes(read.text), header) == PrefsFault::None;
}

}  // namespace

PrefsKeyCache& PrefsKeyCache::Get() {
    static PrefsKeyCache cache;
    return cache;
}

std::shared_future<PrefsKeyCache::Key> PrefsKeyCache::Find(std::string_view passphrase, const Salt& salt,
                                                           uint32_t iterations, bool start) {
    std::lock_guard lock(_mutex);
    for (const Slot& s : _slots)
        if (s.salt == salt && s.iterations == iterations && s.passphrase == passphrase) return s.key;
    if (!start) return {};
    // Slots stay in the order they were added and a hit does not move them, so a ninth key drops
    // the first. Holders of a dropped key keep it alive.
    if (_slots.size() >= kMaxKeys) _slots.erase(_slots.begin());
    Slot slot{std::string(passphrase), salt, iterations, {}};
    slot.key = std::async(std::launch::async, Derive, slot.passphrase, salt, iterations).share();
    ++_derivations;
    _slots.push_back(slot);
    return slot.key;
}

void PrefsKeyCache::Prefetch(const std::filesystem::path& path, std::string_view passphrase) {
    PrefsHeader header;
    // ReadHeader leaves `header` alone on failure, so the backup fills a clean one.
    if (!HeaderOf(path, header) && !HeaderOf(std::filesystem::path(path.string() + ".bak"), header)) return;
    Start(passphrase, header.salt, header.iterations);
}

std::shared_future<PrefsKeyCache::Key> PrefsKeyCache::Start(std::string_view passphrase, const Salt& salt,
                                                            uint32_t iterations) {
    if (passphrase.empty() || iterations < PrefsFile::MinIterations || iterations > PrefsFile::MaxIterations) return {};
    return Find(passphrase, salt, iterations, true);
}

PrefsKeyCache::Key PrefsKeyCache::KeyFor(std::string_view passphrase, const Salt& salt, uint32_t iterations) {
    std::shared_future<Key> key = Find(passphrase, salt, iterations, false);
    if (key.valid()) return key.get();
    if (iterations < PrefsFile::MinIterations || iterations > PrefsFile::MaxIterations)
        return Derive(std::string(passphrase), salt, iterations);  // throws as it always did; nothing kept
    // Another thread may have started this key since the first lookup; Find looks again under the
    // lock, so it is not derived twice.
    return Find(passphrase, salt, iterations, true).get();
}

void PrefsKeyCache::Clear() {
    // Swapped out first so that the waiting below happens without the mutex and other callers are
    // not held up.
    std::vector<Slot> slots;
    {
        std::lock_guard lock(_mutex);
        slots.swap(_slots);
        _derivations = 0;
    }
    for (Slot& s : slots)
        if (s.key.valid()) s.key.wait();
}

}  // namespace Engine

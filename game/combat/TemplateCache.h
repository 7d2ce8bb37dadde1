#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/async/AsyncLazy.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/GameObject.h"
#include "game/services/AddressableLoadUtil.h"

// Object templates by asset key, each loaded once and shared by every request. A load that failed or was
// cancelled leaves the cache, so the next request loads again; a request whose shared load was cancelled by
// another request's token, while its own token still runs, loads again at once.
class TemplateCache {
public:
    explicit TemplateCache(size_t capacity = 0) : _state(std::make_shared<State>()) {
        _state->entries.reserve(capacity);
    }

    // The key is copied only when it is new: a fight asks for the same few templates all the time.
    Engine::Task<std::shared_ptr<Engine::GameObject>> GetAsync(const std::string& key, Engine::CancellationToken ct) {
        return Get(_state, _state->EntryFor(key), std::move(ct));
    }
    size_t Count() const { return _state->entries.size(); }
    bool Contains(const std::string& key) const { return _state->entries.count(key) != 0; }

private:
    using Load = Engine::AsyncLazy<std::shared_ptr<Engine::GameObject>>;
    // A load with its key, which the requests waiting on it need if it fails.
    struct Entry {
        std::string key;
        Load load;
    };
    // Shared with the loads under way, which may finish after the cache's owner has gone.
    struct State;

    static Engine::Task<std::shared_ptr<Engine::GameObject>> LoadTemplate(std::string key,
                                                                          Engine::CancellationToken ct) {
        Engine::Task<std::shared_ptr<Engine::GameObject>> load =
            AddressableLoadUtil::LoadAsync<Engine::GameObject>(key, std::move(ct), false);
        std::shared_ptr<Engine::GameObject> loaded = co_await load;
        co_return loaded;
    }

    struct State {
        std::unordered_map<std::string, std::shared_ptr<Entry>> entries;

        std::shared_ptr<TemplateCache::Entry> EntryFor(const std::string& key) {
            std::shared_ptr<TemplateCache::Entry>& entry = entries[key];
            if (!entry)
                entry = std::make_shared<TemplateCache::Entry>(TemplateCache::Entry{
                    key, Load([key](Engine::CancellationToken token) { return LoadTemplate(key, std::move(token)); })});
            return entry;
        }

        void Drop(const std::shared_ptr<TemplateCache::Entry>& failed) {
            auto it = entries.find(failed->key);
            if (it != entries.end() && it->second == failed) entries.erase(it);
        }
    };

    static Engine::Task<std::shared_ptr<Engine::GameObject>> Get(std::shared_ptr<State> self,
                                                                 std::shared_ptr<Entry> entry,
                                                                 Engine::CancellationToken ct) {
        for (int attempt = 0;; ++attempt) {
            bool retry = false;
            try {
                Engine::Task<std::shared_ptr<Engine::GameObject>> wait = entry->load.GetAsync(ct);
                std::shared_ptr<Engine::GameObject> loaded = co_await wait;
                co_return loaded;
            } catch (const Engine::OperationCanceledException&) {
                self->Drop(entry);
                if (ct.IsCancellationRequested() || attempt > 0) throw;
                retry = true;
            } catch (...) {
                self->Drop(entry);
                throw;
            }
            if (!retry) break;
            entry = self->EntryFor(entry->key);  // the failed entry holds the key until the new one is made
        }
        co_return nullptr;
    }

    std::shared_ptr<State> _state;
};

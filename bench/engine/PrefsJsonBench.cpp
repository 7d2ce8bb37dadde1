#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/text/NumberFormat.h"

using namespace Engine;

namespace {

struct BenchRow {
    int ID = 0;
    std::string Name;
    float Power = 0;
    int64_t Ticks = 0;
    std::vector<int> Ids;
    static auto JsonMembers() {
        return std::tuple{JsonMember("ID", &BenchRow::ID), JsonMember("Name", &BenchRow::Name),
                          JsonMember("Power", &BenchRow::Power), JsonMember("Ticks", &BenchRow::Ticks),
                          JsonMember("Ids", &BenchRow::Ids)};
    }
};

struct BenchTable {
    std::vector<BenchRow> Rows;
    static auto JsonMembers() { return std::tuple{JsonMember("Rows", &BenchTable::Rows)}; }
};

BenchTable MakeTable(int rows) {
    BenchTable table;
    for (int i = 0; i < rows; ++i)
        table.Rows.push_back({i + 1,
                              "Card" + std::to_string(i),
                              1.5f * static_cast<float>(i),
                              638790624000000000 + i,
                              {i, i + 1, i + 2, i + 3}});
    return table;
}

// A master table of `n` rows: text to records, as the master loader does at start-up.
void BM_JsonReadTable(benchmark::State& state) {
    const std::string text = ToJsonText(MakeTable(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        BenchTable table;
        benchmark::DoNotOptimize(FromJsonText(text, table));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonReadTable)->Arg(100)->Arg(1000);

void BM_JsonWriteTable(benchmark::State& state) {
    const BenchTable table = MakeTable(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ToJsonText(table));
}
BENCHMARK(BM_JsonWriteTable)->Arg(100)->Arg(1000);

// Sealing and opening a store holding a saved document of `n` bytes (no disk, no key derivation).
void BM_PrefsEncodeDecode(benchmark::State& state) {
    PrefsEntries entries;
    entries["SaveData"] = std::string(static_cast<size_t>(state.range(0)), 'x');
    entries["Volume"] = 0.5f;
    const Bytes key(PrefsFile::KeySize, 1);
    const Bytes salt(PrefsFile::SaltSize, 2);
    for (auto _ : state) {
        Bytes file = PrefsFile::Encode(entries, key, salt, PrefsFile::DefaultIterations);
        PrefsHeader header;
        PrefsFile::ReadHeader(file, header);
        PrefsEntries back;
        benchmark::DoNotOptimize(PrefsFile::Decode(file, header, key, back));
    }
}
BENCHMARK(BM_PrefsEncodeDecode)->Arg(1 << 10)->Arg(64 << 10);

// The key derivation that every Open pays once.
void BM_PrefsDeriveKey(benchmark::State& state) {
    const Bytes salt(PrefsFile::SaltSize, 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(PrefsFile::DeriveKey("passphrase", salt, PrefsFile::DefaultIterations));
}
BENCHMARK(BM_PrefsDeriveKey)->Unit(benchmark::kMillisecond);

// A whole durable Save of a 16 KB document: encrypt, write, fsync, two renames, folder syncs.
void BM_PrefsSave(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() / ("vessin-prefs-bench-" + std::to_string(::getpid()));
    EncryptedPrefs prefs;
    prefs.Open(folder, "bench.dat", "passphrase");
    prefs.SetString("SaveData", std::string(16 << 10, 'x'));
    for (auto _ : state) benchmark::DoNotOptimize(prefs.Save());
    std::filesystem::remove_all(folder);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_PrefsSave)->Unit(benchmark::kMicrosecond);

// What the frame's thread pays for the same save written in the background: sealing it and handing it over (the
// write itself is waited for outside the timing, so that every save is a whole one).
void BM_PrefsSaveInBackground(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const auto folder =
        std::filesystem::temp_directory_path() / ("vessin-prefs-bench-bg-" + std::to_string(::getpid()));
    EncryptedPrefs prefs;
    prefs.Open(folder, "bench.dat", "passphrase");
    prefs.SetString("SaveData", std::string(16 << 10, 'x'));
    prefs.Save();  // the key, derived once
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs.SaveInBackground());
        state.PauseTiming();
        prefs.WaitForSaves();
        prefs.TakeFinishedSaves();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_PrefsSaveInBackground)->Unit(benchmark::kMicrosecond);

void BM_FormatFixed(benchmark::State& state) {
    const NumberFormat english;
    double value = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(english.FormatFixed(value, 2));
        value += 1.0;
    }
}
BENCHMARK(BM_FormatFixed);

}  // namespace

#pragma once

// What the fuzz targets share: a check that stops the run, and a scratch data folder of the process's own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include <unistd.h>

namespace Fuzz {

// A target's set-up (once per process) and its handler of one input.
struct Target {
    void (*initialize)() = nullptr;
    int (*run)(const uint8_t* data, size_t size) = nullptr;
};

// The targets linked into a replay of the corpus, by name.
inline std::map<std::string, Target>& Targets() {
    static std::map<std::string, Target> targets;
    return targets;
}

struct Registration {
    Registration(const char* name, Target target) { Targets()[name] = target; }
};

inline void Check(bool condition) {
    if (!condition) std::abort();
}

inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("vessin-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace Fuzz

// VESSIN_FUZZ_INIT(Name) { set-up } and VESSIN_FUZZ_TARGET(Name) { handle data, size } define a target: libFuzzer's
// entry points in the fuzz build, a registered target where the normal tests replay the corpus.
#ifdef VESSIN_FUZZ_REPLAY
#define VESSIN_FUZZ_INIT(Name) static void Name##Initialize()
#define VESSIN_FUZZ_TARGET(Name)                                                                            \
    static int Name##Run(const uint8_t* data, size_t size);                                                 \
    static const Fuzz::Registration Name##Registration(#Name, Fuzz::Target{&Name##Initialize, &Name##Run}); \
    static int Name##Run(const uint8_t* data, size_t size)
#else
#define VESSIN_FUZZ_INIT(Name)                           \
    static void Name##Initialize();                      \
    extern "C" int LLVMFuzzerInitialize(int*, char***) { \
        Name##Initialize();                              \
        return 0;                                        \
    }                                                    \
    static void Name##Initialize()
#define VESSIN_FUZZ_TARGET(Name)                                              \
    static int Name##Run(const uint8_t* data, size_t size);                   \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
        return Name##Run(data, size);                                         \
    }                                                                         \
    static int Name##Run(const uint8_t* data, size_t size)
#endif

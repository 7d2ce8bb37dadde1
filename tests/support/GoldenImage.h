#pragma once

// A drawn frame against its kept picture. With VESSIN_UPDATE_GOLDEN set the drawn frame replaces the kept one
// first (look at it before committing it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Texture.h"

namespace Testing {

// A kept picture in the source tree by its path under tests/ (e.g. "engine/render/data/scene.png"). A compiler
// cache can make __FILE__ relative to the build folder, so the source folder the test runner names comes first.
inline std::filesystem::path GoldenPath(const std::string& underTests) {
    if (const char* assets = std::getenv("VESSIN_ASSETS"))
        return std::filesystem::path(assets).parent_path() / "tests" / underTests;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / underTests;
}

struct ImageDifference {
    int width = 0;
    int height = 0;
    // Pixels whose colour differs by more than the tolerance in any channel.
    int differing = 0;
};

// Fails the test (fatally) when either picture cannot be read or their sizes differ.
inline void CompareWithGolden(const std::filesystem::path& drawn, const std::filesystem::path& golden, int tolerance,
                              ImageDifference& result) {
    if (std::getenv("VESSIN_UPDATE_GOLDEN"))
        std::filesystem::copy_file(drawn, golden, std::filesystem::copy_options::overwrite_existing);
    const auto a = Engine::Texture::Load(drawn.string());
    const auto b = Engine::Texture::Load(golden.string());
    ASSERT_NE(a, nullptr) << "cannot read " << drawn;
    ASSERT_NE(b, nullptr) << "no golden image at " << golden;
    ASSERT_EQ(a->Width(), b->Width());
    ASSERT_EQ(a->Height(), b->Height());
    result = {a->Width(), a->Height(), 0};
    const auto& pa = a->Pixels();
    const auto& pb = b->Pixels();
    for (size_t i = 0; i + 3 < pa.size() && i + 3 < pb.size(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c)
            d = std::max(d, std::abs(static_cast<int>(pa[i + c]) - static_cast<int>(pb[i + c])));
        if (d > tolerance) ++result.differing;
    }
}

}  // namespace Testing

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Texture.h"

namespace Testing {

// A golden image kept in the source tree at `folder` (from the repo root), beside the test that draws it. A
// compiler cache can make __FILE__ relative to the build folder, so the folder the test runner names (the assets
// folder's parent) comes first.
inline std::filesystem::path GoldenPath(const std::string& folder, const std::string& name, const char* testFile) {
    const char* assets = std::getenv("VESSIN_ASSETS");
    const auto dir = assets ? std::filesystem::path(assets).parent_path() / folder
                            : std::filesystem::path(testFile).parent_path();
    return dir / "data" / name;
}

// The frame at `drawn` against `golden` (replaced by it first when VESSIN_UPDATE_GOLDEN is set). Glyph edges and
// filtering may move by a shade between library versions, so it counts clearly different pixels: fewer than one in
// 200 may differ.
inline void ExpectMatchesGolden(const std::string& drawn, const std::filesystem::path& golden) {
    if (std::getenv("VESSIN_UPDATE_GOLDEN"))
        std::filesystem::copy_file(drawn, golden, std::filesystem::copy_options::overwrite_existing);
    const auto a = Engine::Texture::Load(drawn);
    const auto b = Engine::Texture::Load(golden.string());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr) << "no golden image at " << golden;
    ASSERT_EQ(a->Width(), b->Width());
    ASSERT_EQ(a->Height(), b->Height());
    int different = 0;
    const auto& pa = a->Pixels();
    const auto& pb = b->Pixels();
    for (size_t i = 0; i + 3 < pa.size(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c)
            d = std::max(d, std::abs(static_cast<int>(pa[i + c]) - static_cast<int>(pb[i + c])));
        if (d > 24) ++different;
    }
    EXPECT_LT(different, a->Width() * a->Height() / 200) << "pixels differing from " << golden;
}

}  // namespace Testing

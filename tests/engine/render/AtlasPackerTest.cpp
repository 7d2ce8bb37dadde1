/*
 * Packs lists of picture sizes into pages and checks the resulting placements: inside their page,
 * without overlap, on a new page when one is full, on a page of their own when too large, and on
 * no page when empty. Placements come back in the order of the sizes, so the tests match the two
 * by index. The packer takes the page side, the padding around a picture and the largest side that
 * may share a page.
 */
#include "engine/render/AtlasPacker.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

// Half-open box: x1 and y1 are the first coordinates past it.
struct PackedBox {
    int page, x0, y0, x1, y1;
};

// The rectangle a placement takes with its padding.
PackedBox Taken(const AtlasPacker::Placement& p, const AtlasPacker::Size& s, int pad) {
    // A placement names the corner of the picture itself, inside its padding. A 508 x 508 picture
    // at (2, 2) with padding 2 therefore takes 0 to 512 both ways.
    return {p.page, p.x - pad, p.y - pad, p.x + s.width + pad, p.y + s.height + pad};
}

// The strict comparisons let boxes touch: 0 to 512 and 512 to 1024 share an edge and do not
// overlap.
bool Overlap(const PackedBox& a, const PackedBox& b) {
    return a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

TEST(AtlasPackerTest, PicturesLandAtDistinctPlacesInsideTheirPages) {
    std::vector<AtlasPacker::Size> sizes;
    // A mix like the game's: squares, wide strips, tall pieces, tiny icons, some of the same size.
    for (int i = 0; i < 40; ++i) sizes.push_back({16 + (i * 37) % 240, 16 + (i * 53) % 200});
    sizes.push_back({480, 48});
    sizes.push_back({96, 160});
    // Still under the limit of 600 given below, so even this one shares a page and ownPage stays
    // false throughout.
    sizes.push_back({512, 512});
    AtlasPacker packer(1024, 2, 600);
    const std::vector<AtlasPacker::Placement> at = packer.Pack(sizes);
    ASSERT_EQ(at.size(), sizes.size());
    for (size_t i = 0; i < at.size(); ++i) {
        SCOPED_TRACE(i);
        // These two are ASSERTs because the number is used as an index into Pages() right after.
        ASSERT_GE(at[i].page, 0);
        ASSERT_LT(at[i].page, static_cast<int>(packer.Pages().size()));
        EXPECT_FALSE(at[i].ownPage);
        const AtlasPacker::Page& page = packer.Pages()[static_cast<size_t>(at[i].page)];
        const PackedBox b = Taken(at[i], sizes[i], 2);
        EXPECT_GE(b.x0, 0);
        EXPECT_GE(b.y0, 0);
        EXPECT_LE(b.x1, page.width);
        EXPECT_LE(b.y1, page.height);  // the page is cut down to what it uses, never below
        // Looks back at earlier pictures, which covers each pair once. Padding is part of both
        // boxes, so neighbours may not share it.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(b, Taken(at[j], sizes[j], 2))) << "with " << j;
    }
}

TEST(AtlasPackerTest, WhatDoesNotFitAPageGoesOnTheNext) {
    // Four quarters fill a page exactly; the fifth needs another.
    const std::vector<AtlasPacker::Size> sizes(5, {508, 508});
    AtlasPacker packer(1024, 2, 1024);
    const std::vector<AtlasPacker::Placement> at = packer.Pack(sizes);
    ASSERT_EQ(packer.Pages().size(), 2u);
    int onFirst = 0;
    // The comparison counts as 0 or 1. Each picture takes 508 + 2 * 2 = 512, half a page side, so
    // four fill the first page.
    for (const AtlasPacker::Placement& p : at) onFirst += p.page == 0;
    EXPECT_EQ(onFirst, 4);
    EXPECT_EQ(packer.Pages()[0].height, 1024);
    // A single row is in use here, so the height is cut to 512.
    EXPECT_EQ(packer.Pages()[1].height, 512);
}

TEST(AtlasPackerTest, APictureTooLargeForAPageGetsItsOwn) {
    struct Case {
        AtlasPacker::Size size;
        bool own;
    };
    // Page side 512, packed at most 256 a side.
    const Case cases[] = {
        {{256, 256}, false}, {{257, 10}, true}, {{10, 300}, true}, {{1080, 880}, true}, {{600, 700}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width << " x " << c.size.height);
        AtlasPacker packer(512, 2, 256);
        // The 64 x 64 picture comes first to provide a shared page to compare with.
        const std::vector<AtlasPacker::Placement> at = packer.Pack({{64, 64}, c.size});
        ASSERT_EQ(at.size(), 2u);
        EXPECT_EQ(at[1].ownPage, c.own);
        // The limit is inclusive, and one side over it is enough: 256 x 256 shares the page, 257 x
        // 10 does not.
        if (!c.own) {
            EXPECT_EQ(at[1].page, at[0].page);
            continue;
        }
        EXPECT_NE(at[1].page, at[0].page);
        const AtlasPacker::Page& page = packer.Pages()[static_cast<size_t>(at[1].page)];
        EXPECT_TRUE(page.own);
        // An own page has exactly the size of its picture, with no padding, even beyond the page
        // side of 512.
        EXPECT_EQ(page.width, c.size.width);
        EXPECT_EQ(page.height, c.size.height);
        EXPECT_EQ(at[1].x, 0);
        EXPECT_EQ(at[1].y, 0);
    }
}

TEST(AtlasPackerTest, EmptyPicturesLandNowhere) {
    AtlasPacker packer(256, 1, 256);
    const std::vector<AtlasPacker::Placement> at = packer.Pack({{0, 10}, {10, 0}, {-5, 5}, {8, 8}});
    // A zero or negative side gives page -1, yet the entry stays in the result so that indexes
    // still match the input. The 8 x 8 picture alone opens a page.
    EXPECT_EQ(at[0].page, -1);
    EXPECT_EQ(at[1].page, -1);
    EXPECT_EQ(at[2].page, -1);
    EXPECT_EQ(at[3].page, 0);
    EXPECT_EQ(packer.Pages().size(), 1u);
}

}  // namespace

#pragma once

#include <vector>

namespace Engine {

// Places pictures on texture pages so that sprites drawn one after another share a texture. Pictures keep
// `padding` pixels of their own edge around them (filtering at a picture's edge then reads its own pixels, as
// with a texture of its own); one too large for a page, or larger than `maxPackedSide` on a side, gets a page of
// its own, exactly its size.
class AtlasPacker {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    // Where a picture landed: its top-left pixel on the page, rows counted from the top.
    struct Placement {
        int page = -1;
        int x = 0;
        int y = 0;
        bool ownPage = false;
    };
    struct Page {
        int width = 0;
        int height = 0;
        bool own = false;
    };

    AtlasPacker(int pageSide, int padding, int maxPackedSide);

    // Places every picture (empty ones land nowhere, page -1). Larger pictures go first; shared pages are cut
    // down to the height they use.
    std::vector<Placement> Pack(const std::vector<Size>& sizes);
    const std::vector<Page>& Pages() const { return _pages; }
    int Padding() const { return _padding; }

private:
    // The top of the pages' contents along x: segments of equal height, left to right.
    struct Segment {
        int x = 0;
        int y = 0;
        int width = 0;
    };
    struct Shelf {
        int page = 0;
        std::vector<Segment> skyline;
    };
    bool Place(Shelf& shelf, int w, int h, int& outX, int& outY);

    int _pageSide;
    int _padding;
    int _maxPackedSide;
    std::vector<Page> _pages;
};

}  // namespace Engine

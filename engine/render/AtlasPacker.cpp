/*
 * Packs rectangles into square pages by the skyline method. Pack sorts the pictures and offers
 * each one to the shared pages in the order they were opened; Place searches one page's skyline
 * and, when the picture fits, moves the skyline down past it. Pictures too large to share skip
 * Place and get a page of their own. The page list stays in the packer until the next Pack, while
 * the skylines last just for the call.
 */
#include "engine/render/AtlasPacker.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace Engine {

AtlasPacker::AtlasPacker(int pageSide, int padding, int maxPackedSide)
    : _pageSide(std::max(1, pageSide)), _padding(std::max(0, padding)), _maxPackedSide(std::max(1, maxPackedSide)) {}

// Takes sizes with padding included. On failure the shelf and both outputs stay as they were. The
// skyline covers the whole page width without gaps, and the search and the rebuild rely on that.
bool AtlasPacker::Place(Shelf& shelf, int w, int h, int& outX, int& outY) {
    // Skyline, bottom-left rule (here: top-left, rows run down): the lowest place, then the leftmost.
    std::vector<Segment>& line = shelf.skyline;
    int bestY = INT_MAX;
    int bestX = 0;
    size_t bestIndex = line.size();
    for (size_t i = 0; i < line.size(); ++i) {
        const int x = line[i].x;
        // Segments run left to right, so a later start would stick out as well.
        if (x + w > _pageSide) break;
        int y = 0;
        int covered = 0;
        // The picture rests on the largest y found under its width.
        for (size_t j = i; j < line.size() && covered < w; ++j) {
            y = std::max(y, line[j].y);
            covered += line[j].width;
        }
        if (covered < w || y + h > _pageSide) continue;
        // Strictly less, so the leftmost start wins a tie.
        if (y < bestY) {
            bestY = y;
            bestX = x;
            bestIndex = i;
        }
    }
    if (bestIndex == line.size()) return false;
    // The placed picture becomes one segment; those it covers go, a partly covered one is cut.
    const Segment placed{bestX, bestY + h, w};
    // On an empty page 100 wide, a 30 x 20 picture turns {0, 0, 100} into {0, 20, 30} and {30, 0,
    // 70}; a 30 x 10 one then lands at x 30, y 0.
    std::vector<Segment> next;
    next.reserve(line.size() + 2);
    for (const Segment& s : line) {
        const int end = s.x + s.width;
        if (end <= bestX || s.x >= bestX + w) {
            next.push_back(s);
            continue;
        }
        if (s.x < bestX) next.push_back({s.x, s.y, bestX - s.x});
        // bestX is a segment's start, so just one covered segment passes this test and the placed
        // one goes in once, in x order.
        if (s.x <= bestX) next.push_back(placed);
        if (end > bestX + w) next.push_back({bestX + w, s.y, end - (bestX + w)});
    }
    // Neighbours at one height merge, so wide pictures find room.
    line.clear();
    for (const Segment& s : next) {
        if (!line.empty() && line.back().y == s.y && line.back().x + line.back().width == s.x)
            line.back().width += s.width;
        else
            line.push_back(s);
    }
    outX = bestX;
    outY = bestY;
    return true;
}

std::vector<AtlasPacker::Placement> AtlasPacker::Pack(const std::vector<Size>& sizes) {
    _pages.clear();
    std::vector<Placement> placements(sizes.size());
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Tallest first (then widest, then as given): a skyline packs those well and the order stays stable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    std::vector<Shelf> shelves;
    std::vector<int> used;  // the height each shared page uses
    // The sorted order decides who goes first, but results are stored under the original index and
    // so match the input.
    for (size_t index : order) {
        const Size s = sizes[index];
        if (s.width <= 0 || s.height <= 0) continue;
        const int w = s.width + 2 * _padding;
        const int h = s.height + 2 * _padding;
        Placement& p = placements[index];
        // The padded size has to fit: on a page of 1024 with padding 2, a picture 1021 wide needs
        // 1025 and goes alone. Its own page has no padding, so x and y stay 0.
        if (s.width > _maxPackedSide || s.height > _maxPackedSide || w > _pageSide || h > _pageSide) {
            p.page = static_cast<int>(_pages.size());
            p.ownPage = true;
            _pages.push_back({s.width, s.height, true});
            used.push_back(s.height);
            continue;
        }
        int x = 0;
        int y = 0;
        bool placed = false;
        for (Shelf& shelf : shelves) {
            if (Place(shelf, w, h, x, y)) {
                p.page = shelf.page;
                placed = true;
                break;
            }
        }
        if (!placed) {
            Shelf shelf;
            shelf.page = static_cast<int>(_pages.size());
            shelf.skyline.push_back({0, 0, _pageSide});
            _pages.push_back({_pageSide, _pageSide, false});
            used.push_back(0);
            shelves.push_back(std::move(shelf));
            // Finds room at once: w and h were checked against the page side above, and the new
            // skyline is flat at 0.
            Place(shelves.back(), w, h, x, y);
            p.page = shelves.back().page;
        }
        p.x = x + _padding;
        p.y = y + _padding;
        used[static_cast<size_t>(p.page)] = std::max(used[static_cast<size_t>(p.page)], y + h);
    }
    for (size_t i = 0; i < _pages.size(); ++i)
        if (!_pages[i].own) _pages[i].height = used[i];
    return placements;
}

}  // namespace Engine

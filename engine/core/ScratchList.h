#pragma once

#include <cstddef>
#include <deque>

namespace Engine {

// A working list kept for reuse on this thread, for code that runs every frame and may run again from inside
// itself (a handler that sends the next message): each nesting depth gets a list of its own, kept with its
// memory for the next time. Cleared when the scope ends.
template <class List>
class ScratchList {
public:
    ScratchList() : _list(Acquire()) {}
    ~ScratchList() {
        _list.clear();
        --Depth();
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    List& Get() { return _list; }

private:
    static size_t& Depth() {
        thread_local size_t depth = 0;
        return depth;
    }
    static List& Acquire() {
        thread_local std::deque<List> kept;  // a deque, so a deeper list never moves those in use
        size_t& depth = Depth();
        if (depth == kept.size()) kept.emplace_back();
        return kept[depth++];
    }

    List& _list;
};

}  // namespace Engine

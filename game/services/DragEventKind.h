#pragma once

#include <cstdint>

// What a drag object reports, always with the card id it carries.
enum class DragEventKind : int32_t {
    DragStart = 0,   // lifted by the hold
    Drop = 1,        // released over another drag object
    DropCancel = 2,  // released elsewhere, or without being moved
    Dropped = 3,     // another card was released over this one
};

enum class DragState : int32_t {
    DragPrepare = 0,  // idle or pressed
    DragStart = 1,    // lifted, not moved yet
    Dragging = 2,
    DragCancel = 3,  // the press belongs to the scroll view
};

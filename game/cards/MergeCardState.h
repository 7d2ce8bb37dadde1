#pragma once

// Where a merge card stands in a drag: the dragged card is the source, the others may or may not receive it.
enum class MergeCardState : int {
    Idling = 0,
    MergeSrc = 1,
    MergeDst = 2,
    MergeDisable = 3,
    MergeEnd = 4,
};

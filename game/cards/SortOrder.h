/*
 * The two sort directions; their values serve as array indices.
 */
#pragma once

enum class SortOrder : int {
    Ascending = 0,
    Descending = 1,
};

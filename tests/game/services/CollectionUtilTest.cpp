/*
 * Tests the list helpers for shuffling and resizing and the helpers for random picks, pops and map
 * lookups. Shuffle draws from the engine's global generator, so its tests run in the engine
 * fixture and reseed it right before each sequence they compare. The pick helpers get their
 * generator as an argument and need no engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/services/CollectionUtil.h"
#include "game/services/RandomPickUtil.h"
#include "support/EngineFixture.h"

using BrelFramework::Fw::RandomPickUtil;

namespace {

class CollectionUtilTest : public Testing::EngineFixture {};

// Draws j in 0..i from the end, as the deck and the save data expect for a seed.
TEST_F(CollectionUtilTest, ShuffleIsFisherYatesFromTheEndOnTheEngineGenerator) {
    std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7};
    Engine::Random::InitState(42);
    CollectionUtil::Shuffle(list);

    std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7};
    Engine::Random::InitState(42);
    // Seven draws for eight elements: i = 0 has nothing left to swap with. The replay must make
    // the same draws in the same order as Shuffle, since one more or one less would shift all
    // later results for a seed.
    for (int i = 7; i > 0; --i) std::swap(expected[i], expected[Engine::Random::Range(0, i + 1)]);
    EXPECT_EQ(list, expected);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(CollectionUtilTest, ShortListsDrawNothing) {
    Engine::Random::InitState(7);
    // The first value after seeding with 7. If Shuffle drew even once on a short list, the next
    // draw below would be the second value of the sequence instead.
    const int untouched = Engine::Random::Range(0, 1000000);
    for (std::vector<int> list : {std::vector<int>{}, std::vector<int>{9}}) {
        const std::vector<int> before = list;
        Engine::Random::InitState(7);
        CollectionUtil::Shuffle(list);
        EXPECT_EQ(list, before);
        EXPECT_EQ(Engine::Random::Range(0, 1000000), untouched);
    }
}

struct ListResizeCase {
    int length;
    std::vector<int> expected;
};

class CollectionUtilResizeTest : public ::testing::TestWithParam<ListResizeCase> {};

TEST_P(CollectionUtilResizeTest, KeepsTheFrontAndFillsTheRest) {
    std::vector<int> array = {7, 8, 9};
    // The fill value 1 does not occur in the source, so filled places can't be mistaken for kept
    // ones: length 5 gives two of them, length 2 drops the 9.
    CollectionUtil::Resize(array, GetParam().length, 1);
    EXPECT_EQ(array, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CollectionUtilResizeTest,
                         ::testing::Values(ListResizeCase{5, {7, 8, 9, 1, 1}}, ListResizeCase{2, {7, 8}},
                                           ListResizeCase{3, {7, 8, 9}}, ListResizeCase{0, {}}));

TEST(CollectionUtilResizeEdgeTest, SameLengthLeavesTheStorageAndNegativeThrows) {
    std::vector<int> array = {1, 2, 3};
    const int* storage = array.data();
    CollectionUtil::Resize(array, 3, 0);
    // An unchanged address shows that the same length causes no reallocation.
    EXPECT_EQ(array.data(), storage);
    EXPECT_THROW(CollectionUtil::Resize(array, -1, 0), std::out_of_range);
    // The negative length is refused before the list is touched.
    EXPECT_EQ(array.size(), 3u);
}

TEST(RandomPickUtilTest, PicksPopsAndCopies) {
    std::mt19937 rng(3);
    const std::vector<int> empty;
    // An empty list gives the type's default value, 0 for int, and no exception.
    EXPECT_EQ(RandomPickUtil::PickRandom(empty, rng), 0);
    const std::vector<std::string> names = {"a", "b", "c"};
    for (int i = 0; i < 20; ++i) {
        const std::string pick = RandomPickUtil::PickRandom(names, rng);
        EXPECT_NE(std::find(names.begin(), names.end(), pick), names.end());
    }

    std::vector<int> list = {1, 2};
    EXPECT_EQ(RandomPickUtil::PopLast(list), 2);
    EXPECT_EQ(RandomPickUtil::PopLast(list), 1);
    // The list is empty after two pops; a third one gives the default value where a bare pop_back
    // would be undefined behaviour.
    EXPECT_EQ(RandomPickUtil::PopLast(list), 0);

    const std::vector<int> source = {1, 2, 3, 4, 5, 6};
    std::vector<int> copy = RandomPickUtil::ShuffledCopy(source, rng);
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    std::sort(copy.begin(), copy.end());
    // The source is in ascending order, so sorting the copy must restore it exactly, whatever
    // order the generator produced.
    EXPECT_EQ(copy, source);

    const std::map<std::string, int> map = {{"x", 4}};
    EXPECT_EQ(RandomPickUtil::GetValueOrDefault(map, std::string("x"), -1), 4);
    EXPECT_EQ(RandomPickUtil::GetValueOrDefault(map, std::string("y"), -1), -1);
}

}  // namespace

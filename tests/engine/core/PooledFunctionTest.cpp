#include "engine/core/PooledFunction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Engine::PooledFunction;

// The capture lives exactly as long as the function holding it: moved along, released on reset and at the end,
// never twice.
TEST(PooledFunctionTest, TheCaptureGoesWithTheLastHolder) {
    auto held = std::make_shared<int>(41);
    PooledFunction<int(int)> f = [held](int add) { return *held + add; };
    EXPECT_EQ(held.use_count(), 2);
    EXPECT_EQ(f(1), 42);

    PooledFunction<int(int)> moved = std::move(f);
    EXPECT_FALSE(f);  // NOLINT: a moved-from function is empty
    EXPECT_EQ(held.use_count(), 2);
    EXPECT_EQ(moved(2), 43);

    PooledFunction<int(int)> other = [](int v) { return v; };
    other = std::move(moved);
    EXPECT_EQ(held.use_count(), 2);
    other = nullptr;
    EXPECT_EQ(held.use_count(), 1);
    {
        PooledFunction<int(int)> scoped = [held](int) { return 0; };
        EXPECT_EQ(held.use_count(), 2);
    }
    EXPECT_EQ(held.use_count(), 1);
}

// Callers hand over std::function values and null pointers too: an empty one must stay empty (lists skip empty
// entries), a full one must run as it did.
TEST(PooledFunctionTest, EmptyCallablesStayEmptyAndOthersRunAsBefore) {
    EXPECT_FALSE(PooledFunction<void()>(std::function<void()>()));
    EXPECT_FALSE(PooledFunction<void()>(static_cast<void (*)()>(nullptr)));
    EXPECT_FALSE(PooledFunction<void()>());
    std::string calls;
    std::function<void()> kept = [&calls] { calls += "a"; };
    PooledFunction<void()> wrapped = kept;
    ASSERT_TRUE(wrapped);
    wrapped();
    kept();
    EXPECT_EQ(calls, "aa") << "the std::function given is copied, not taken";
    int counter = 0;
    PooledFunction<void()> mutating = [counter, &calls]() mutable { calls += std::to_string(++counter); };
    mutating();
    mutating();
    EXPECT_EQ(calls, "aa12");
}

}  // namespace

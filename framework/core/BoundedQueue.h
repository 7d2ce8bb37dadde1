#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace BrelFramework::Fw {

// A first-in, first-out queue that keeps only the newest values: an Add that takes it past its capacity drops
// the oldest entry, one per Add. Changing the capacity removes nothing by itself.
//
// Iteration runs from the oldest to the newest entry. Changing the queue while iterating makes the iterator
// throw std::logic_error at its next step instead of reading freed memory.
template <class T>
class BoundedQueue {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;

        reference operator*() const {
            Check();
            if (_index >= _queue->_items.size()) throw std::out_of_range("BoundedQueue: iterator past the end");
            return _queue->_items[_index];
        }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            Check();
            ++_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return _queue == other._queue && _index == other._index; }

    private:
        friend class BoundedQueue;
        Iterator(const BoundedQueue* queue, std::size_t index)
            : _queue(queue), _index(index), _version(queue->_version) {}
        void Check() const {
            if (!_queue) throw std::logic_error("BoundedQueue: iterator of no queue");
            if (_version != _queue->_version) throw std::logic_error("BoundedQueue: changed during iteration");
        }

        const BoundedQueue* _queue = nullptr;
        std::size_t _index = 0;
        std::uint64_t _version = 0;
    };

    // A negative capacity throws std::invalid_argument.
    explicit BoundedQueue(int capacity) : _capacity(capacity) {
        if (capacity < 0) throw std::invalid_argument("BoundedQueue: negative capacity");
    }

    void Add(T value) {
        _items.push_back(std::move(value));
        ++_version;
        if (Count() > _capacity) Dequeue();
    }
    // Both throw std::out_of_range on an empty queue.
    T Dequeue() {
        if (_items.empty()) throw std::out_of_range("BoundedQueue: Dequeue on an empty queue");
        T oldest = std::move(_items.front());
        _items.pop_front();
        ++_version;
        return oldest;
    }
    const T& Peek() const {
        if (_items.empty()) throw std::out_of_range("BoundedQueue: Peek on an empty queue");
        return _items.front();
    }

    int Count() const { return static_cast<int>(_items.size()); }
    int Capacity() const { return _capacity; }
    void SetCapacity(int capacity) { _capacity = capacity; }

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, _items.size()); }

private:
    std::deque<T> _items;
    int _capacity;
    std::uint64_t _version = 0;
};

}  // namespace BrelFramework::Fw

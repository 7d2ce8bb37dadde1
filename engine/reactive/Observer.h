#pragma once

#include <exception>
#include <functional>
#include <memory>

namespace Engine {

// The receiving end of a stream. Any handler may be empty.
template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;
    std::function<void(std::exception_ptr)> onError;

    void OnNext(const T& v) const {
        if (onNext) onNext(v);
    }
    void OnCompleted() const {
        if (onCompleted) onCompleted();
    }
    void OnError(std::exception_ptr e) const {
        if (onError)
            onError(e);
        else if (e)
            std::rethrow_exception(e);
    }
};

template <class T>
using ObserverPtr = std::shared_ptr<const Observer<T>>;

}  // namespace Engine

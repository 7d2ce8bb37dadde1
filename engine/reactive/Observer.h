#pragma once

#include <exception>
#include <memory>

#include "engine/core/PooledFunction.h"

namespace Engine {

// The receiving end of a stream. Any handler may be empty. The handlers keep their captures in pooled blocks:
// a fight's elements subscribe and end all the time, mostly with a shared model or view in the capture.
template <class T>
struct Observer {
    PooledFunction<void(const T&)> onNext;
    PooledFunction<void()> onCompleted;
    PooledFunction<void(std::exception_ptr)> onError;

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

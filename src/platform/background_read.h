#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

// A value made on a thread of its own, for a file whose reading must never
// hold the bar; the tick asks Ready() in its update and takes the value
// once. Let go before it is ready, the thread finishes alone and its value
// is dropped with it.
template <class T>
class BackgroundRead {
public:
    explicit BackgroundRead(std::function<T()> make) : shared_(std::make_shared<Shared>())
    {
        auto run = [shared = shared_, make = std::move(make)] {
            shared->value = make();
            shared->ready = true;
        };
        try {
            std::thread(run).detach();
        } catch (const std::system_error&) {
            run(); // no thread to be had: made here, as a last resort
        }
    }
    bool Ready() const { return shared_->ready; }
    // Since it began.
    double Seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    }
    // Once Ready().
    T Take() { return std::move(shared_->value); }

private:
    struct Shared {
        T value{};
        std::atomic<bool> ready{false}; // value is written before
    };
    std::shared_ptr<Shared> shared_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

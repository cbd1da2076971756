#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

template <class Signature, std::size_t Size, bool TrivialOnly = false>
class InlineFunction;

// A callable kept inside the object itself, never on the heap: what tweens store for setters,
// getters and callbacks, so that starting and running a tween allocates nothing. A callable larger
// than `Size` bytes does not compile (capture a handle or a pointer to shared state instead of big
// values). Copy-only captures (a std::function, a HandlerList) are fine; they are moved when the
// tween pool grows and destroyed when the tween slot is reused. With `TrivialOnly` only trivially
// copyable callables are accepted (pointers, handles, plain values) and the object is one pointer
// smaller: what the per-frame setters use.
template <class R, class... Args, std::size_t Size, bool TrivialOnly>
class InlineFunction<R(Args...), Size, TrivialOnly> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, InlineFunction> && std::is_invocable_r_v<R, F&, Args...>)
    InlineFunction(F&& callable) {
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= Size, "the callable is too large for its inline storage");
        static_assert(alignof(Stored) <= alignof(void*), "the callable is over-aligned");
        new (_storage) Stored(std::forward<F>(callable));
        _invoke = [](void* storage, Args... args) -> R {
            return (*static_cast<Stored*>(storage))(std::forward<Args>(args)...);
        };
        constexpr bool kTrivial =
            std::is_trivially_copyable_v<Stored> && std::is_trivially_destructible_v<Stored>;
        static_assert(kTrivial || !TrivialOnly,
                      "this callable must be trivially copyable (capture pointers or handles)");
        if constexpr (!kTrivial && !TrivialOnly) {
            _manage = &ManageStored<Stored>;
        }
    }

    InlineFunction(const InlineFunction& other) { CopyFrom(other); }
    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            Reset();
            CopyFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return _invoke != nullptr; }

    R operator()(Args... args) const { return _invoke(_storage, std::forward<Args>(args)...); }

    void Reset() {
        if constexpr (!TrivialOnly) {
            if (_manage != nullptr) {
                _manage(Op::Destroy, _storage, nullptr);
            }
            _manage = nullptr;
        }
        _invoke = nullptr;
    }

private:
    enum class Op { Copy, Move, Destroy };
    using Invoke = R (*)(void*, Args...);
    using Manager = void (*)(Op, void* self, void* other);

    template <class Stored>
    static void ManageStored(Op op, void* self, void* other) {
        switch (op) {
            case Op::Copy:
                new (self) Stored(*static_cast<const Stored*>(other));
                break;
            case Op::Move:
                new (self) Stored(std::move(*static_cast<Stored*>(other)));
                static_cast<Stored*>(other)->~Stored();
                break;
            case Op::Destroy:
                static_cast<Stored*>(self)->~Stored();
                break;
        }
    }

    void CopyFrom(const InlineFunction& other) {
        if constexpr (!TrivialOnly) {
            if (other._manage != nullptr) {
                other._manage(Op::Copy, _storage, const_cast<unsigned char*>(other._storage));
            }
            _manage = other._manage;
        }
        if (Trivial(other)) {
            std::memcpy(_storage, other._storage, Size);
        }
        _invoke = other._invoke;
    }
    void MoveFrom(InlineFunction& other) {
        // Decided before the move: once moved, `other` has no manager and would read as trivial,
        // and copying its bytes would overwrite the callable just moved here.
        const bool trivial = Trivial(other);
        if constexpr (!TrivialOnly) {
            if (other._manage != nullptr) {
                other._manage(Op::Move, _storage, other._storage);
            }
            _manage = std::exchange(other._manage, nullptr);
        }
        if (trivial) {
            std::memcpy(_storage, other._storage, Size);
        }
        _invoke = std::exchange(other._invoke, nullptr);
    }
    static bool Trivial(const InlineFunction& other) {
        if constexpr (TrivialOnly) {
            return true;
        } else {
            return other._manage == nullptr;
        }
    }

    struct NoManager {};

    Invoke _invoke = nullptr;
    [[no_unique_address]] std::conditional_t<TrivialOnly, NoManager, Manager> _manage{};
    alignas(void*) mutable unsigned char _storage[Size] = {};
};

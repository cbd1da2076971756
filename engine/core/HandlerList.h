#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTable.h"

// Handler lists with the semantics of C# delegates: one value type serves as an event with
// add/remove and as a list that is read, combined and written back.
//
// - A list is an immutable sequence of handlers; `a += b` appends b's handlers in order, `a -= b`
//   removes the last contiguous run equal to b's whole sequence (nothing if there is none).
// - Copies share the same immutable array; += and -= build a new one (subscribing may allocate).
// - Invoke calls the array it started with, in order, so adding or removing handlers during a
//   raise (even the running handler removing itself) changes only the next raise. Raising never
//   allocates.
// - Identity: a bound member function is (target object, member function), so two separately
//   written Bind<&Foo::OnDone>(this) compare equal and -= works without a token; a free function
//   is its address; a lambda is the stored instance (copies of the same entry are equal, two
//   lambdas written separately never are: keep the list you added to remove it).
// - A handler bound to an engine object that has been destroyed is skipped at raise time and stays
//   in the list, so a later -= still finds it. (This differs from C#, where it would still run.)
// - A handler that throws is logged with its target and the raise goes on with the next handler.
// - Raises may nest (a handler raising another list); nesting deeper than kMaxRaiseDepth is logged
//   and that raise is dropped, so feedback loops show up instead of overflowing the stack.
//
// Everything runs on the engine's thread; reference counts are not atomic.
namespace handler_detail {

struct CallableBox {
    std::uint32_t refs = 1;
    void (*destroy)(CallableBox*) = nullptr;
};

inline void Retain(CallableBox* box) {
    if (box != nullptr) {
        ++box->refs;
    }
}

inline void Release(CallableBox* box) {
    if (box != nullptr && --box->refs == 0) {
        box->destroy(box);
    }
}

inline int& RaiseDepth() {
    static int depth = 0;
    return depth;
}

[[gnu::noinline, gnu::cold]] inline void LogRaiseTooDeep() {
    Log::Error("HandlerList: handlers raised each other more than 64 deep; this raise is dropped");
}

template <class T>
struct MemberTag {
    static constexpr char kTag = 0;
};

}  // namespace handler_detail

inline constexpr int kMaxRaiseDepth = 64;

template <auto Member, class T>
struct BoundMember {
    T* target;
};

// Binds a member function of `target`: `list += Bind<&Foo::OnDone>(this);` and later
// `list -= Bind<&Foo::OnDone>(this);`.
template <auto Member, class T>
BoundMember<Member, T> Bind(T* target) {
    return BoundMember<Member, T>{target};
}

// GCC 12 cannot follow the reference count across inlined copies of a list passed by value (a
// handler list carried as an event argument) and reports a use after free that cannot happen: the
// caller's copy keeps the count above zero. The warning is silenced for this class only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

template <class... Args>
class HandlerList {
public:
    // One handler. `call` invokes it; `object` is the target or the callable; `key` tells the
    // function apart (a per-member tag, the free function's address or the callable's box).
    struct Handler {
        using Call = void (*)(const Handler&, Args...);
        Call call = nullptr;
        void* object = nullptr;
        const void* key = nullptr;
        const ObjectTable* table = nullptr;  // set for engine objects: checked for liveness
        ObjectId id;
        handler_detail::CallableBox* box = nullptr;
        const Object* context = nullptr;  // for the log when the handler throws

        bool SameAs(const Handler& other) const {
            if (key != other.key || call != other.call) {
                return false;
            }
            if (table != nullptr || other.table != nullptr) {
                return id == other.id;
            }
            return object == other.object;
        }
        bool IsAlive() const { return table == nullptr || table->Find(id) != nullptr; }
    };

    HandlerList() = default;
    HandlerList(const HandlerList& other) : _block(other._block) { Retain(_block); }
    HandlerList(HandlerList&& other) noexcept : _block(std::exchange(other._block, nullptr)) {}
    HandlerList& operator=(const HandlerList& other) {
        Block* old = _block;
        _block = other._block;
        Retain(_block);
        ReleaseBlock(old);
        return *this;
    }
    HandlerList& operator=(HandlerList&& other) noexcept {
        if (this != &other) {
            ReleaseBlock(_block);
            _block = std::exchange(other._block, nullptr);
        }
        return *this;
    }
    ~HandlerList() { ReleaseBlock(_block); }

    // A list of one free function, bound member or callable.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, HandlerList>)
    HandlerList(F&& handler) {
        Handler h = MakeHandler(std::forward<F>(handler));
        _block = MakeBlock(&h, 1, nullptr, 0);
        handler_detail::Release(h.box);  // the block holds its own reference
    }

    bool empty() const { return _block == nullptr; }
    // Whether the list is exactly the one free function `function` (a list still holding only its
    // do-nothing handler), so that a raiser may skip building arguments nobody would see.
    bool IsOnly(void (*function)(Args...)) const {
        return _block != nullptr && _block->count == 1 &&
               _block->items()->key == reinterpret_cast<const void*>(function);
    }
    std::size_t size() const { return _block != nullptr ? _block->count : 0; }

    HandlerList& operator+=(const HandlerList& other) {
        if (other.empty()) {
            return *this;
        }
        Block* combined = MakeBlock(Items(), size(), other.Items(), other.size());
        ReleaseBlock(_block);
        _block = combined;
        return *this;
    }
    HandlerList& operator-=(const HandlerList& other) {
        const std::size_t n = size();
        const std::size_t m = other.size();
        if (m == 0 || m > n) {
            return *this;
        }
        for (std::size_t start = n - m + 1; start-- > 0;) {
            bool match = true;
            for (std::size_t k = 0; k < m && match; ++k) {
                match = Items()[start + k].SameAs(other.Items()[k]);
            }
            if (!match) {
                continue;
            }
            Block* rest = nullptr;
            if (n > m) {
                rest = MakeBlock(Items(), start, Items() + start + m, n - start - m);
            }
            ReleaseBlock(_block);
            _block = rest;
            return *this;
        }
        return *this;
    }
    friend HandlerList operator+(HandlerList a, const HandlerList& b) { return a += b; }
    friend HandlerList operator-(HandlerList a, const HandlerList& b) { return a -= b; }

    // Calls every handler of the list as it is now, in order; skips those on dead targets.
    //
    // The hot path of every variable change, often nested one level per observer: it keeps to
    // one read and two plain writes of the depth counter (restoring the value read instead of
    // decrementing, so nested raises do not chain read-modify-writes), and the rare paths (the
    // log, freeing the last reference to a snapshot) are out of line.
    void Invoke(Args... args) const {
        Block* block = _block;
        if (block == nullptr) {
            return;
        }
        int& depth = handler_detail::RaiseDepth();
        const int outer = depth;
        if (outer >= kMaxRaiseDepth) [[unlikely]] {
            handler_detail::LogRaiseTooDeep();
            return;
        }
        depth = outer + 1;
        ++block->refs;
        if (block->count == 1) {
            // The common case of a reference with one observer, kept free of the loop's registers.
            CallIfAlive(*block->items(), args...);
        } else {
            CallEach(block, args...);
        }
        // Every nested raise has restored what it read, so this is the value before this raise.
        depth = outer;
        if (--block->refs == 0) [[unlikely]] {
            FreeBlock(block);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    // Element-wise identity, as the -= rule sees it.
    friend bool operator==(const HandlerList& a, const HandlerList& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!a.Items()[i].SameAs(b.Items()[i])) {
                return false;
            }
        }
        return true;
    }

private:
    struct Block {
        std::uint32_t refs;
        std::uint32_t count;
        Handler* items() { return reinterpret_cast<Handler*>(this + 1); }
    };
    static_assert(alignof(Handler) <= alignof(Block) || sizeof(Block) % alignof(Handler) == 0);

    const Handler* Items() const { return _block != nullptr ? _block->items() : nullptr; }

    static void CallIfAlive(const Handler& handler, Args... args) {
        if (handler.IsAlive()) {
            Guarded(handler.context, [&] { handler.call(handler, args...); });
        }
    }
    [[gnu::noinline]] static void CallEach(Block* block, Args... args) {
        const Handler* const end = block->items() + block->count;
        for (const Handler* handler = block->items(); handler != end; ++handler) {
            CallIfAlive(*handler, args...);
        }
    }

    static void Retain(Block* block) {
        if (block != nullptr) {
            ++block->refs;
        }
    }
    static void ReleaseBlock(Block* block) {
        if (block != nullptr && --block->refs == 0) {
            FreeBlock(block);
        }
    }
    [[gnu::noinline]] static void FreeBlock(Block* block) {
        Handler* items = block->items();
        for (std::uint32_t i = 0; i < block->count; ++i) {
            handler_detail::Release(items[i].box);
            items[i].~Handler();
        }
        ::operator delete(block);
    }
    static Block* MakeBlock(const Handler* a, std::size_t na, const Handler* b, std::size_t nb) {
        const std::size_t count = na + nb;
        void* memory = ::operator new(sizeof(Block) + count * sizeof(Handler));
        auto* block = new (memory) Block{1, static_cast<std::uint32_t>(count)};
        Handler* items = block->items();
        for (std::size_t i = 0; i < na; ++i) {
            new (&items[i]) Handler(a[i]);
            handler_detail::Retain(a[i].box);
        }
        for (std::size_t i = 0; i < nb; ++i) {
            new (&items[na + i]) Handler(b[i]);
            handler_detail::Retain(b[i].box);
        }
        return block;
    }

    template <auto Member, class T>
    static Handler MakeHandler(BoundMember<Member, T> bound) {
        Handler h;
        h.call = [](const Handler& self, Args... args) {
            (static_cast<T*>(self.object)->*Member)(args...);
        };
        h.object = bound.target;
        h.key = &handler_detail::MemberTag<BoundMember<Member, T>>::kTag;
        if constexpr (std::is_base_of_v<Object, T>) {
            h.table = bound.target->Table();
            h.id = bound.target->Id();
            h.context = bound.target;
            if (h.table == nullptr) {
                h.object = bound.target;  // no engine: compared by address
            }
        }
        return h;
    }
    static Handler MakeHandler(void (*function)(Args...)) {
        Handler h;
        h.call = [](const Handler& self, Args... args) {
            reinterpret_cast<void (*)(Args...)>(const_cast<void*>(self.key))(args...);
        };
        h.key = reinterpret_cast<const void*>(function);
        return h;
    }
    template <class F>
    static Handler MakeHandler(F&& callable) {
        // Every callable, captureless lambdas included, gets a box: its identity is the instance.
        using Callable = std::decay_t<F>;
        struct Box : handler_detail::CallableBox {
            Callable callable;
            explicit Box(F&& f) : callable(std::forward<F>(f)) {}
        };
        auto* box = new Box(std::forward<F>(callable));
        box->destroy = [](handler_detail::CallableBox* b) {
            delete static_cast<Box*>(b);
        };
        Handler h;
        h.call = [](const Handler& self, Args... args) {
            static_cast<Box*>(self.box)->callable(args...);
        };
        h.box = box;
        h.key = box;
        h.object = box;
        return h;
    }

    Block* _block = nullptr;
};

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

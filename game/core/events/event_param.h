#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace game::core {

// The small record every event carries: who raised it and up to five
// arguments, each of which may be absent. Values keep their own types
// (coins travel as std::int64_t, durations as float), so a handler reads
// exactly the type the raiser put in. Callables are stored as
// std::function<void()> whatever form they were given in; nullptr and empty
// functions become absent.
class EventParam {
public:
    using Callback = std::function<void()>;
    static constexpr int kArgumentCount = 5;

    std::any sender;
    std::any p0;
    std::any p1;
    std::any p2;
    std::any p3;
    std::any p4;

    // The empty parameter most events carry.
    EventParam() = default;

    // sender, then zero to five of p0..p4 in order.
    // The requires-clause keeps copies and moves on the copy and move
    // constructors, which the check does not see.
    template <class S>
    // NOLINTNEXTLINE(bugprone-forwarding-reference-overload)
    requires(!std::is_same_v<std::remove_cvref_t<S>, EventParam>) explicit EventParam(S&& s)
        : sender(Box(std::forward<S>(s))) {}
    template <class S, class A0>
    EventParam(S&& s, A0&& a0) : sender(Box(std::forward<S>(s))), p0(Box(std::forward<A0>(a0))) {}
    template <class S, class A0, class A1>
    EventParam(S&& s, A0&& a0, A1&& a1)
        : sender(Box(std::forward<S>(s))), p0(Box(std::forward<A0>(a0))), p1(Box(std::forward<A1>(a1))) {}
    template <class S, class A0, class A1, class A2>
    EventParam(S&& s, A0&& a0, A1&& a1, A2&& a2)
        : sender(Box(std::forward<S>(s))),
          p0(Box(std::forward<A0>(a0))),
          p1(Box(std::forward<A1>(a1))),
          p2(Box(std::forward<A2>(a2))) {}
    template <class S, class A0, class A1, class A2, class A3>
    EventParam(S&& s, A0&& a0, A1&& a1, A2&& a2, A3&& a3)
        : sender(Box(std::forward<S>(s))),
          p0(Box(std::forward<A0>(a0))),
          p1(Box(std::forward<A1>(a1))),
          p2(Box(std::forward<A2>(a2))),
          p3(Box(std::forward<A3>(a3))) {}
    template <class S, class A0, class A1, class A2, class A3, class A4>
    EventParam(S&& s, A0&& a0, A1&& a1, A2&& a2, A3&& a3, A4&& a4)
        : sender(Box(std::forward<S>(s))),
          p0(Box(std::forward<A0>(a0))),
          p1(Box(std::forward<A1>(a1))),
          p2(Box(std::forward<A2>(a2))),
          p3(Box(std::forward<A3>(a3))),
          p4(Box(std::forward<A4>(a4))) {}

    // p0..p4 by index; any other index reads as absent.
    const std::any& At(int index) const;
    bool Has(int index) const { return At(index).has_value(); }

    // The argument when it holds exactly a T, else nullptr.
    template <class T>
    const T* Get(int index) const {
        return std::any_cast<T>(&At(index));
    }

    // The sender when it was given as a T*, else nullptr.
    template <class T>
    T* GetSender() const {
        T* const* stored = std::any_cast<T*>(&sender);
        return stored ? *stored : nullptr;
    }
    bool HasSender() const { return sender.has_value(); }

    // The callback at index, or nullptr when it is absent or not a callback.
    const Callback* GetCallback(int index) const { return Get<Callback>(index); }
    // Runs the callback at index if there is one; answers whether it ran.
    bool RunCallback(int index) const;

private:
    template <class V>
    static std::any Box(V&& value) {
        using D = std::decay_t<V>;
        if constexpr (std::is_same_v<D, std::nullptr_t>) {
            return {};
        } else if constexpr (std::is_same_v<D, std::any>) {
            return std::forward<V>(value);
        } else if constexpr (std::is_same_v<D, Callback>) {
            if (!value) return {};
            return std::any(std::forward<V>(value));
        } else if constexpr (std::is_invocable_v<D&> && !std::is_pointer_v<D>) {
            return std::any(Callback(std::forward<V>(value)));
        } else if constexpr (std::is_function_v<std::remove_pointer_t<D>>) {
            if (!value) return {};
            return std::any(Callback(value));
        } else {
            return std::any(std::forward<V>(value));
        }
    }
};

}  // namespace game::core

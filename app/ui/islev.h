// The UI layer's callable: event handlers, effects and their cleanups,
// timers, and the callbacks components take in their props. Copies share one
// closure, since these are only called and kept, never cloned; so each
// closure type costs the compiler one small class, where std::function
// instantiated a dozen templates per lambda (most of the screens' compile
// time, and a ninth of the module). The count is atomic: a native test's
// reader thread may drop the last copy of a closure the UI thread made.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace tabvela::ui {

template <class Imza>
class Islev;

template <class R, class... A>
class Islev<R(A...)> {
 public:
  Islev() noexcept = default;
  Islev(std::nullptr_t) noexcept {}
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Islev> && std::is_invocable_r_v<R, std::decay_t<F>&, A...>)
  Islev(F&& f) : p_(new Tut<std::decay_t<F>>(std::forward<F>(f))) {}
  Islev(const Islev& o) noexcept : p_(o.p_) {
    if (p_) p_->sayi.fetch_add(1, std::memory_order_relaxed);
  }
  Islev(Islev&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Islev& operator=(Islev o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~Islev() {
    if (p_ && p_->sayi.fetch_sub(1, std::memory_order_acq_rel) == 1) delete p_;
  }

  // Calling an empty one is the caller's fault, reported as std::function does.
  R operator()(A... a) const {
    if (!p_) throw std::bad_function_call();
    return p_->cagir(std::forward<A>(a)...);
  }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  friend bool operator==(const Islev& f, std::nullptr_t) noexcept { return !f.p_; }

 private:
  struct Taban {
    std::atomic<long> sayi{1};
    virtual ~Taban() = default;
    virtual R cagir(A... a) = 0;
  };
  template <class F>
  struct Tut final : Taban {
    template <class G>
    explicit Tut(G&& g) : f(std::forward<G>(g)) {}
    R cagir(A... a) override { return static_cast<R>(std::invoke(f, std::forward<A>(a)...)); }
    F f;
  };
  Taban* p_ = nullptr;
};

}  // namespace tabvela::ui

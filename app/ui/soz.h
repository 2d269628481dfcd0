// Soz<T>: the one promise type of the app. A Soz is a shared handle to a value
// (or an error) that arrives later; it can be awaited with co_await inside a
// function that itself returns Soz<U>, or observed with sonra(). Nothing ever
// blocks: a coroutine that awaits a pending Soz is suspended and resumed by
// whoever settles it, on the worker's own thread.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/ui/islev.h"

#if __has_include(<coroutine>)
#include <coroutine>
namespace tabvela::ui::co {
using std::coroutine_handle;
using std::suspend_never;
}  // namespace tabvela::ui::co
#else  // the wasm toolchain's library still ships coroutines as experimental
#include <experimental/coroutine>
namespace tabvela::ui::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_never;
}  // namespace tabvela::ui::co
#endif

namespace tabvela::ui {

template <class T = void>
class Soz;

namespace detay {

struct Bos {};
template <class T>
using Saklanan = std::conditional_t<std::is_void_v<T>, Bos, T>;

template <class T>
struct SozDurumu {
  std::optional<Saklanan<T>> deger;
  std::exception_ptr hata;
  std::vector<Islev<void()>> devamlar;
  bool bitti() const { return deger.has_value() || hata != nullptr; }
  void tamamla() {
    auto d = std::move(devamlar);
    devamlar.clear();
    for (auto& f : d) f();
  }
};

template <class T>
struct SozSozu;  // promise_type, below

}  // namespace detay

// A pending or settled value. Copies share one state; the first coz/reddet
// wins and later ones are ignored (a dialog answered twice resolves once).
template <class T>
class Soz {
 public:
  using promise_type = detay::SozSozu<T>;
  using Deger = detay::Saklanan<T>;

  Soz() : d_(std::make_shared<detay::SozDurumu<T>>()) {}

  static Soz hazir(Deger v = {}) {
    Soz s;
    s.coz(std::move(v));
    return s;
  }
  static Soz hatali(std::exception_ptr e) {
    Soz s;
    s.reddet(std::move(e));
    return s;
  }

  void coz(Deger v = {}) const {
    if (d_->bitti()) return;
    d_->deger.emplace(std::move(v));
    d_->tamamla();
  }
  void reddet(std::exception_ptr e) const {
    if (d_->bitti()) return;
    d_->hata = e ? e : std::make_exception_ptr(std::runtime_error("bilinmeyen hata"));
    d_->tamamla();
  }

  bool bitti() const { return d_->bitti(); }
  bool hataliMi() const { return d_->hata != nullptr; }
  std::exception_ptr hata() const { return d_->hata; }
  // The value; rethrows the error; throws std::logic_error while pending.
  const Deger& deger() const {
    if (d_->hata) std::rethrow_exception(d_->hata);
    if (!d_->deger) throw std::logic_error("Soz henüz sonuçlanmadı");
    return *d_->deger;
  }

  // Calls f(*this) once settled (at once when already settled).
  void sonra(Islev<void(const Soz&)> f) const {
    if (bitti()) {
      f(*this);
      return;
    }
    d_->devamlar.push_back([f = std::move(f), s = *this] { f(s); });
  }

  // co_await support.
  bool await_ready() const noexcept { return bitti(); }
  void await_suspend(co::coroutine_handle<> h) const { d_->devamlar.push_back([h]() mutable { h.resume(); }); }
  decltype(auto) await_resume() const {
    if constexpr (std::is_void_v<T>) {
      deger();
    } else {
      return deger();
    }
  }

 private:
  std::shared_ptr<detay::SozDurumu<T>> d_;
};

namespace detay {

template <class T>
struct SozSozuTaban {
  Soz<T> soz;
  Soz<T> get_return_object() { return soz; }
  co::suspend_never initial_suspend() noexcept { return {}; }
  co::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() { soz.reddet(std::current_exception()); }
};
template <class T>
struct SozSozu : SozSozuTaban<T> {
  void return_value(T v) { this->soz.coz(std::move(v)); }
};
template <>
struct SozSozu<void> : SozSozuTaban<void> {
  void return_void() { this->soz.coz(); }
};

}  // namespace detay

}  // namespace tabvela::ui

// Components: functions Node(Ctx&) or Node(Ctx&, const Props&) that keep
// per-instance state through hooks on the render context. Hooks are called in
// the same order on every render of an instance (no hooks inside conditions or
// loops; a change of order throws std::logic_error).
//
//   ui::Node Sayac(ui::Ctx& c, const SayacProps& p) {
//     auto n = c.useState(p.baslangic);
//     return ui::button(ui::onClick([n] { n.set(*n + 1); }), std::to_string(*n));
//   }
//   ... ui::bilesen(Sayac, {.baslangic = 3}).anahtar("s1") ...
//
// A component instance re-renders when its own state changes, when a context
// it reads changes, or when its parent re-renders and passes props that differ
// (props with operator== are compared; props without it always count as
// changed). State changes are batched: one render per event-loop turn.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "app/ui/eleman.h"

namespace tabvela::ui {

class Kok;
namespace detay {
struct Ornek;
void kirlet(Ornek* o);  // marks an instance for the next render
}  // namespace detay

// One hook's storage in an instance. sok() runs once when the instance unmounts.
struct KancaYuvasi {
  virtual ~KancaYuvasi() = default;
  virtual void sok() {}
};

namespace detay {

template <class T>
struct DurumHucresi {
  T deger;
  Ornek* sahip = nullptr;  // null once unmounted: later sets are ignored
};
template <class T>
struct DurumYuvasi : KancaYuvasi {
  std::shared_ptr<DurumHucresi<T>> h;
  void sok() override { h->sahip = nullptr; }
};

struct BagimlilikTaban {
  virtual ~BagimlilikTaban() = default;
  virtual bool esit(const BagimlilikTaban& o) const = 0;
};
template <class... D>
struct Bagimliliklar : BagimlilikTaban {
  std::tuple<D...> t;
  explicit Bagimliliklar(const D&... d) : t(d...) {}
  bool esit(const BagimlilikTaban& o) const override {
    auto* b = dynamic_cast<const Bagimliliklar*>(&o);
    return b && b->t == t;
  }
};

struct EtkiYuvasi : KancaYuvasi {
  std::unique_ptr<BagimlilikTaban> deps;
  Islev<Islev<void()>()> bekleyen;  // runs after the render is out
  Islev<void()> temizle;
  void sok() override;
};

template <class T>
struct MemoYuvasi : KancaYuvasi {
  std::unique_ptr<BagimlilikTaban> deps;
  std::optional<T> deger;
};

}  // namespace detay

// A state handle. Copies refer to the same cell; reading gives the latest
// value (also inside closures made in an earlier render). set() with an equal
// value does nothing; after unmount set() is ignored.
template <class T>
class Durum {
 public:
  explicit Durum(std::shared_ptr<detay::DurumHucresi<T>> h) : h_(std::move(h)) {}
  const T& operator*() const { return h_->deger; }
  const T* operator->() const { return &h_->deger; }
  const T& get() const { return h_->deger; }
  void set(T v) const {
    if (!h_->sahip) return;
    if constexpr (std::equality_comparable<T>)
      if (h_->deger == v) return;
    h_->deger = std::move(v);
    detay::kirlet(h_->sahip);
  }
  // set(f(current)).
  template <class F>
  void guncelle(F f) const {
    set(f(h_->deger));
  }

 private:
  std::shared_ptr<detay::DurumHucresi<T>> h_;
};

// A mutable box kept for the instance's life; writing it does not re-render.
template <class T>
struct Ref : KancaYuvasi {
  T current{};
};

// A context: a value that a provider hands to every component below it.
// Declare one per kind at namespace scope: inline const ui::Baglam<Tema> TemaBaglami{Tema{}};
template <class T>
class Baglam {
 public:
  explicit Baglam(T varsayilan) : varsayilan(std::move(varsayilan)) {}
  T varsayilan;  // what useContext gives outside any provider
};

class Ctx {
 public:
  Ctx(detay::Ornek& o, Kok& k) : o_(o), k_(k) {}
  Ctx(const Ctx&) = delete;

  // State with an initial value, or an initialiser called on the first render only.
  template <class T>
  Durum<T> useState(T ilk) {
    auto f = [&] { return std::move(ilk); };
    return useStateF<T>(f);
  }
  template <class T, class F>
    requires std::is_invocable_r_v<T, F>
  Durum<T> useState(F ilkle) {
    return useStateF<T>(ilkle);
  }

  // Runs f after the render that first shows the instance and again after a
  // render where one of deps differs; f may return a cleanup, which runs
  // before the next run and at unmount. No deps: once per mount.
  template <class F, class... D>
  void useEffect(F f, const D&... deps) {
    auto* y = yuva<detay::EtkiYuvasi>();
    auto yeni = std::make_unique<detay::Bagimliliklar<std::decay_t<D>...>>(deps...);
    if (y->deps && y->deps->esit(*yeni)) return;
    y->deps = std::move(yeni);
    y->bekleyen = [f = std::move(f)]() mutable -> Islev<void()> {
      if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
        f();
        return {};
      } else {
        auto temizle = f();
        // An empty std::function (or a null) returned means no cleanup.
        if constexpr (std::is_constructible_v<bool, decltype(temizle)>)
          if (!static_cast<bool>(temizle)) return {};
        return Islev<void()>(std::move(temizle));
      }
    };
    etkiPlanla(y);
  }

  // f() computed again only when deps change.
  template <class F, class... D>
  const auto& useMemo(F f, const D&... deps) {
    using T = std::decay_t<std::invoke_result_t<F&>>;
    auto* y = yuva<detay::MemoYuvasi<T>>();
    auto yeni = std::make_unique<detay::Bagimliliklar<std::decay_t<D>...>>(deps...);
    if (!y->deps || !y->deps->esit(*yeni)) {
      y->deger.emplace(f());
      y->deps = std::move(yeni);
    }
    return *y->deger;
  }

  template <class T>
  Ref<T>& useRef(T ilk = T{}) {
    bool yeni = false;
    auto* y = yuva<Ref<T>>(&yeni);
    if (yeni) y->current = std::move(ilk);
    return *y;
  }

  // The nearest provider's value above this instance, else the default. The
  // instance re-renders when that provider's value changes. Copy what you
  // keep beyond the render: the reference is valid during this render only.
  template <class T>
  const T& useContext(const Baglam<T>& b);

  Kok& kok() { return k_; }
  std::uint32_t ornekNo() const;

 private:
  friend class Kok;
  template <class T, class F>
  Durum<T> useStateF(F& ilkle) {
    bool yeni = false;
    auto* y = yuva<detay::DurumYuvasi<T>>(&yeni);
    if (yeni) {
      y->h = std::make_shared<detay::DurumHucresi<T>>(detay::DurumHucresi<T>{ilkle(), &o_});
    }
    return Durum<T>(y->h);
  }
  // The hook slot at the next position: created on the first render, checked
  // for its kind after that.
  template <class Y>
  Y* yuva(bool* yeni = nullptr) {
    if (KancaYuvasi* m = mevcutYuva()) {
      auto* y = dynamic_cast<Y*>(m);
      if (!y) throw std::logic_error("kanca sırası çizimler arasında değişti");
      return y;
    }
    if (yeni) *yeni = true;
    auto y = std::make_unique<Y>();
    Y* p = y.get();
    yuvaEkle(std::move(y));
    return p;
  }
  KancaYuvasi* mevcutYuva();
  void yuvaEkle(std::unique_ptr<KancaYuvasi> y);
  void etkiPlanla(detay::EtkiYuvasi* y);
  const BilesenTanimi* saglayiciBul(const void* baglam);

  detay::Ornek& o_;
  Kok& k_;
  std::size_t sira_ = 0;
};

namespace detay {

template <class P>
struct PropsluTanim : BilesenTanimi {
  Node (*f)(Ctx&, const P&);
  P props;
  PropsluTanim(Node (*f)(Ctx&, const P&), P p) : f(f), props(std::move(p)) {}
  const void* tur() const override { return reinterpret_cast<const void*>(f); }
  bool esit(const BilesenTanimi& o) const override {
    if constexpr (std::equality_comparable<P>) {
      auto* b = dynamic_cast<const PropsluTanim*>(&o);
      return b && b->f == f && b->props == props;
    } else {
      return false;
    }
  }
  Node ciz(Ctx& c) const override { return f(c, props); }
};

struct PropssuzTanim : BilesenTanimi {
  Node (*f)(Ctx&);
  explicit PropssuzTanim(Node (*f)(Ctx&)) : f(f) {}
  const void* tur() const override { return reinterpret_cast<const void*>(f); }
  bool esit(const BilesenTanimi& o) const override {
    auto* b = dynamic_cast<const PropssuzTanim*>(&o);
    return b && b->f == f;
  }
  Node ciz(Ctx& c) const override { return f(c); }
};

template <class T>
struct SaglayiciTanim : BilesenTanimi {
  const Baglam<T>* b;
  T deger;
  Node cocuk;
  SaglayiciTanim(const Baglam<T>* b, T d, Node c) : b(b), deger(std::move(d)), cocuk(std::move(c)) {}
  const void* tur() const override { return b; }
  bool esit(const BilesenTanimi&) const override { return false; }  // children may differ
  bool saglananEsit(const BilesenTanimi& o) const override {
    if constexpr (std::equality_comparable<T>) {
      auto* s = dynamic_cast<const SaglayiciTanim*>(&o);
      return s && s->deger == deger;
    } else {
      return false;
    }
  }
  Node ciz(Ctx&) const override { return cocuk; }
  const void* saglananBaglam() const override { return b; }
};

}  // namespace detay

// A component instance in the tree.
template <class P>
Node bilesen(Node (*f)(Ctx&, const P&), P props) {
  return Node::bilesen(std::make_shared<detay::PropsluTanim<P>>(f, std::move(props)));
}
inline Node bilesen(Node (*f)(Ctx&)) { return Node::bilesen(std::make_shared<detay::PropssuzTanim>(f)); }

// Hands deger to every component under cocuk that reads b.
template <class T>
Node saglayici(const Baglam<T>& b, T deger, Node cocuk) {
  return Node::bilesen(std::make_shared<detay::SaglayiciTanim<T>>(&b, std::move(deger), std::move(cocuk)));
}

template <class T>
const T& Ctx::useContext(const Baglam<T>& b) {
  const BilesenTanimi* s = saglayiciBul(&b);
  if (!s) return b.varsayilan;
  return static_cast<const detay::SaglayiciTanim<T>*>(s)->deger;
}

}  // namespace tabvela::ui

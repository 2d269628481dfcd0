// A typed row of a declared read: a struct whose fields each name the column
// they are read from, filled as `Satir::metin` and `Satir::sayi` read it (a
// NULL or absent column reads as none), so a screen reads `u.servisSira`
// instead of a column's name and a test holds the names to the read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/data/tanim/okuma_tanimi.h"
#include "app/data/yerel/deger.h"

namespace tabvela::data::tanim {

// One field and its column: text, integer, or the value as stored.
template <class T>
struct Alan {
  const char* kolon;
  std::variant<std::optional<std::string> T::*, std::optional<int64_t> T::*, Deger T::*> uye;
};

// The fields of base B as fields of D, for a read that gives B's columns
// and more.
template <class M>
struct UyeTuru;
template <class V, class C>
struct UyeTuru<V C::*> {
  using tur = V;
};
template <class D, class B>
std::vector<Alan<D>> tabanAlanlari(const std::vector<Alan<B>>& taban) {
  std::vector<Alan<D>> o;
  for (const Alan<B>& a : taban)
    std::visit(
        [&](auto uye) {
          typename UyeTuru<decltype(uye)>::tur D::*d = uye;
          o.push_back({a.kolon, d});
        },
        a.uye);
  return o;
}

// T's fields as its `alanlar()` lists them, read from one row.
template <class T>
T satirdan(const Satir& s) {
  T t{};
  for (const Alan<T>& a : T::alanlar()) {
    if (const auto* m = std::get_if<0>(&a.uye))
      t.**m = s.metin(a.kolon);
    else if (const auto* n = std::get_if<1>(&a.uye))
      t.**n = s.sayi(a.kolon);
    else
      t.*std::get<2>(a.uye) = s[a.kolon];
  }
  return t;
}

template <class T>
std::vector<T> satirlardan(const Satirlar& satirlar) {
  std::vector<T> o;
  o.reserve(satirlar.size());
  for (const auto& s : satirlar) o.push_back(satirdan<T>(s));
  return o;
}

// The row of `id` among typed rows, or nullptr.
template <class T>
const T* idIle(const std::vector<T>& satirlar, const std::optional<std::string>& id) {
  if (!id) return nullptr;
  for (const auto& s : satirlar)
    if (s.id == id) return &s;
  return nullptr;
}

// How a field reads its column (the index of Alan::uye).
enum class AlanTuru { Metin, Sayi, Ham };
struct AlanKolonu {
  std::string kolon;
  AlanTuru tur;
};
// What is wrong with a typed row against its read, one message per field: a
// column the read does not give (local-only ones count), or a text field on
// a column the table stores as a number and a number field on one it stores
// as text or a real. Empty when the row fits.
std::vector<std::string> alanUyumsuzluklari(const OkumaTanimi& t, const std::vector<AlanKolonu>& alanlar);

template <class T>
std::vector<std::string> alanUyumsuzluklari(const OkumaTanimi& t) {
  std::vector<AlanKolonu> k;
  for (const Alan<T>& a : T::alanlar()) k.push_back({a.kolon, static_cast<AlanTuru>(a.uye.index())});
  return alanUyumsuzluklari(t, k);
}

}  // namespace tabvela::data::tanim

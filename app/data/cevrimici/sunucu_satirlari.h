// A backend-only polled read in the local row form: the hub's polled query
// (its polling, enabled flag and stored copy unchanged) whose JSON answer is
// turned, once per answer, into rows of a declared column list
// (satir_bicimi.h), so a missing key reads as its column's default and
// screens get rows or a typed result, never the backend's JSON. For the
// domains' sources only: it brings the JSON header along.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "app/data/hub/sorgu.h"
#include "app/data/yerel/deger.h"
#include "app/ui/bilesen.h"

namespace tabvela::data::cevrimici {

struct SunucuSatirlari {
  // The rows of the last good answer, else of the stored copy, else none;
  // an answer that is no array reads as no rows. Never null; a new pointer
  // only when the answer changed.
  std::shared_ptr<const Satirlar> data;
  bool yuklendi = false;
  std::exception_ptr error;  // the last fetch's failure; cleared by a success
};

// A backend answer as rows of `kolonListesi` ("a, b=0, t@"); an answer that
// is no array gives none.
Satirlar cevapSatirlari(const nlohmann::json& cevap, std::string_view kolonListesi);
// The same in a render, converted again only when the answer or the list changes.
std::shared_ptr<const Satirlar> sorguSatirlari(ui::Ctx& c, const std::shared_ptr<const nlohmann::json>& cevap,
                                               std::string_view kolonListesi);

// hub::useSunucuSorgusu's arguments, with the column list after the fetch.
template <class... D>
SunucuSatirlari useSunucuSatirlari(ui::Ctx& c, hub::SorguGetirici getir, std::string_view kolonListesi,
                                   const std::tuple<D...>& bagimliliklar, double aralik = hub::ARALIK_NORMAL,
                                   bool etkin = true, std::optional<std::string> onbellekAnahtari = std::nullopt) {
  const auto s = hub::useSunucuSorgusu(c, std::move(getir), bagimliliklar, aralik, etkin, std::move(onbellekAnahtari));
  return {sorguSatirlari(c, s.data, kolonListesi), s.yuklendi, s.error};
}

// `oku(rows)` once per answer: the typed result a hook hands on.
template <class F>
const auto& satirlariOku(ui::Ctx& c, const SunucuSatirlari& s, F oku) {
  return c.useMemo([d = s.data, &oku] { return oku(*d); }, s.data);
}

// Readers of a value as the backend's answers carry it: text only as text;
// integers as they are and reals rounded (kuruş, counts); any number as a real.
std::optional<std::string> metinOku(const Deger& d);
std::optional<int64_t> tamOku(const Deger& d);
std::optional<double> sayiOku(const Deger& d);

}  // namespace tabvela::data::cevrimici

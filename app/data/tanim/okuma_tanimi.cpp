#include "app/data/tanim/okuma_tanimi.h"

#include <stdexcept>

#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/sunucu/tablo_sorgusu.h"
#include "app/data/tanim/okuma_secimi.h"

namespace tabvela::data::tanim {
namespace {

bool acik(const Kosul& k, const std::vector<Deger>& argumanlar) {
  if (k.anahtar < 0) return true;
  if (static_cast<size_t>(k.anahtar) >= argumanlar.size()) return false;  // a switch not given is off
  const auto* i = std::get_if<int64_t>(&argumanlar[k.anahtar]);
  return i && *i != 0;
}

// The value a filter compares with: its own, or the read's argument.
Deger degeri(const Kosul& k, const std::vector<Deger>& argumanlar) {
  if (k.arguman < 0) return k.deger;
  if (static_cast<size_t>(k.arguman) >= argumanlar.size()) return {};
  return argumanlar[k.arguman];
}

// A default as an SQL literal (a text quoted, its quotes doubled).
std::string sqlDegismezi(const Deger& d) {
  if (const auto* i = std::get_if<int64_t>(&d)) return std::to_string(*i);
  if (const auto* s = std::get_if<std::string>(&d)) {
    std::string o = "'";
    for (char ch : *s) o += ch == '\'' ? std::string("''") : std::string(1, ch);
    return o + "'";
  }
  throw std::invalid_argument("okuma varsayılanı metin ya da tamsayı olmalı");
}

}  // namespace

std::string metni(const Deger& d) {
  if (const auto* i = std::get_if<int64_t>(&d)) return std::to_string(*i);
  if (const auto* r = std::get_if<double>(&d)) return std::to_string(*r);
  if (const auto* s = std::get_if<std::string>(&d)) return *s;
  return "";
}

std::string bagimlilikAnahtari(std::string_view isletmeId, const std::vector<Deger>& argumanlar) {
  std::string o(isletmeId);
  for (const auto& a : argumanlar) o += '\x1f' + metni(a);
  return o;
}

Sorgu yerelSorgusu(const OkumaTanimi& t, std::string_view isletmeId, const std::vector<Deger>& argumanlar) {
  const auto& o = t.okuma;
  std::string sql = "SELECT ";
  bool ilk = true;
  auto hepsi = cevrimici::kolonlar(o.kolonlar);
  for (auto& k : cevrimici::kolonlar(t.yalnizYerel)) hepsi.push_back(std::move(k));
  for (const auto& k : hepsi) {
    sql += ilk ? "" : ", ";
    ilk = false;
    if (bosMu(k.varsayilan)) sql += k.ad;
    else sql += "COALESCE(" + k.ad + ", " + sqlDegismezi(k.varsayilan) + ") AS " + k.ad;
  }
  sql += std::string(" FROM ") + o.tablo + " WHERE " + o.kapsam + " = ?";
  std::vector<Deger> p{isletmeId.empty() ? Deger() : Deger(std::string(isletmeId))};
  if (o.silinmemis) sql += " AND deleted_at IS NULL";
  for (const auto& k : t.kosullar) {
    if (!acik(k, argumanlar)) continue;
    switch (k.tur) {
      case KosulTuru::Esit: sql += std::string(" AND ") + k.kolon + " = ?", p.push_back(degeri(k, argumanlar)); break;
      case KosulTuru::BosDegil: sql += std::string(" AND ") + k.kolon + " IS NOT NULL"; break;
      case KosulTuru::Bos: sql += std::string(" AND ") + k.kolon + " IS NULL"; break;
      case KosulTuru::DegilVeyaBos:
        sql += std::string(" AND ") + k.kolon + " IS NOT ?", p.push_back(degeri(k, argumanlar));
        break;
    }
  }
  const auto sira = cevrimici::siraAnahtarlari(o.sira);
  for (size_t i = 0; i < sira.size(); ++i) {
    const std::string yon = sira[i].azalan ? " DESC" : "";
    sql += i ? ", " : " ORDER BY ";
    // Names in Turkish order; a stored time by its instant, then its text.
    if (sira[i].zaman) sql += "datetime(" + sira[i].kolon + ")" + yon + ", " + sira[i].kolon + yon;
    else sql += sira[i].kolon + " COLLATE TR" + yon;
  }
  if (o.sinir > 0) sql += " LIMIT " + std::to_string(o.sinir);
  return {std::move(sql), std::move(p)};
}

ui::Soz<Satirlar> sunucudanOku(const OkumaTanimi& t, std::string isletmeId, std::vector<Deger> argumanlar) {
  std::vector<Kosul> kosullar;
  for (const auto& k : t.kosullar)
    if (acik(k, argumanlar)) kosullar.push_back({k.kolon, k.tur, degeri(k, argumanlar)});
  // `= NULL` matches nothing locally: nothing to ask either.
  for (const auto& k : kosullar)
    if (k.tur == KosulTuru::Esit && bosMu(k.deger)) return ui::Soz<Satirlar>::hazir(Satirlar{});
  return cevrimici::tablodanOku(t.okuma, std::move(isletmeId), [kosullar](sunucu::TabloSorgusu& q) {
    for (const auto& k : kosullar) {
      switch (k.tur) {
        case KosulTuru::Esit: q.esit(k.kolon, metni(k.deger)); break;
        case KosulTuru::BosDegil: q.bosDegil(k.kolon); break;
        case KosulTuru::Bos: q.bos(k.kolon); break;
        case KosulTuru::DegilVeyaBos:
          q.veya(std::string(k.kolon) + ".is.null," + k.kolon + ".neq." + sunucu::degerTirnakla(metni(k.deger)));
          break;
      }
    }
  });
}

SorguSonucu useOkuma(ui::Ctx& c, const OkumaTanimi& t, std::vector<Deger> argumanlar) {
  return secerekOku(c, t, std::move(argumanlar));
}

}  // namespace tabvela::data::tanim

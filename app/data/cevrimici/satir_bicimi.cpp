#include "app/data/cevrimici/satir_bicimi.h"

#include "app/base/metin.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/sema.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace tabvela::data::cevrimici {
namespace {

using json = nlohmann::json;

std::string_view kirp(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> parcalar(std::string_view liste) {
  std::vector<std::string_view> o;
  while (!liste.empty()) {
    const size_t v = liste.find(',');
    auto p = kirp(liste.substr(0, v));
    if (!p.empty()) o.push_back(p);
    if (v == std::string_view::npos) break;
    liste.remove_prefix(v + 1);
  }
  return o;
}

Deger jsonDeger(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return {};
    case json::value_t::boolean: return int64_t{j.get<bool>()};
    case json::value_t::number_integer: return j.get<int64_t>();
    case json::value_t::number_unsigned: return static_cast<int64_t>(j.get<uint64_t>());
    case json::value_t::number_float: return j.get<double>();
    case json::value_t::string: return j.get<std::string>();
    default: return j.dump();  // objects and arrays: stored locally as their JSON text
  }
}

// The local column's affinity applied to a number, as the local engine stores it.
Deger yerelTureUy(Deger v, const data::Kolon* k) {
  if (!k) return v;
  if (k->tur == KolonTuru::Ondalik) {
    if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  } else if (k->tur == KolonTuru::Tamsayi) {
    if (const auto* r = std::get_if<double>(&v); r && *r == static_cast<double>(static_cast<int64_t>(*r)))
      return static_cast<int64_t>(*r);
  } else if (const auto* i = std::get_if<int64_t>(&v)) {
    return std::to_string(*i);
  }
  return v;
}

int turSirasi(const Deger& d) {
  if (bosMu(d)) return 0;
  if (std::holds_alternative<std::string>(d)) return 2;
  return 1;
}

double sayiDegeri(const Deger& d) {
  if (const auto* i = std::get_if<int64_t>(&d)) return static_cast<double>(*i);
  return std::get<double>(d);
}

}  // namespace

std::vector<Kolon> kolonlar(std::string_view liste) {
  std::vector<Kolon> o;
  for (auto p : parcalar(liste)) {
    Kolon k;
    if (p.back() == '@') {
      k.zaman = true;
      p.remove_suffix(1);
    }
    const size_t esit = p.find('=');
    k.ad = std::string(kirp(p.substr(0, esit)));
    if (const size_t t = k.ad.find(':'); t != std::string::npos) {
      if (k.ad.substr(t + 1) != "ondalik") throw std::invalid_argument("kolon türü okunamadı: " + std::string(p));
      k.ondalik = true;
      k.ad.resize(t);
    }
    if (esit != std::string_view::npos) {
      auto v = kirp(p.substr(esit + 1));
      if (v.size() >= 2 && v.front() == '\'' && v.back() == '\'') k.varsayilan = std::string(v.substr(1, v.size() - 2));
      else if (!v.empty() && v.find_first_not_of("-0123456789") == std::string_view::npos) k.varsayilan = std::stoll(std::string(v));
      else throw std::invalid_argument("kolon varsayılanı okunamadı: " + std::string(p));
    }
    if (k.ad.empty()) throw std::invalid_argument("boş kolon adı");
    o.push_back(std::move(k));
  }
  return o;
}

std::string kolonAdlari(const std::vector<Kolon>& k) {
  std::string o;
  for (const auto& c : k) o += (o.empty() ? "" : ",") + c.ad;
  return o;
}

Satirlar satirlaraCevir(const std::string& jsonMetni, const std::vector<Kolon>& k, std::string_view tablo) {
  return satirlaraCevir(json::parse(jsonMetni, nullptr, false), k, tablo);
}

Satirlar satirlaraCevir(const json& j, const std::vector<Kolon>& k, std::string_view tablo) {
  if (!j.is_array()) throw std::runtime_error("sunucu yanıtı bir satır listesi değil");
  auto adlar = std::make_shared<std::vector<std::string>>();
  const data::Tablo* t = tablo.empty() ? nullptr : tabloBul(tablo);
  std::vector<const data::Kolon*> yerel;
  for (const auto& c : k) {
    adlar->push_back(c.ad);
    yerel.push_back(t ? t->kolon(c.ad) : nullptr);
  }
  Satirlar o;
  o.reserve(j.size());
  for (const auto& s : j) {
    std::vector<Deger> d;
    d.reserve(k.size());
    for (size_t i = 0; i < k.size(); ++i) {
      const Kolon& c = k[i];
      Deger v;
      if (s.is_object())
        if (auto it = s.find(c.ad); it != s.end()) v = yerelTureUy(jsonDeger(*it), yerel[i]);
      if (bosMu(v)) v = c.varsayilan;
      if (c.ondalik)
        if (const auto* n = std::get_if<int64_t>(&v)) v = static_cast<double>(*n);
      if (c.zaman)
        if (const auto* t = std::get_if<std::string>(&v)) v = hub::yerelZamanMetni(*t);
      d.push_back(std::move(v));
    }
    o.emplace_back(adlar, std::move(d));
  }
  return o;
}

std::string tabloZamanMetni(std::string_view z) {
  // "YYYY-MM-DDTHH:MM:SS" then an optional fraction, then "+00:00" or "Z".
  if (z.size() < 20 || z[10] != 'T' || z[4] != '-' || z[13] != ':' || z[16] != ':') return std::string(z);
  size_t i = 19;
  std::string kesir;
  if (z[i] == '.') {
    for (++i; i < z.size() && z[i] >= '0' && z[i] <= '9'; ++i) kesir += z[i];
  }
  const auto bolge = z.substr(i);
  if (bolge != "Z" && bolge != "+00:00" && bolge != "+00") return std::string(z);
  kesir = (kesir + "000").substr(0, 3);
  return std::string(z.substr(0, 19)) + "." + kesir + "Z";
}

std::vector<SiraAnahtari> siraAnahtarlari(std::string_view liste) {
  std::vector<SiraAnahtari> o;
  for (auto p : parcalar(liste)) {
    SiraAnahtari a;
    const size_t b = p.find(' ');
    a.kolon = std::string(p.substr(0, b));
    if (!a.kolon.empty() && a.kolon.back() == '@') a.kolon.pop_back(), a.zaman = true;
    a.azalan = b != std::string_view::npos && kirp(p.substr(b)) == "desc";
    o.push_back(std::move(a));
  }
  return o;
}

int yerelKarsilastir(const Deger& a, const Deger& b, bool turkce) {
  const int ta = turSirasi(a), tb = turSirasi(b);
  if (ta != tb) return ta < tb ? -1 : 1;
  if (ta == 0) return 0;
  if (ta == 1) {
    const double x = sayiDegeri(a), y = sayiDegeri(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  const auto& x = std::get<std::string>(a);
  const auto& y = std::get<std::string>(b);
  if (turkce) return base::trSiraKarsilastir(x, y);
  const int c = x.compare(y);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void yerelSirala(Satirlar& satirlar, const std::vector<SiraAnahtari>& anahtarlar) {
  if (anahtarlar.empty()) return;
  std::stable_sort(satirlar.begin(), satirlar.end(), [&](const Satir& x, const Satir& y) {
    for (const auto& a : anahtarlar) {
      const int c = yerelKarsilastir(x[a.kolon], y[a.kolon], !a.zaman);
      if (c != 0) return a.azalan ? c > 0 : c < 0;
    }
    return false;
  });
}

Satir satirYap(const std::vector<std::string>& adlar, std::vector<Deger> degerler) {
  return Satir(std::make_shared<const std::vector<std::string>>(adlar), std::move(degerler));
}

Satirlar izdusum(const Satirlar& r, const std::vector<std::string>& adlar) {
  const auto ortak = std::make_shared<const std::vector<std::string>>(adlar);  // one list for every row
  Satirlar o;
  for (const auto& s : r) {
    std::vector<Deger> d;
    for (const auto& a : adlar) d.push_back(s[a]);
    o.push_back(Satir(ortak, std::move(d)));
  }
  return o;
}

}  // namespace tabvela::data::cevrimici

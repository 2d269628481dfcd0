#include "app/screens/adisyon/satirlar.h"

#include <algorithm>
#include <limits>
#include <map>

#include "app/base/metin.h"

namespace tabvela::screens::adisyon {
namespace {

using data::adisyon::TabKalemi;

// A text column of the line, an empty text read as none.
std::optional<std::string> dolu(const std::optional<std::string>& m) {
  if (m && m->empty()) return std::nullopt;
  return m;
}
std::string id(const TabKalemi& k) { return k.id.value_or(""); }
int64_t fiyat(const TabKalemi& k) { return k.birimFiyat.value_or(0); }
bool ikram(const TabKalemi& k) { return k.ikram.value_or(0) != 0; }
bool gonderildi(const TabKalemi& k) { return dolu(k.gonderildiAt).has_value(); }
// The product, or the name when the line has none.
std::string urunAnahtari(const TabKalemi& k) {
  if (auto u = dolu(k.productId)) return "u:" + *u;
  return "a:" + k.urunAd.value_or("");
}

AltKalem alt(const TabKalemi& k) {
  return {id(k), dolu(k.productId), k.urunAd.value_or(""), fiyat(k),
          k.durum.value_or("")};
}

// Fields joined with a separator no text of a line holds.
struct Imza {
  std::string s;
  Imza& operator<<(std::string_view v) {
    s.append(v).push_back('\x1f');
    return *this;
  }
  Imza& operator<<(int64_t v) { return *this << std::string_view(std::to_string(v)); }
};

void ortakAlanlar(Imza& i, const TabKalemi& k, bool gonderilmis) {
  i << dolu(k.not_).value_or("") << static_cast<int64_t>(ikram(k)) << dolu(k.iskontoIndirimId).value_or("")
    << (k.koltuk ? std::to_string(*k.koltuk) : std::string("-"))
    << k.servisSira.value_or(0) << static_cast<int64_t>(gonderilmis);
}

GorunumSatiri yeniSatir(SatirTuru tur, const TabKalemi& k) {
  GorunumSatiri r;
  r.tur = tur;
  r.anahtar = id(k);
  r.urunId = dolu(k.productId);
  r.ad = k.urunAd.value_or("");
  r.istasyon = dolu(k.prepStation);
  r.ikram = ikram(k);
  r.not_ = dolu(k.not_);
  r.secimler = k.secimler;
  r.indirimId = dolu(k.iskontoIndirimId);
  r.koltuk = k.koltuk;
  r.servisSira = k.servisSira.value_or(0);
  return r;
}

// The unit `k` is now the row's last.
void sonBirim(GorunumSatiri& r, const TabKalemi& k) {
  r.sonKalemId = id(k);
  r.sonDurum = k.durum.value_or("");
  r.gonderildiAt = dolu(k.gonderildiAt);
  r.hazirlaAt = dolu(k.hazirlaAt);
}

}  // namespace

double kalemMiktari(const TabKalemi& k) { return k.adet(); }

std::string secimlerImzasi(const std::vector<data::adisyon::Secim>& secimler) {
  std::vector<std::string> ciftler;
  ciftler.reserve(secimler.size());
  for (const auto& s : secimler) ciftler.push_back(s.grup + "=" + s.secenek);
  std::sort(ciftler.begin(), ciftler.end());
  std::string o;
  for (const auto& c : ciftler) o += (o.empty() ? "" : "|") + c;
  return o;
}

std::vector<GorunumSatiri> gorunumSatirlari(const std::vector<TabKalemi>& kalemler, const SecenekSirasi& sira) {
  std::map<std::string, size_t> konum;  // line id → index
  for (size_t i = 0; i < kalemler.size(); ++i) konum.emplace(id(kalemler[i]), i);
  // Option rows by parent; a child whose parent is not live shows as a line of its own.
  std::map<std::string, std::vector<size_t>> cocuklar;
  std::vector<bool> cocuk(kalemler.size(), false);
  for (size_t i = 0; i < kalemler.size(); ++i)
    if (auto p = dolu(kalemler[i].modifierParentId); p && konum.count(*p) && *p != id(kalemler[i])) {
      cocuklar[*p].push_back(i);
      cocuk[i] = true;
    }
  const auto sirasi = [&](const TabKalemi& k) {
    auto s = sira ? sira(k) : std::nullopt;
    return s.value_or(std::numeric_limits<int64_t>::max());
  };

  std::vector<GorunumSatiri> satirlar;
  std::vector<std::vector<size_t>> birimler;  // per row: its units' main lines
  std::map<std::string, size_t> imzalar;      // merge signature or combo instance → row
  const auto ekle = [&](GorunumSatiri r, size_t birim) {
    satirlar.push_back(std::move(r));
    birimler.push_back({birim});
    return satirlar.size() - 1;
  };

  for (size_t i = 0; i < kalemler.size(); ++i) {
    if (cocuk[i]) continue;
    const TabKalemi& k = kalemler[i];
    std::vector<size_t> alti;
    if (auto c = cocuklar.find(id(k)); c != cocuklar.end()) alti = c->second;
    std::stable_sort(alti.begin(), alti.end(), [&](size_t a, size_t b) {
      const int64_t sa = sirasi(kalemler[a]), sb = sirasi(kalemler[b]);
      if (sa != sb) return sa < sb;
      return base::trKarsilastir(kalemler[a].urunAd.value_or(""),
                                 kalemler[b].urunAd.value_or("")) < 0;
    });
    std::vector<std::string> birimIdleri{id(k)};
    int64_t altFiyat = 0;
    bool hepsiGonderildi = gonderildi(k);
    for (size_t a : alti) {
      birimIdleri.push_back(id(kalemler[a]));
      altFiyat += fiyat(kalemler[a]);
      hepsiGonderildi = hepsiGonderildi && gonderildi(kalemler[a]);
    }

    if (dolu(k.comboAd)) {
      const std::string ornek = dolu(k.comboParentId).value_or(id(k));
      auto [it, yeni] = imzalar.try_emplace("k\x1f" + ornek, satirlar.size());
      if (yeni) {
        GorunumSatiri r = yeniSatir(SatirTuru::Kombo, k);
        r.adet = 1;
        r.orneklar.emplace_back();
        ekle(std::move(r), i);
      } else {
        birimler[it->second].push_back(i);
      }
      GorunumSatiri& r = satirlar[it->second];
      const bool bas = id(k) == ornek;
      if (bas && !yeni) {
        // The head names the row, whatever part came first.
        r.urunId = dolu(k.productId);
        r.ad = k.urunAd.value_or("");
        r.ikram = ikram(k);
      }
      if (!bas) r.bilesenler.push_back(alt(k));
      r.birimFiyat += fiyat(k) + altFiyat;
      // The state of the last part that moved on: "yeni" only while none has.
      const std::string durum = k.durum.value_or("");
      if (yeni || (durum != "yeni" && durum != "iptal")) sonBirim(r, k);
      for (auto& b : birimIdleri) {
        r.kalemIdleri.push_back(b);
        r.orneklar.front().push_back(b);
      }
      continue;
    }

    Imza imza;
    const SatirTuru tur = alti.empty() ? SatirTuru::Duz : SatirTuru::Secenekli;
    if (tur == SatirTuru::Secenekli) {
      imza << "s" << urunAnahtari(k) << k.urunAd.value_or("") << fiyat(k);
      for (size_t a : alti) imza << urunAnahtari(kalemler[a]) << fiyat(kalemler[a]);
      imza << "|";
    } else {
      imza << "d" << urunAnahtari(k) << fiyat(k) << secimlerImzasi(k.secimler);
    }
    ortakAlanlar(imza, k, hepsiGonderildi);
    auto [it, yeni] = imzalar.try_emplace(imza.s, satirlar.size());
    if (yeni) {
      GorunumSatiri r = yeniSatir(tur, k);
      r.birimFiyat = fiyat(k) + altFiyat;
      for (size_t a : alti) r.secenekler.push_back(alt(kalemler[a]));
      ekle(std::move(r), i);
    } else {
      birimler[it->second].push_back(i);
    }
    GorunumSatiri& r = satirlar[it->second];
    r.adet += tur == SatirTuru::Secenekli ? 1 : kalemMiktari(k);
    sonBirim(r, k);
    r.kalemIdleri.insert(r.kalemIdleri.end(), birimIdleri.begin(), birimIdleri.end());
    r.orneklar.push_back(std::move(birimIdleri));
  }

  for (size_t s = 0; s < satirlar.size(); ++s) {
    auto& r = satirlar[s];
    r.gonderildi = !r.kalemIdleri.empty();
    for (const auto& k : r.kalemIdleri) {
      const TabKalemi& kalem = kalemler[konum.at(k)];
      r.iskonto += kalem.iskontoKurus.value_or(0);
      r.gonderildi = r.gonderildi && gonderildi(kalem);
    }
    r.hazirlandi = !birimler[s].empty();
    for (size_t b : birimler[s]) r.hazirlandi = r.hazirlandi && dolu(kalemler[b].hazirlaAt).has_value();
  }
  return satirlar;
}

}  // namespace tabvela::screens::adisyon

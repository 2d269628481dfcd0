#include "app/data/mutfak/kds_pano.h"

#include <algorithm>
#include <utility>

#include "app/base/metin.h"
#include "app/base/tarih.h"
#include "app/data/kanal.h"
#include "app/data/mutfak/merkez_yonlendirme.h"

namespace tabvela::data::mutfak {
namespace {

std::optional<base::ZamanMs> zaman(const std::optional<std::string>& s) {
  return s ? base::utcMetinDate(*s) : std::nullopt;
}

bool bitti(const std::string& d) { return d == "hazir" || d == "teslim"; }

std::string gorunenAd(const KdsKalemi& k) {
  if (k.uretimAd && !base::kirp(*k.uretimAd).empty()) return std::string(base::kirp(*k.uretimAd));
  return k.urunAd;
}

// Choices compare as the sorted pairs of group and choice: the order they
// were picked in does not make another dish.
std::vector<std::pair<std::string, std::string>> secimAnahtari(const KdsKalemi& k) {
  std::vector<std::pair<std::string, std::string>> a;
  for (const auto& s : k.secimler) a.emplace_back(s.grup, s.secenek);
  std::sort(a.begin(), a.end());
  return a;
}

// A merged line while the ticket is built, with what merging compares.
struct Birlesik {
  KdsSatiri satir;
  std::vector<std::pair<std::string, std::string>> secimAnahtari;
  bool birlesebilir = false;
};
struct Blok {
  KdsBlogu blok;
  std::vector<Birlesik> satirlar;
  bool hepsiHazirlandi = true;  // every line has its course fire time
};
struct PanoBileti {
  KdsBileti bilet;
  std::vector<Blok> bloklar;
  std::optional<base::ZamanMs> sonGuncelleme;
};

Blok& blokBul(PanoBileti& b, int64_t sira) {
  for (auto& x : b.bloklar)
    if (x.blok.sira == sira) return x;
  b.bloklar.push_back({});
  b.bloklar.back().blok.sira = sira;
  return b.bloklar.back();
}

void enErken(std::optional<base::ZamanMs>& hedef, std::optional<base::ZamanMs> t) {
  if (t && (!hedef || *t < *hedef)) hedef = t;
}
void enGec(std::optional<base::ZamanMs>& hedef, std::optional<base::ZamanMs> t) {
  if (t && (!hedef || *t > *hedef)) hedef = t;
}

}  // namespace

std::string adetMetni(double a) {
  const auto tam = static_cast<int64_t>(a);
  if (static_cast<double>(tam) == a) return std::to_string(tam);
  std::string s = std::to_string(a);
  while (!s.empty() && s.back() == '0') s.pop_back();
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

KdsPanosu kdsPanosu(const KdsGirdisi& g) {
  const auto& M = g.merkezler;
  const auto merkezde = [&](const std::optional<std::string>& merkez, const std::optional<std::string>& kategori,
                            const std::optional<std::string>& istasyon) {
    return kdsMerkezindeGorunur({merkez, kategori, istasyon}, g.secili, M.merkezler, M.kurallar);
  };
  const auto gorunur = [&](const KdsKalemi& k) { return merkezde(k.merkezId, k.kategoriId, k.prepStation); };

  KdsPanosu o;

  // Counters: over the active lines of this display's centre, per bill.
  {
    struct Durum {
      std::string tip;
      bool beklemede = false, sirasiz = false, bekliyor = true, basladi = false, bitti = true;
    };
    std::vector<std::string> sira;
    std::map<std::string, Durum> tablar;
    for (const auto& k : g.aktif) {
      if (!gorunur(k)) continue;
      ++o.sayac.aktifKalem;
      auto [it, yeni] = tablar.try_emplace(k.tabId);
      if (yeni) sira.push_back(k.tabId), it->second.tip = k.tip;
      auto& d = it->second;
      d.beklemede = d.beklemede || k.beklemedeAt.has_value();
      d.bekliyor = d.bekliyor && g.siraKullan && k.servisSira > 0 && !k.hazirlaAt;
      d.basladi = d.basladi || k.durum != "yeni";
      d.bitti = d.bitti && bitti(k.durum);
    }
    for (const auto& id : sira) {
      const auto& d = tablar[id];
      ++o.sayac.hepsi;
      ++o.sayac.kanal[std::string(kanal(d.tip))];
      if (d.beklemede || d.bekliyor)
        ++o.sayac.beklemede;
      else if (d.bitti)
        ++o.sayac.hazir;
      else if (d.basladi)
        ++o.sayac.hazirlaniyor;
      else
        ++o.sayac.yeni;
    }
    std::set<std::string> teslimTablar;
    for (const auto& k : g.teslim)
      if (gorunur(k)) teslimTablar.insert(k.tabId);
    o.sayac.tamamlanan = static_cast<int64_t>(teslimTablar.size());
  }

  // Every sent line by id (active or delivered), and the combo heads.
  std::map<std::string, const KdsKalemi*> gonderilen;
  std::set<std::string> komboBaslari;
  for (const auto* liste : {&g.aktif, &g.teslim})
    for (const auto& k : *liste) {
      gonderilen.emplace(k.id, &k);
      if (k.comboParentId) komboBaslari.insert(*k.comboParentId);
    }
  // An option row folds into its parent's choices when the parent was sent
  // to the same centre; otherwise the kitchen would lose it, so it stands alone.
  const auto katlanir = [&](const KdsKalemi& k) {
    if (!k.modifierParentId) return false;
    const auto p = gonderilen.find(*k.modifierParentId);
    return p != gonderilen.end() && p->second->merkezId == k.merkezId;
  };
  std::map<std::string, std::vector<std::string>> ekSecimler;
  for (const auto* liste : {&g.aktif, &g.teslim})
    for (const auto& k : *liste)
      if (katlanir(k)) ekSecimler[*k.modifierParentId].push_back(gorunenAd(k));

  std::vector<PanoBileti> biletler;
  std::map<std::string, size_t> yer;
  for (const auto& k : g.tamamlanan ? g.teslim : g.aktif) {
    if (!gorunur(k) || katlanir(k)) continue;
    if (k.areaId && g.gizliBolgeler.count(*k.areaId)) continue;
    if (g.kanal != "hepsi" && kanal(k.tip) != g.kanal) continue;
    auto it = yer.find(k.tabId);
    if (it == yer.end()) {
      PanoBileti b;
      auto& t = b.bilet;
      t.tabId = k.tabId;
      t.tip = std::string(kanal(k.tip));
      t.ad = k.masaAd ? *k.masaAd : k.siparisNo ? *k.siparisNo : std::string(kanalKisaAd(k.tip));
      t.etiket = t.tip == "masa" ? "Masa" : teslimatEkseni(k.tip) ? "Teslim kodu" : "Tabvela";
      t.garson = k.garsonAd;
      t.kisiSayisi = k.kisiSayisi;
      t.siparisNo = k.siparisNo;
      t.not_ = k.tabNot;
      t.beklemede = k.beklemedeAt.has_value();
      it = yer.emplace(k.tabId, biletler.size()).first;
      biletler.push_back(std::move(b));
    }
    PanoBileti& b = biletler[it->second];
    Blok& blok = blokBul(b, g.siraKullan ? k.servisSira : 0);
    blok.hepsiHazirlandi = blok.hepsiHazirlandi && k.hazirlaAt.has_value();
    enErken(blok.blok.gonderildi, zaman(k.gonderildiAt));
    enErken(blok.blok.basladi, zaman(k.basladiAt));
    enGec(blok.blok.hazir, zaman(k.hazirAt));
    blok.blok.miktar += k.miktar;

    KdsSatiri s;
    s.idler = {k.id};
    s.ad = gorunenAd(k);
    s.durum = k.durum;
    s.not_ = k.not_;
    s.istasyon = k.prepStation;
    s.miktar = k.miktar;
    for (const auto& x : k.secimler) s.secimler.push_back((x.diyez ? "# " : "") + x.secenek);
    if (const auto e = ekSecimler.find(k.id); e != ekSecimler.end())
      s.secimler.insert(s.secimler.end(), e->second.begin(), e->second.end());
    if (k.iskontoKurus > 0 && k.iskontoIndirimId)
      if (const auto i = g.indirimAdlari.find(*k.iskontoIndirimId); i != g.indirimAdlari.end()) s.indirimAd = i->second;
    if (k.comboParentId) {
      const auto ka = g.komboUretimAdlari.find(*k.comboParentId);
      s.comboAd = ka != g.komboUretimAdlari.end() ? std::optional(ka->second) : k.comboAd;
    }
    // Combo parts and heads stay apart: each names its own combo.
    auto anahtar = secimAnahtari(k);
    if (const auto e = ekSecimler.find(k.id); e != ekSecimler.end()) {
      for (const auto& ad : e->second) anahtar.emplace_back("", ad);
      std::sort(anahtar.begin(), anahtar.end());
    }
    Birlesik yeni{std::move(s), std::move(anahtar), k.uretimTekSatir && !k.comboParentId && !komboBaslari.count(k.id)};
    auto es = std::find_if(blok.satirlar.begin(), blok.satirlar.end(), [&](const Birlesik& x) {
      return yeni.birlesebilir && x.birlesebilir && x.satir.ad == yeni.satir.ad && x.satir.not_ == yeni.satir.not_ &&
             x.secimAnahtari == yeni.secimAnahtari && x.satir.durum == yeni.satir.durum &&
             x.satir.indirimAd == yeni.satir.indirimAd;
    });
    if (es == blok.satirlar.end()) {
      blok.satirlar.push_back(std::move(yeni));
    } else {
      es->satir.idler.push_back(k.id);
      es->satir.miktar += k.miktar;
    }

    ++b.bilet.kalemSayisi;
    const auto bas = zaman(k.hazirlaAt ? k.hazirlaAt : k.gonderildiAt ? k.gonderildiAt : k.createdAt);
    if (bas) b.bilet.maxDk = std::max<int64_t>(b.bilet.maxDk, std::max<int64_t>(0, (g.simdi - *bas) / 60'000));
    if (const auto u = zaman(k.updatedAt); u && (!b.sonGuncelleme || *u > *b.sonGuncelleme)) {
      b.sonGuncelleme = u;
      b.bilet.sonGuncelleme = *k.updatedAt;
    }
  }

  for (auto& b : biletler) {
    auto& t = b.bilet;
    std::sort(b.bloklar.begin(), b.bloklar.end(),
              [](const Blok& x, const Blok& y) { return x.blok.sira < y.blok.sira; });
    bool hepsiHazir = true, basladi = false, atesli = false;
    for (auto& x : b.bloklar) {
      x.blok.ateslendi = x.blok.sira == 0 || x.hepsiHazirlandi;
      atesli = atesli || x.blok.ateslendi;
      for (auto& s : x.satirlar) {
        hepsiHazir = hepsiHazir && bitti(s.satir.durum);
        basladi = basladi || s.satir.durum != "yeni";
        x.blok.satirlar.push_back(std::move(s.satir));
      }
      if (x.blok.sira > 0)
        for (const auto& d : g.devam)
          if (d.tabId == t.tabId && d.servisSira > 0 && d.servisSira < x.blok.sira &&
              merkezde(d.merkezId, d.kategoriId, d.prepStation))
            x.blok.devam.push_back(adetMetni(d.adet) + " " + d.ad + " (devam)");
    }
    t.durum = hepsiHazir ? "hazir" : basladi ? "hazirlaniyor" : "yeni";
    t.kursBekliyor = !b.bloklar.empty() && !atesli;
    for (const auto& n : g.notlar) {
      if (n.tabId != t.tabId) continue;
      if (n.kapsam == "kurs" && g.siraKullan) {
        auto bl = std::find_if(b.bloklar.begin(), b.bloklar.end(),
                               [&](const Blok& x) { return x.blok.sira == n.servisSira && x.blok.sira > 0; });
        if (bl != b.bloklar.end()) {
          bl->blok.notlar.push_back(n.metin);
          continue;
        }
      }
      t.notlar.push_back(n.kapsam == "koltuk" ? "K" + std::to_string(n.koltuk) + " · " + n.metin : n.metin);
    }
    for (auto& x : b.bloklar) t.bloklar.push_back(std::move(x.blok));
  }

  for (auto& b : biletler) {
    const auto& t = b.bilet;
    if (!g.tamamlanan && g.durum != "hepsi") {
      const bool bekler = t.beklemede || t.kursBekliyor;
      if (g.durum == "beklemede" ? !bekler : (bekler || t.durum != g.durum)) continue;
    }
    o.biletler.push_back(std::move(b.bilet));
  }
  std::stable_sort(o.biletler.begin(), o.biletler.end(),
                   [](const KdsBileti& a, const KdsBileti& b) { return a.maxDk > b.maxDk; });
  return o;
}

}  // namespace tabvela::data::mutfak

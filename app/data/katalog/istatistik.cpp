#include "app/data/katalog/istatistik.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/base/uuid.h"
#include "app/data/hub/yaz.h"
#include "app/data/katalog/yazma_ortak.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yapilandirma/json_satir.h"

namespace tabvela::data::katalog {
using namespace yazma;
namespace {

using json = nlohmann::json;
using sunucu::backend;

std::string metinOr(const Satir& s, const char* k) { return s.metin(k).value_or(""); }

// The id of the first row named like `ad` (and, for tags, under the category).
std::optional<std::string> adiylaBul(const std::vector<std::pair<std::string, std::string>>& l, const std::string& ad) {
  for (const auto& [id, a] : l)
    if (base::trAdEsit(a, ad)) return id;
  return std::nullopt;
}

}  // namespace

std::vector<std::size_t> tekrarlananKategoriler(const std::vector<IstatistikSatiri>& satirlar) {
  std::vector<std::size_t> o;
  for (std::size_t i = 0; i < satirlar.size(); ++i) {
    if (base::kirp(satirlar[i].kategori).empty()) continue;
    for (std::size_t j = 0; j < i; ++j)
      if (base::trAdEsit(satirlar[j].kategori, satirlar[i].kategori)) {
        o.push_back(i);
        break;
      }
  }
  return o;
}

std::vector<IstatistikSatiri> istatistikSatirlari(const Satirlar& baglar, const Satirlar& kategoriler,
                                                  const Satirlar& degerler) {
  struct Sirali {
    int64_t sira;
    std::string ad;
    IstatistikSatiri satir;
  };
  std::vector<Sirali> l;
  for (const auto& b : baglar) {
    const std::string kid = metinOr(b, "kategori_id");
    const auto k = std::find_if(kategoriler.begin(), kategoriler.end(), [&](const Satir& s) { return s.metin("id") == kid; });
    if (k == kategoriler.end()) continue;
    std::string etiket;
    if (const auto did = b.metin("deger_id"))
      for (const auto& d : degerler)
        if (d.metin("id") == *did) etiket = metinOr(d, "ad");
    l.push_back({k->sayi("sira").value_or(0), metinOr(*k, "ad"), {metinOr(*k, "ad"), etiket}});
  }
  std::stable_sort(l.begin(), l.end(), [](const Sirali& a, const Sirali& b) {
    return a.sira != b.sira ? a.sira < b.sira : base::trKarsilastir(a.ad, b.ad) < 0;
  });
  std::vector<IstatistikSatiri> o;
  for (auto& s : l) o.push_back(std::move(s.satir));
  return o;
}

std::vector<IstatistikSatiri> gruptanGelenler(const std::vector<IstatistikSatiri>& grup,
                                              const std::vector<IstatistikSatiri>& urun) {
  std::vector<IstatistikSatiri> o;
  for (const auto& g : grup)
    if (std::none_of(urun.begin(), urun.end(), [&](const IstatistikSatiri& u) { return base::trAdEsit(u.kategori, g.kategori); }))
      o.push_back(g);
  return o;
}

std::string istatistikEtiketi(const IstatistikSatiri& s) {
  return base::kirp(s.etiket).empty() ? s.kategori : s.kategori + "/" + s.etiket;
}

std::vector<std::string> istatistikMetinleri(const std::vector<IstatistikSatiri>& grup,
                                             const std::vector<IstatistikSatiri>& urun) {
  std::vector<std::string> o;
  for (const auto& s : urun) o.push_back(istatistikEtiketi(s));
  for (const auto& s : gruptanGelenler(grup, urun)) o.push_back(istatistikEtiketi(s) + " · gruptan devralındı");
  return o;
}

Satirlar hedefinBaglari(const Satirlar& baglar, const char* kolon, const std::string& id) {
  Satirlar o;
  if (id.empty()) return o;
  for (const auto& b : baglar)
    if (b.metin(kolon) == id) o.push_back(b);
  return o;
}

IstatistikPlani istatistikPlani(const std::vector<IstatistikSatiri>& satirlar, const Satirlar& kategoriler,
                                const Satirlar& degerler) {
  std::vector<std::pair<std::string, std::string>> kat;
  for (const auto& k : kategoriler) kat.push_back({metinOr(k, "id"), metinOr(k, "ad")});
  std::vector<std::pair<std::string, std::string>> deg;  // id, ad — kept with their category below
  std::vector<std::string> degKategori;
  for (const auto& d : degerler) {
    deg.push_back({metinOr(d, "id"), metinOr(d, "ad")});
    degKategori.push_back(metinOr(d, "kategori_id"));
  }
  IstatistikPlani p;
  std::vector<std::string> islenen;
  for (const auto& s : satirlar) {
    const std::string ad(base::kirp(s.kategori));
    if (ad.empty()) continue;
    std::string kid;
    if (auto k = adiylaBul(kat, ad)) kid = *k;
    else {
      kid = base::uuid();
      kat.push_back({kid, ad});
      p.kategoriler.push_back({kid, ad, ""});
    }
    if (std::find(islenen.begin(), islenen.end(), kid) != islenen.end()) continue;
    islenen.push_back(kid);
    std::optional<std::string> did;
    const std::string etiket(base::kirp(s.etiket));
    if (!etiket.empty()) {
      for (std::size_t i = 0; i < deg.size() && !did; ++i)
        if (degKategori[i] == kid && base::trAdEsit(deg[i].second, etiket)) did = deg[i].first;
      if (!did) {
        did = base::uuid();
        deg.push_back({*did, etiket});
        degKategori.push_back(kid);
        p.degerler.push_back({*did, etiket, kid});
      }
    }
    p.baglar.push_back({kid, did});
  }
  return p;
}

namespace {

ui::Soz<Satirlar> canliOku(std::string businessId, const char* tablo, const char* kolonlar) {
  const json j = co_await hub::sorguSonucu(backend().tablo(tablo).sec(kolonlar).esit("business_id", businessId).bos("deleted_at"));
  co_return jsonSatirlari(j);
}

std::string planSatirlari(const std::string& b, const IstatistikPlani& p, const IstatistikHedefi& h, int hangi) {
  json o = json::array();
  const std::string t = simdiIso();
  if (hangi == 0)
    for (const auto& k : p.kategoriler) o.push_back({{"id", k.id}, {"business_id", b}, {"ad", k.ad}, {"sira", 0}, {"updated_at", t}});
  if (hangi == 1)
    for (const auto& d : p.degerler)
      o.push_back({{"id", d.id}, {"business_id", b}, {"kategori_id", d.kategoriId}, {"ad", d.ad}, {"sira", 0}, {"updated_at", t}});
  if (hangi == 2)
    for (const auto& g : p.baglar)
      // Fresh ids are safe here: a retry first marks the target's live links
      // deleted and finds the categories and tags the first try made by name.
      o.push_back(yeniSatir(base::uuid(), b, {{h.tur == "grup" ? "grup_id" : "product_id", h.id},
                                             {"kategori_id", g.kategoriId},
                                             {"deger_id", g.degerId ? json(*g.degerId) : json(nullptr)},
                                             {"updated_at", t}}));
  return o.dump();
}

}  // namespace

ui::Soz<> kaydetIstatistikBaglari(std::string businessId, IstatistikHedefi hedef, std::vector<IstatistikSatiri> satirlar) {
  const bool grup = hedef.tur == "grup";
  const char* bagTablosu = grup ? "muhasebe_grup_istatistik" : "urun_istatistik";
  const std::string sil = silinmeZamani();
  co_await hub::yazVeYenile(backend().tablo(bagTablosu).guncelle(sil).esit(grup ? "grup_id" : "product_id", hedef.id).bos("deleted_at"));
  const Satirlar kategoriler = co_await canliOku(businessId, "istatistik_kategorileri", "id,ad");
  const Satirlar degerler = co_await canliOku(businessId, "istatistik_degerleri", "id,kategori_id,ad");
  const IstatistikPlani p = istatistikPlani(satirlar, kategoriler, degerler);
  for (int i = 0; i < 3; ++i) {
    const std::string govde = planSatirlari(businessId, p, hedef, i);
    if (govde == "[]") continue;
    co_await hub::yazVeYenile(backend().tablo(i == 0 ? "istatistik_kategorileri" : i == 1 ? "istatistik_degerleri" : bagTablosu).ekle(govde));
  }
}

}  // namespace tabvela::data::katalog

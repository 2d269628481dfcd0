/*
 * Turns the courier rows, closes and account rows of the backend into what the reconciliation
 * screen shows and exports. ekranOzeti goes over the courier rows once, adds up the totals, sets
 * the unassigned row apart and asks kapanisi which couriers with cash have no standing close.
 * Lookups from a courier to its close or account row go through ayniKurye, so both follow one
 * matching rule. mutabakatCsv takes the finished summary and writes it out in sections. The
 * functions keep no state between calls, and amounts stay whole kuruş until they are formatted as
 * text.
 */
#include "app/screens/kurye/kurye_hesabi.h"

#include <cstdlib>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/mesai/oturumlar.h"

namespace tabvela::screens::kurye {

bool ayniKurye(const std::optional<std::string>& kuryeUser, const std::string& kuryeAd,
               const std::optional<std::string>& digerUser, const std::string& digerAd) {
  // Comparing the optionals themselves makes a missing digerUser unequal to any id, so a staff
  // courier does not match an outside courier of the same name.
  if (kuryeUser) return digerUser == kuryeUser;
  return !digerUser && base::kirp(kuryeAd) == base::kirp(digerAd);
}

// Returns a pointer into the caller's list, valid while that list is neither changed nor
// destroyed; null means no standing close. Cancelled closes are passed over, which leaves the
// courier open again.
const Kapanis* kapanisi(const std::vector<Kapanis>& kapanislar, const KuryeOzeti& k) {
  for (const auto& m : kapanislar)
    if (!m.iptal() && ayniKurye(k.kuryeUser, k.kuryeAd, m.kuryeUser, m.kuryeAd)) return &m;
  return nullptr;
}

const CariSatiri* carisi(const std::vector<CariSatiri>& cari, const KuryeOzeti& k) {
  for (const auto& c : cari)
    if (ayniKurye(k.kuryeUser, k.kuryeAd, c.kuryeUser, c.kuryeAd)) return &c;
  return nullptr;
}

EkranOzeti ekranOzeti(const std::vector<KuryeOzeti>& satirlar, const std::vector<Kapanis>& kapanislar) {
  EkranOzeti o;
  for (const auto& s : satirlar) {
    // Totals are added before the blank-name test, so unassigned packages count in them although
    // they go into neither kuryeler nor kapatilmamis.
    o.toplam.paketAdet += s.paketAdet, o.toplam.nakit += s.nakit, o.toplam.kart += s.kart;
    o.toplam.acikHesap += s.acikHesap, o.toplam.odenmez += s.odenmez, o.toplam.toplam += s.toplam;
    if (base::kirp(s.kuryeAd).empty()) {
      o.atanmamis = s;
      continue;
    }
    o.kuryeler.push_back(s);
    // A courier who took cards only has nothing to bring in, so a missing close matters just above
    // 0 cash.
    if (s.nakit > 0 && !kapanisi(kapanislar, s)) o.kapatilmamis.push_back(s);
  }
  return o;
}

std::string farkSebepAd(const std::string& a) {
  if (a == "bozuk_para") return "Bozuk para";
  if (a == "kurye_cebinde_kaldi") return "Kuryede kaldı";
  if (a == "para_ustu_hatasi") return "Para üstü";
  if (a == "kayip") return "Kayıp";
  if (a == "diger") return "Diğer";
  return a;
}

std::string farkMetni(int64_t fark) {
  if (fark == 0) return "Tam";
  return fark > 0 ? "Fazla +" + base::formatKurus(fark) : "Eksik " + base::formatKurus(-fark);
}

std::vector<int64_t> yuruyenBakiye(const std::vector<EkstreSatiri>& ekstre) {
  std::vector<int64_t> v;
  int64_t b = 0;
  for (const auto& e : ekstre) v.push_back(b += e.tutar);
  return v;
}

int64_t cariBakiye(const std::vector<EkstreSatiri>& ekstre, const CariSatiri* satir) {
  // Until the statement has rows the account row stands in, and a null satir then gives 0. The
  // early return also keeps back() off an empty vector.
  if (ekstre.empty()) return satir ? satir->bakiye : 0;
  return yuruyenBakiye(ekstre).back();
}

std::vector<base::CsvSatir> mutabakatCsv(const std::string& etiket, const EkranOzeti& o, const Yolda& yolda,
                                         const std::vector<Kapanis>& kapanislar, const std::vector<CariSatiri>& cari,
                                         const std::map<std::string, std::string>& adlar) {
  using base::tlMetin;
  std::vector<base::CsvSatir> v{{"Kurye Mutabakatı", etiket}, {}, {"Kurye başına (nakit = kasaya getirmeli)"}};
  for (const auto& k : o.kuryeler) {
    v.push_back({k.kuryeAd + " · " + std::to_string(k.paketAdet) + " paket", tlMetin(k.nakit)});
    if (k.kart > 0) v.push_back({"  kart", tlMetin(k.kart)});
    if (k.acikHesap > 0) v.push_back({"  veresiye", tlMetin(k.acikHesap)});
    if (k.odenmez > 0) v.push_back({"  ödenmez", tlMetin(k.odenmez)});
  }
  if (o.atanmamis)
    v.push_back({"Atanmamış · " + std::to_string(o.atanmamis->paketAdet) + " paket (kurye girilmemiş)",
                 tlMetin(o.atanmamis->nakit)});
  v.push_back({});
  v.push_back({"Toplam"});
  v.push_back({"Nakit (kuryelerde)", tlMetin(o.toplam.nakit)});
  v.push_back({"Kart (bilgi)", tlMetin(o.toplam.kart)});
  if (o.toplam.acikHesap > 0) v.push_back({"Veresiye", tlMetin(o.toplam.acikHesap)});
  if (o.toplam.odenmez > 0) v.push_back({"Ödenmez", tlMetin(o.toplam.odenmez)});
  v.push_back({"Paket cirosu", tlMetin(o.toplam.toplam)});
  // A zero count leaves the line out, as when the caller passes an empty Yolda.
  if (yolda.adet > 0)
    v.push_back({"Halen yolda (toplanmadı)", std::to_string(yolda.adet) + " paket · beklenen " + tlMetin(yolda.beklenen)});
  const auto ad = [](const std::optional<std::string>& user, const std::string& ad) {
    return user ? ad : ad + " (dış)";
  };
  v.push_back({});
  v.push_back({"Kapanışlar (imzalı)"});
  v.push_back({"Kurye", "Kapanış", "Beklenen", "Teslim", "Fark", "Sebep", "Not", "Kapatan", "Durum"});
  for (const auto& m : kapanislar) {
    // A close without a closer id and an id not found in adlar both end at adlar.end(), which
    // prints as "Bilinmiyor".
    const auto it = m.kapatan ? adlar.find(*m.kapatan) : adlar.end();
    v.push_back({ad(m.kuryeUser, m.kuryeAd), data::mesai::tarihMetni(m.zaman) + " " + data::mesai::saatMetni(m.zaman),
                 tlMetin(m.beklenen), tlMetin(m.teslim), tlMetin(m.fark()),
                 m.farkSebep ? farkSebepAd(*m.farkSebep) : "", m.not_.value_or(""),
                 it == adlar.end() ? "Bilinmiyor" : it->second,
                 m.iptal() ? "İptal (" + m.iptalSebep.value_or("") + ")" : "Geçerli"});
  }
  v.push_back({});
  v.push_back({"Kurye cari (biriken, tüm zamanlar)"});
  v.push_back({"Kurye", "Borç", "Tahsilat", "Bakiye", "Kapanış adedi"});
  for (const auto& c : cari)
    v.push_back({ad(c.kuryeUser, c.kuryeAd), tlMetin(c.borc), tlMetin(c.tahsilat), tlMetin(c.bakiye),
                 std::to_string(c.kapanisAdet)});
  return v;
}

}  // namespace tabvela::screens::kurye

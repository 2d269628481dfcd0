/*
 * Turns sales, tip and clock-out rows into the figures, heading and CSV rows of the sales period;
 * it keeps no state between calls. The window from pencere feeds gecenDakika and baslikSatiri.
 * tahsilatDokumu finds each row's column with sutunu and adds the row through ekle to both its
 * person and the total, and csvSatirlari lays that result out. Tips and declared tips are summed
 * apart and never enter a Dokum.
 */
#include "app/screens/vardiya/hesap.h"

#include <algorithm>

#include "app/base/para.h"
#include "app/base/tarih.h"

namespace tabvela::screens::vardiya {
namespace {

enum class Sutun { nakit, kart, diger, odenmez, yok };

// On account and from a balance are no collection and no sale of the day.
Sutun sutunu(const std::string& yontem) {
  if (yontem == "nakit") return Sutun::nakit;
  if (yontem == "kart" || yontem == "entegre") return Sutun::kart;
  if (yontem == "odenmez") return Sutun::odenmez;
  if (yontem == "acik_hesap" || yontem == "bakiye") return Sutun::yok;
  // A method not named above still counts as collected, so its money shows under "Diğer" instead
  // of dropping out of the total.
  return Sutun::diger;
}

void ekle(Kisi& k, Sutun s, int64_t tutar, int64_t adet) {
  switch (s) {
    case Sutun::nakit: k.nakit += tutar; break;
    case Sutun::kart: k.kart += tutar; break;
    case Sutun::diger: k.diger += tutar; break;
    case Sutun::odenmez: k.odenmez += tutar; break;
    case Sutun::yok: break;
  }
  // Counted for Sutun::yok too: a payment on account adds 1 to the count and nothing to the
  // amounts.
  k.adet += adet;
}

}  // namespace

// An opening time that cannot be parsed falls through to today's window, as if there were no
// period.
Pencere pencere(const std::optional<Donem>& donem, base::ZamanMs simdi) {
  if (donem) {
    if (const auto acildi = base::utcMetinDate(donem->acildiAt))
      return {base::dateUtcMetin(*acildi - *acildi % 1000), base::dateUtcMetin(simdi - simdi % 1000)};
  }
  const auto gun = base::gunAraligi(simdi);
  return {gun.startUtc, gun.endUtc};
}

int64_t gecenDakika(const Pencere& p) {
  const auto a = base::utcMetinDate(p.baslangic), b = base::utcMetinDate(p.bitis);
  // An unreadable time or an end not after the start gives 0; otherwise part minutes are dropped,
  // so 42 min 59 s gives 42.
  if (!a || !b || *b <= *a) return 0;
  return (*b - *a) / 60'000;
}

std::string sureMetni(int64_t dakika) {
  if (dakika >= 60) return std::to_string(dakika / 60) + "s " + std::to_string(dakika % 60) + "dk";
  return std::to_string(dakika) + " dk";
}

std::string baslikSatiri(const std::optional<Donem>& donem, const Pencere& p) {
  if (!donem) return "Bugün (açık satış dönemi yok)";
  return "Satış dönemi #" + std::to_string(donem->siraNo) + " · " + base::saatEtiketi(p.baslangic) + " → şimdi · " +
         sureMetni(gecenDakika(p));
}

Dokum tahsilatDokumu(const std::vector<SatisSatiri>& satirlar) {
  Dokum d;
  d.toplam.anahtar = "toplam";
  d.toplam.ad = "Toplam";
  for (const auto& r : satirlar) {
    // Rows without a user share the key "_yok" and so become one person; the name comes from the
    // first row of each key.
    const std::string anahtar = r.alanUser.value_or("_yok");
    auto it = std::find_if(d.kisiler.begin(), d.kisiler.end(), [&](const Kisi& k) { return k.anahtar == anahtar; });
    if (it == d.kisiler.end()) {
      d.kisiler.push_back({.anahtar = anahtar, .ad = r.ad.value_or("Bilinmeyen")});
      // push_back may move the vector's storage, so the iterator is taken again.
      it = std::prev(d.kisiler.end());
    }
    const Sutun s = sutunu(r.yontem);
    ekle(*it, s, r.toplam, r.adet);
    ekle(d.toplam, s, r.toplam, r.adet);
  }
  std::stable_sort(d.kisiler.begin(), d.kisiler.end(),
                   [](const Kisi& a, const Kisi& b) { return a.tahsilat() > b.tahsilat(); });
  return d;
}

int64_t bahsisToplami(const std::vector<BahsisSatiri>& satirlar) {
  int64_t t = 0;
  for (const auto& r : satirlar) t += r.toplam;
  return t;
}

std::string bahsisDagilimi(const std::vector<BahsisSatiri>& satirlar) {
  // A vector, not a map, keeps the methods in order of first appearance.
  std::vector<std::pair<std::string, int64_t>> toplamlar;
  for (const auto& r : satirlar) {
    auto it = std::find_if(toplamlar.begin(), toplamlar.end(), [&](const auto& t) { return t.first == r.yontem; });
    if (it == toplamlar.end()) toplamlar.emplace_back(r.yontem, r.toplam);
    else it->second += r.toplam;
  }
  std::string metin;
  for (const auto& [yontem, tutar] : toplamlar) {
    // Tested on the finished sum, so 500 and -500 of one method drop out together.
    if (tutar == 0) continue;
    if (!metin.empty()) metin += " · ";
    metin += (yontem == "nakit" ? "Nakit " : "Kart ") + base::formatKurus(tutar);
  }
  return metin;
}

std::optional<int64_t> beyanToplami(const std::vector<MesaiOlayi>& olaylar) {
  // Stays empty until a clock-out declares an amount, which keeps a declared 0 apart from no
  // declaration.
  std::optional<int64_t> t;
  for (const auto& o : olaylar)
    if (o.tip == "cikis" && o.beyanBahsis) t = t.value_or(0) + *o.beyanBahsis;
  return t;
}

std::vector<base::CsvSatir> csvSatirlari(const std::string& baslik, const Dokum& d) {
  // The cells must keep the order of the "Personel" heading row below. A person's own zero blanks
  // "Diğer" or "Ödenmez"; the total row goes by digerGoster and odenmezGoster instead.
  const auto satir = [](const Kisi& k, bool digerBos, bool odenmezBos) {
    return base::CsvSatir{k.ad,
                          base::tlMetin(k.nakit),
                          base::tlMetin(k.kart),
                          digerBos ? "" : base::tlMetin(k.diger),
                          odenmezBos ? "" : base::tlMetin(k.odenmez),
                          base::tlMetin(k.tahsilat()),
                          std::to_string(k.adet)};
  };
  std::vector<base::CsvSatir> r{{"Satış Dönemi", baslik},
                                {},
                                {"Personel", "Nakit", "Kart", "Diğer", "Ödenmez", "Tahsilat", "İşlem"}};
  for (const auto& k : d.kisiler) r.push_back(satir(k, k.diger == 0, k.odenmez == 0));
  r.push_back(satir(d.toplam, !d.digerGoster(), !d.odenmezGoster()));
  r.push_back({});
  r.push_back({"Tahsilat = nakit + kart + diğer yöntemler. Ödenmez satırı tahsil edilmemiş SATIŞTIR: ciroda durur, "
               "toplama girmez."});
  return r;
}

}  // namespace tabvela::screens::vardiya

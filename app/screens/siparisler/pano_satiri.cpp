/*
 * Turns the database rows of the orders board into uniform PanoSatiri values, then filters and
 * sorts them in memory. Rows are built from open table bills, other open bills and closed bills,
 * in that order, with tables, areas and platform orders joined by id. A tab definition names the
 * channels it shows, and the filter matches these against the channel set while building. Sorting
 * works on the built fields only, so any value a column sorts by must be filled in during the
 * build.
 */
#include "app/screens/siparisler/pano_satiri.h"

#include <algorithm>
#include <limits>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/tarih.h"
#include "app/data/kanal.h"
#include "app/data/platform/platform_kalemleri.h"

namespace tabvela::screens::siparisler {

namespace {

std::string metin(const data::Satir& s, const char* k) { return s.metin(k).value_or(""); }
int64_t sayi(const data::Satir& s, const char* k) { return s.sayi(k).value_or(0); }
// Treats empty text as missing, so that the value_or fallbacks also apply to fields stored as "".
std::optional<std::string> dolu(std::optional<std::string> s) {
  if (s && s->empty()) return std::nullopt;
  return s;
}

// A part payment outranks the printed bill: 4000 paid with 6000 left is "kismi" even when
// `onHesap` is true. With nothing left, the badge falls back to "hesap" or "acik".
std::string rozet(int64_t odenen, int64_t kalan, bool onHesap) {
  if (odenen > 0 && kalan > 0) return "kismi";
  return onHesap ? "hesap" : "acik";
}

}  // namespace

std::vector<PanoSatiri> panoSatirlari(const PanoKaynaklari& k) {
  // These maps point into the caller's lists, which must stay alive and unchanged during the call.
  // For a repeated id the last row wins. A list that is null is skipped.
  std::map<std::string, const data::Satir*> masalar, platformlar;
  std::map<std::string, std::string> bolgeler;
  if (k.masalar)
    for (const auto& m : *k.masalar) masalar[metin(m, "id")] = &m;
  if (k.bolgeler)
    for (const auto& b : *k.bolgeler) bolgeler[metin(b, "id")] = metin(b, "ad");
  if (k.platformlar)
    for (const auto& p : *k.platformlar) platformlar[metin(p, "tab_id")] = &p;
  // A bill without a table, or with one that is not in the list, keeps "—" as its source and gets
  // no area or capacity.
  const auto masaBilgisi = [&](PanoSatiri& r, const std::optional<std::string>& masaId) {
    r.kaynak = "—";
    if (!masaId) return;
    auto it = masalar.find(*masaId);
    if (it == masalar.end()) return;
    r.kaynak = metin(*it->second, "ad");
    r.kapasite = it->second->sayi("kapasite");
    if (auto b = it->second->metin("area_id"); b && bolgeler.count(*b)) r.bolge = bolgeler[*b];
  };

  std::vector<PanoSatiri> o;
  if (k.acikMasalar)
    for (const auto& t : *k.acikMasalar) {
      PanoSatiri r;
      r.id = metin(t, "id");
      r.kanal = "masa";
      r.tip = "masa";
      masaBilgisi(r, t.metin("table_id"));
      r.kurs = t.sayi("aktif_sira");
      r.kisi = t.sayi("kisi_sayisi");
      r.musteri = dolu(t.metin("musteri_ad_g"));
      if (auto a = dolu(t.metin("acan_ad"))) r.personel = *a;
      r.acanUser = t.metin("acan_user");
      r.zaman = metin(t, "acildi_at");
      r.bosta = base::gecenDakika(metin(t, "son_hareket_at"));
      const int64_t net = base::netKurus(static_cast<double>(sayi(t, "brut")), metin(t, "iskonto_tip"),
                                         static_cast<double>(sayi(t, "iskonto_deger")));
      // Overpayment never shows as negative: net 10000 with 12000 paid gives 0.
      r.kalan = std::max<int64_t>(0, net - sayi(t, "odenen"));
      r.rozet = rozet(sayi(t, "odenen"), r.kalan, t.metin("on_hesap_at").has_value());
      r.yol = "/masa/" + metin(t, "table_id");
      o.push_back(std::move(r));
    }
  if (k.paketler)
    for (const auto& t : *k.paketler) {
      PanoSatiri r;
      r.id = metin(t, "id");
      r.tip = metin(t, "tip");
      const std::string tip = r.tip;
      // Any type other than these three is shown as "paket", while `tip` keeps the stored value.
      r.kanal = tip == "gelal" || tip == "dogrudan" || tip == "bar" ? tip : "paket";
      auto p = platformlar.find(r.id);
      const data::Satir* ps = p == platformlar.end() ? nullptr : p->second;
      if (ps) r.platform = *ps;
      // The label is the first one available: for a bar bill the customer's name or "Bar",
      // otherwise the platform's order code, the bill's own number, and last the channel's short
      // name.
      if (r.kanal == "bar") r.kaynak = dolu(t.metin("musteri_ad")).value_or("Bar");
      else if (ps && dolu(ps->metin("dis_siparis_kodu"))) r.kaynak = "#" + metin(*ps, "dis_siparis_kodu");
      else r.kaynak = dolu(t.metin("siparis_no")).value_or(std::string(data::kanalKisaAd(r.kanal)));
      // A bar bill already shows its customer as the source, so the name is not repeated here.
      // Other bills fall back to the phone number when there is no name.
      if (r.kanal != "bar") r.musteri = dolu(t.metin("musteri_ad")) ? dolu(t.metin("musteri_ad")) : dolu(t.metin("musteri_tel"));
      if (auto a = dolu(t.metin("acan_ad"))) r.personel = *a;
      r.kurye = dolu(t.metin("kurye_ad"));
      r.kanalAd = dolu(t.metin("kanal_ad"));
      r.zaman = metin(t, "acildi_at");
      r.bosta = base::gecenDakika(metin(t, "son_hareket_at"));
      // The platform order has no line rows yet; a missing count reads as 0 too. Amount and item
      // count then come from the platform order, because sums over the bill's lines would be
      // empty.
      const bool satirsiz = ps && sayi(*ps, "kalem_sayisi") == 0;
      const int64_t odenen = sayi(t, "odenen");
      // With a platform total of 25000 and 5000 paid this gives 20000. Without a platform total,
      // `brut` is used even for an order with no lines.
      r.kalan = satirsiz && ps->sayi("platform_toplam_kurus")
                    ? std::max<int64_t>(0, *ps->sayi("platform_toplam_kurus") - odenen)
                    : std::max<int64_t>(0, sayi(t, "brut") - odenen);
      r.rozet = rozet(odenen, r.kalan, false);
      r.paketDurum = dolu(t.metin("paket_durum"));
      // The bill's own preparation time goes before the platform order's, and a stored 0 counts as
      // a value.
      const auto hazirlik = t.sayi("hazirlik_suresi_dk") ? t.sayi("hazirlik_suresi_dk")
                                                           : (ps ? ps->sayi("hazirlik_suresi_dk") : std::nullopt);
      // A requested time is the target as it stands; otherwise it is the opening time plus
      // preparation, so 12:00 with 25 minutes aims at 12:25. With neither, `teslimeKalan` stays
      // empty.
      std::optional<std::string> hedef = dolu(t.metin("istenen_at"));
      if (!hedef && hazirlik && !r.zaman.empty()) hedef = base::dakikaEkle(r.zaman, static_cast<int>(*hazirlik));
      if (hedef) r.teslimeKalan = base::kalanDakika(*hedef);
      // Needs an explicit 0; an unknown preparation time does not make the order urgent.
      r.asap = !dolu(t.metin("istenen_at")) && hazirlik && *hazirlik == 0;
      if (satirsiz) {
        int64_t n = 0;
        // Adds up quantities, not lines: 2 of one product and 1 of another give 3.
        for (const auto& kalem : data::platform::platformKalemleri(*ps)) n += kalem.miktar;
        r.kalemAdet = n;
      } else {
        r.kalemAdet = t.sayi("kalem_adet");
      }
      r.yol = r.kanal == "dogrudan" ? "/satis?yeni=" + r.id : r.kanal == "bar" ? "/bar/" + r.id : "/paket/" + r.id;
      o.push_back(std::move(r));
    }
  if (k.kapalilar)
    for (const auto& t : *k.kapalilar) {
      PanoSatiri r;
      r.id = metin(t, "id");
      r.kapali = true;
      r.tip = metin(t, "tip");
      r.kanal = std::string(data::kanal(t.metin("tip")));
      if (r.kanal == "masa") {
        masaBilgisi(r, t.metin("table_id"));
        r.kisi = t.sayi("kisi_sayisi");
      } else {
        r.kaynak = std::string(data::kanalKisaAd(r.kanal));
      }
      if (auto a = dolu(t.metin("acan_ad"))) r.personel = *a;
      r.zaman = metin(t, "kapandi_at");
      // For a closed bill `kalan` holds the net total, not an open debt, and payments are not
      // subtracted. The amount column can so use one field for both kinds of row.
      r.kalan = base::netKurus(static_cast<double>(sayi(t, "brut")), metin(t, "iskonto_tip"),
                               static_cast<double>(sayi(t, "iskonto_deger")));
      r.rozet = "kapali";
      r.yol = "/kapali";
      o.push_back(std::move(r));
    }
  return o;
}

const std::vector<Sekme>& SEKMELER() {
  // Built once and kept for the whole run, so the references handed out by `sekme` stay valid. The
  // first entry doubles as the fallback for an unknown key.
  static const std::vector<Sekme> S = {
      {"salon", {"masa"}, "Masa siparişleri", "Masa", "Masa, müşteri veya personel ara…"},
      {"paket", {"paket", "gelal"}, "Paket / Gel-al", "Paket", "Sipariş no, müşteri veya personel ara…"},
      {"bar", {"bar"}, "Bar hesapları", "Bar", "Bar hesabı veya müşteri ara…"},
      {"dogrudan", {"dogrudan"}, "Bekletilenler", "Bekleyen", "Bekletilen sipariş ara…"}};
  return S;
}

const Sekme& sekme(const std::string& anahtar) {
  for (const auto& s : SEKMELER())
    if (anahtar == s.anahtar) return s;
  return SEKMELER()[0];
}

// Checks run from tab and status to the finer filters, and a row is dropped at the first one it
// fails. Input order is kept.
std::vector<PanoSatiri> suz(const std::vector<PanoSatiri>& satirlar, const PanoSuzgeci& s, bool yalnizDurum) {
  const auto& sk = sekme(s.sekme);
  const std::string aranan = base::trKucuk(base::kirp(s.arama));
  std::vector<PanoSatiri> o;
  for (const auto& r : satirlar) {
    if (std::find_if(sk.kanallar.begin(), sk.kanallar.end(), [&](const char* k) { return r.kanal == k; }) ==
        sk.kanallar.end())
      continue;
    // Any status other than "kapali" means open rows.
    if (r.kapali != (s.durum == "kapali")) continue;
    // Only open table bills are restricted to their opener; one with no recorded opener is hidden
    // as well.
    if (!r.kapali && r.kanal == "masa" && s.kendiId && r.acanUser != s.kendiId) continue;
    // The owner check comes before this exit, so the count in a tab's title leaves out other
    // people's tables too.
    if (yalnizDurum) {
      o.push_back(r);
      continue;
    }
    // Closed rows all carry the badge "kapali", so a payment filter left over from the open view
    // must not apply to them.
    if (s.durum == "acik" && s.odeme != "tumu" && r.rozet != s.odeme) continue;
    if (s.personel && r.personel != *s.personel) continue;
    if (s.bolge && r.bolge != s.bolge) continue;
    // 1440 minutes is one day: a bill idle for 1439 is dropped, one idle for 1440 stays.
    if (s.durum == "acik" && s.yasli && r.bosta < 1440) continue;
    if (!aranan.empty()) {
      // A hit in any one of the four fields is enough. Both sides are lowered by the Turkish
      // rules, so case does not matter.
      bool var = false;
      for (const auto* m : {&r.kaynak, &r.personel})
        var = var || base::trKucuk(*m).find(aranan) != std::string::npos;
      for (const auto* m : {&r.musteri, &r.kurye})
        var = var || (*m && base::trKucuk(**m).find(aranan) != std::string::npos);
      if (!var) continue;
    }
    o.push_back(r);
  }
  return o;
}

namespace {

// The rank follows the order of TESLIMAT_DURUMLARI. No state and an unknown state both give -1 and
// sort before the known ones.
int durumSirasi(const std::optional<std::string>& d) {
  if (!d) return -1;
  int i = 0;
  for (auto x : data::TESLIMAT_DURUMLARI) {
    if (x == *d) return i;
    ++i;
  }
  return -1;
}
int rozetSirasi(const std::string& r) {
  static const char* S[] = {"acik", "hesap", "kismi", "kapali"};
  for (int i = 0; i < 4; ++i)
    if (r == S[i]) return i;
  return 0;
}

}  // namespace

void sirala(std::vector<PanoSatiri>& satirlar, const std::string& anahtar, bool azalan) {
  // Returns a negative, zero or positive result, and the sort below applies the direction to it.
  const auto karsilastir = [&](const PanoSatiri& a, const PanoSatiri& b) -> int {
    const auto tr = [](const std::string& x, const std::string& y) { return base::trKarsilastir(x, y); };
    const auto say = [](auto x, auto y) { return x < y ? -1 : x > y ? 1 : 0; };
    if (anahtar == "kaynak") return tr(a.kaynak, b.kaynak);
    if (anahtar == "personel") return tr(a.personel, b.personel);
    // Rows without an area are compared by their channel's short name, so both keys can share this
    // line.
    if (anahtar == "bolge" || anahtar == "tur")
      return tr(a.bolge.value_or(std::string(data::kanalKisaAd(a.kanal))),
                b.bolge.value_or(std::string(data::kanalKisaAd(b.kanal))));
    if (anahtar == "musteri") return tr(a.musteri.value_or(""), b.musteri.value_or(""));
    if (anahtar == "durum") return say(durumSirasi(a.paketDurum), durumSirasi(b.paketDurum));
    if (anahtar == "odeme") return say(rozetSirasi(a.rozet), rozetSirasi(b.rozet));
    if (anahtar == "tutar") return say(a.kalan, b.kalan);
    // A missing number counts as -1 and so stays apart from a real 0.
    if (anahtar == "kisi") return say(a.kisi.value_or(-1), b.kisi.value_or(-1));
    if (anahtar == "kurs") return say(a.kurs.value_or(-1), b.kurs.value_or(-1));
    // Descending puts the most recently moved first.
    if (anahtar == "sonHareket") return say(b.bosta, a.bosta);
    if (anahtar == "kanal") return tr(a.platform ? a.platform->metin("kaynak_adi").value_or("") : "",
                                      b.platform ? b.platform->metin("kaynak_adi").value_or("") : "");
    if (anahtar == "kalem") return say(a.kalemAdet.value_or(-1), b.kalemAdet.value_or(-1));
    if (anahtar == "teslim") {
      // A row without a delivery target counts as infinitely far away: last in ascending order,
      // first in descending.
      const int64_t sonsuz = std::numeric_limits<int64_t>::max();
      return say(a.teslimeKalan.value_or(sonsuz), b.teslimeKalan.value_or(sonsuz));
    }
    // An unknown key also ends here and sorts by time, compared as text.
    return a.zaman < b.zaman ? -1 : a.zaman > b.zaman ? 1 : 0;
  };
  std::stable_sort(satirlar.begin(), satirlar.end(), [&](const PanoSatiri& a, const PanoSatiri& b) {
    const int k = karsilastir(a, b);
    // Direction flips the test instead of reversing the result, so equal rows keep their earlier
    // order both ways. The comparison must stay strict, since std::stable_sort requires false for
    // equal rows.
    return azalan ? k > 0 : k < 0;
  });
}

}  // namespace tabvela::screens::siparisler

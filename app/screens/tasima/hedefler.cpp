/*
 * Turns a snapshot of tables, areas and open bills into the targets a bill can move to or merge
 * into, then orders, filters and words them for the screens. bosMasaHedefleri and
 * acikTabvelaHedefleri build the Hedef values, tasimaHedefleri joins them, and the list, grid and
 * number functions work on the resulting vectors. masaKisayolu goes from typed digits straight to
 * a move, a merge or a message, taking its target from the same two builders so that it matches
 * the chooser's entries. No state is kept between calls, so a result is only as fresh as the
 * snapshot passed in.
 */
#include "app/screens/tasima/hedefler.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/tarih.h"
#include "app/screens/adisyon/masa_karti.h"
#include "app/screens/adisyon/masa_numarasi.h"

namespace tabvela::screens::tasima {
namespace {

// An id that matches no area gives nullopt just like a missing id, so such a table counts as
// having no area.
std::optional<std::string> alanAdi(const HedefKaynagi& k, const std::optional<std::string>& alanId) {
  if (!alanId) return std::nullopt;
  for (const auto& a : k.alanlar)
    if (a.id == *alanId) return a.ad;
  return std::nullopt;
}

// The pointer aims into k.masalar and holds only while that vector stays unchanged. Null means
// either no table id or an id the floor doesn't list.
const MasaBilgisi* masaBul(const HedefKaynagi& k, const std::optional<std::string>& id) {
  if (!id) return nullptr;
  for (const auto& m : k.masalar)
    if (m.id == *id) return &m;
  return nullptr;
}

// The bill being moved is counted too, which keeps its own table out of bosMasaHedefleri.
std::set<std::string> doluMasalar(const HedefKaynagi& k) {
  std::set<std::string> o;
  for (const auto& t : k.acik)
    if (t.tableId) o.insert(*t.tableId);
  return o;
}

bool adSirasi(const Hedef& a, const Hedef& b) { return base::trKarsilastir(a.ad, b.ad) < 0; }

// Whole minutes, cut down: 179'999 ms gives 2. Text that can't be parsed counts as missing.
std::optional<int64_t> dakika(const std::optional<std::string>& utc) {
  if (!utc) return std::nullopt;
  const auto t = base::utcMetinDate(*utc);
  if (!t) return std::nullopt;
  return *t / 60'000;
}

// Digits are joined across whatever stands between them: "Masa 12" gives "12", and "1-2" gives
// "12" as well.
std::string rakamlar(std::string_view s) {
  std::string o;
  for (char ch : s)
    if (ch >= '0' && ch <= '9') o += ch;
  return o;
}

}  // namespace

std::vector<Hedef> bosMasaHedefleri(const HedefKaynagi& k) {
  const auto dolu = doluMasalar(k);
  std::vector<Hedef> o;
  for (const auto& m : k.masalar) {
    if (dolu.count(m.id)) continue;
    // A free target uses the table's id for both fields. Guests, waiter, times and amount stay
    // empty, so their list cells show the dash.
    Hedef h{.id = m.id, .tableId = m.id, .ad = m.ad, .bos = true};
    h.bolge = alanAdi(k, m.alanId);
    h.kapasite = m.kapasite;
    o.push_back(std::move(h));
  }
  return o;
}

std::vector<Hedef> acikTabvelaHedefleri(const HedefKaynagi& k, std::string_view haric) {
  std::vector<Hedef> o;
  for (const auto& t : k.acik) {
    if (t.id == haric) continue;
    const MasaBilgisi* m = masaBul(k, t.tableId);
    Hedef h{.id = t.id, .tableId = t.tableId.value_or("")};
    // A bill whose table isn't on the floor falls through to the customer's name, and a name of
    // blanks only falls through to "Hesap".
    if (m) h.ad = m->ad;
    else if (t.musteriAd && !base::kirp(*t.musteriAd).empty()) h.ad = std::string(base::kirp(*t.musteriAd));
    else h.ad = "Hesap";
    if (m) {
      h.bolge = alanAdi(k, m->alanId);
      h.kapasite = m->kapasite;
    }
    h.kisi = t.kisi;
    h.garson = t.acanAd;
    h.acildiAt = t.acildiAt;
    // A bill with no recorded action is aged from its opening. If both are missing, the value
    // stays empty.
    h.sonHareketAt = t.sonHareketAt ? t.sonHareketAt : t.acildiAt;
    // Zero stands for "no course" in the sort and the cell text, so negative values are folded
    // into it.
    h.sira = t.sira > 0 ? t.sira : 0;
    h.net = base::netKurus(static_cast<double>(t.brut), t.iskontoTip.value_or(""), static_cast<double>(t.iskontoDeger));
    o.push_back(std::move(h));
  }
  // Stable, so bills with equal names, such as two on one table, keep their order from k.acik.
  std::stable_sort(o.begin(), o.end(), adSirasi);
  return o;
}

// Free tables come first in table order, then the open bills by name; the two groups are not
// sorted together.
std::vector<Hedef> tasimaHedefleri(const HedefKaynagi& k, std::string_view tabId, bool masaTabvelasi) {
  auto o = bosMasaHedefleri(k);
  if (masaTabvelasi)
    for (auto& h : acikTabvelaHedefleri(k, tabId)) o.push_back(std::move(h));
  return o;
}

// ---- list view -------------------------------------------------------------

ListeSirasi siraDegistir(ListeSirasi s, ListeKolonu k) {
  if (s.kolon == k) return {k, !s.azalan};
  const bool azalan = k == ListeKolonu::Acilis || k == ListeKolonu::SonIslem || k == ListeKolonu::Tutar;
  return {k, azalan};
}

void hedefleriSirala(std::vector<Hedef>& h, ListeSirasi s) {
  // Missing values go last either way.
  auto karsilastir = [&](const Hedef& a, const Hedef& b) -> int {
    auto sayi = [](const std::optional<int64_t>& x, const std::optional<int64_t>& y) {
      // ±2 marks that exactly one side is missing, apart from the ±1 of a real comparison. Two
      // missing values tie.
      if (!x || !y) return x ? -2 : y ? 2 : 0;
      return *x < *y ? -1 : *x > *y ? 1 : 0;
    };
    auto metin = [](const std::optional<std::string>& x, const std::optional<std::string>& y) {
      if (!x || !y) return x ? -2 : y ? 2 : 0;
      const int r = base::trKarsilastir(*x, *y);
      // Reduced to -1, 0 or 1 because trKarsilastir's result could otherwise be read as the ±2
      // marker.
      return r < 0 ? -1 : r > 0 ? 1 : 0;
    };
    switch (s.kolon) {
      case ListeKolonu::Tabvela: return metin(a.ad, b.ad);
      case ListeKolonu::Bolge: return metin(a.bolge, b.bolge);
      case ListeKolonu::Garson: return metin(a.garson, b.garson);
      case ListeKolonu::Kisi: return sayi(a.kisi, b.kisi);
      case ListeKolonu::Acilis: return sayi(dakika(a.acildiAt), dakika(b.acildiAt));
      case ListeKolonu::SonIslem: return sayi(dakika(a.sonHareketAt), dakika(b.sonHareketAt));
      // Course 0 is passed as missing, so bills without a course go last instead of first when
      // ascending.
      case ListeKolonu::Sira: return sayi(a.sira > 0 ? std::optional(a.sira) : std::nullopt,
                                          b.sira > 0 ? std::optional(b.sira) : std::nullopt);
      case ListeKolonu::Tutar: return sayi(a.net, b.net);
    }
    return 0;
  };
  std::stable_sort(h.begin(), h.end(), [&](const Hedef& a, const Hedef& b) {
    const int r = karsilastir(a, b);
    // Decided before the direction is applied, so descending order can't bring missing values to
    // the top: 500, none, 900 becomes 900, 500, none.
    if (r == -2) return true;  // a has the value, b not
    if (r == 2) return false;
    return s.azalan ? r > 0 : r < 0;
  });
}

std::vector<ListeKolonu> gorunenKolonlar(int pencereGenisligi) {
  using K = ListeKolonu;
  // 859 gives the three columns, 860 all eight.
  if (pencereGenisligi < 860) return {K::Tabvela, K::Kisi, K::Tutar};
  return {K::Tabvela, K::Bolge, K::Garson, K::Kisi, K::Acilis, K::SonIslem, K::Sira, K::Tutar};
}

std::string kolonBasligi(ListeKolonu k) {
  switch (k) {
    case ListeKolonu::Tabvela: return "Tabvela";
    case ListeKolonu::Bolge: return "Bölge";
    case ListeKolonu::Garson: return "Garson";
    case ListeKolonu::Kisi: return "Kişi";
    case ListeKolonu::Acilis: return "Açılış";
    case ListeKolonu::SonIslem: return "Son işlem";
    case ListeKolonu::Sira: return "Sıra";
    case ListeKolonu::Tutar: return "Tutar";
  }
  return "";
}

std::string kolonEtiketi(ListeKolonu k, ListeSirasi s) {
  std::string o = kolonBasligi(k);
  if (s.kolon == k) o += s.azalan ? " ↓" : " ↑";
  return o;
}

std::string hucreMetni(const Hedef& h, ListeKolonu k, int64_t simdiDakika) {
  const std::string YOK = "—";
  switch (k) {
    case ListeKolonu::Tabvela: return h.ad;
    case ListeKolonu::Bolge: return h.bolge.value_or(YOK);
    case ListeKolonu::Garson: return h.garson.value_or(YOK);
    case ListeKolonu::Kisi:
      if (!h.kisi) return YOK;
      // 3 guests at a table for 4 give "3/4"; without a capacity just "3".
      return std::to_string(*h.kisi) + (h.kapasite ? "/" + std::to_string(*h.kapasite) : "");
    case ListeKolonu::Acilis: return h.acildiAt ? base::saatEtiketi(*h.acildiAt) : YOK;
    case ListeKolonu::SonIslem: {
      const auto d = dakika(h.sonHareketAt);
      if (!d) return YOK;
      // simdiDakika must count minutes from the same epoch as dakika. An action stamped ahead of
      // the caller's clock shows as 0 minutes, not a negative age.
      return adisyon::dakikaEtiketi(std::max<int64_t>(0, simdiDakika - *d));
    }
    case ListeKolonu::Sira: return h.sira > 0 ? std::to_string(h.sira) + "." : YOK;
    case ListeKolonu::Tutar: return h.net ? base::formatKurus(*h.net) : YOK;
  }
  return YOK;
}

std::vector<Hedef> listeHedefleri(const std::vector<Hedef>& h, const ListeFiltresi& f) {
  // Both flags look at the whole input, before any filter, so a search or an area chip can't
  // change which kinds of entry are listed.
  const bool acikVar = std::any_of(h.begin(), h.end(), [](const Hedef& x) { return !x.bos; });
  const bool paketVar = std::any_of(h.begin(), h.end(), [](const Hedef& x) { return x.kanal == "paket"; });
  const std::string q = base::trKucuk(base::kirp(f.arama));
  std::vector<Hedef> o;
  for (const auto& x : h) {
    if (acikVar && x.bos) continue;
    if (paketVar && (x.kanal == "paket") != f.paket) continue;
    // With an area chosen, targets without an area drop out too.
    if (f.bolge && x.bolge != f.bolge) continue;
    // A search of blanks only is empty after trimming and filters nothing.
    if (!q.empty() && base::trKucuk(x.ad).find(q) == std::string::npos &&
        (!x.bolge || base::trKucuk(*x.bolge).find(q) == std::string::npos))
      continue;
    o.push_back(x);
  }
  return o;
}

// ---- grid view -------------------------------------------------------------

std::vector<std::string> izgaraAlanlari(const std::vector<Hedef>& h, const std::vector<AlanBilgisi>& alanlar) {
  std::set<std::string> var;
  for (const auto& x : h)
    if (x.bolge) var.insert(*x.bolge);
  std::vector<std::string> o;
  // erase reports whether the name was still in the set, so an area name listed twice is added
  // once, and what remains in the set is the unknown areas.
  for (const auto& a : alanlar)
    if (var.erase(a.ad)) o.push_back(a.ad);
  std::vector<std::string> bilinmeyen(var.begin(), var.end());
  std::sort(bilinmeyen.begin(), bilinmeyen.end(),
            [](const std::string& a, const std::string& b) { return base::trKarsilastir(a, b) < 0; });
  o.insert(o.end(), bilinmeyen.begin(), bilinmeyen.end());
  return o;
}

// ---- number view -----------------------------------------------------------

NumaraEslesmesi numaraylaHedef(const std::vector<Hedef>& h, std::string_view yazilan,
                               const std::optional<std::string>& varsayilanBolge, bool telefon) {
  const std::string n = rakamlar(yazilan);
  if (n.empty()) return {};
  std::vector<adisyon::NumaraliMasa> m;
  // The area goes in by name here, so varsayilanBolge must be a name, while masaKisayolu matches
  // by area id.
  for (const auto& x : h) m.push_back({x.id, x.ad, x.bolge});
  const auto r = adisyon::numarayaGore(m, n, adisyon::HangiSayi::Son, varsayilanBolge);
  // The match carries just an id, name and area, so the full target is looked up again by id.
  if (r.sayi == adisyon::NumaraSayisi::Tek) {
    for (const auto& x : h)
      if (x.id == r.eslesenler.front()->id) return {x, ""};
  }
  if (r.sayi == adisyon::NumaraSayisi::Yok) return {std::nullopt, "“" + n + "” numaralı masa/hesap bulunamadı."};
  std::string adlar;
  // Lists the candidates so the user can tell them apart, for example "Masa 5 · Bahçe 5".
  for (const auto* e : r.eslesenler) adlar += (adlar.empty() ? "" : " · ") + e->ad;
  return {std::nullopt, "“" + n + "” birden çok masayla eşleşiyor (" + adlar + ") — " +
                            (telefon ? "“Masalar”dan seç." : "“Masalara göz at” ile seç.")};
}

// ---- the bill keypad's shortcut -----------------------------------------

Kisayol masaKisayolu(const HedefKaynagi& k, std::string_view yazilan, std::string_view tabId,
                     const std::optional<std::string>& mevcutAlanId, bool masaTabvelasi) {
  const std::string n = rakamlar(yazilan);
  // No digits returns the default Kisayol: Secici, with the chooser in its grid view.
  if (n.empty()) return {};
  std::vector<adisyon::NumaraliMasa> m;
  for (const auto& x : k.masalar) m.push_back({x.id, x.ad, x.alanId});
  const auto r = adisyon::numarayaGore(m, n, adisyon::HangiSayi::Ilk, mevcutAlanId);
  if (r.sayi == adisyon::NumaraSayisi::Yok)
    return {KisayolSonucu::Bulunamadi, std::nullopt, "Masa bulunamadı",
            "\"" + n + "\" numaralı masa yok. Listeden seçebilirsin.", true};
  if (r.sayi == adisyon::NumaraSayisi::Cok)
    return {KisayolSonucu::BirdenCok, std::nullopt, "Birden çok masa",
            "\"" + n + "\" birden çok masayla eşleşiyor. Listeden seç.", true};
  const auto* masa = r.eslesenler.front();
  const AcikTabvelaBilgisi* acik = nullptr;
  // Looks for another bill on the table, since merging a bill into itself makes no sense. If
  // several match, the last one is taken.
  for (const auto& t : k.acik)
    if (t.tableId == masa->id && t.id != tabId) acik = &t;
  bool dolu = acik != nullptr;
  if (!dolu) {
    // This bill's own table is not a target either.
    for (const auto& t : k.acik)
      if (t.tableId == masa->id) dolu = true;
  }
  if (!dolu) {
    for (auto& h : bosMasaHedefleri(k))
      if (h.id == masa->id) return {KisayolSonucu::Tasi, h};
  }
  // acik is null here when the table holds just this bill. A bill that isn't a table bill can't
  // merge, in line with tasimaHedefleri, so a taken table ends in a message.
  if (!masaTabvelasi || !acik)
    return {KisayolSonucu::MasaDolu, std::nullopt, "Masa dolu", masaDoluMetni(masa->ad)};
  for (auto& h : acikTabvelaHedefleri(k, tabId))
    if (h.id == acik->id) return {KisayolSonucu::Birlestir, h};
  return {KisayolSonucu::MasaDolu, std::nullopt, "Masa dolu", masaDoluMetni(masa->ad)};
}

// ---- confirmations and errors -----------------------------------------

OnayMetni tasimaOnayi(bool kanalTabvelasi, std::string_view kaynak, std::string_view masa) {
  // A channel bill gets its own wording because the move also switches it to table service.
  if (kanalTabvelasi)
    return {"Masaya al",
            std::string(kaynak) + " " + std::string(masa) + " masasına alınsın mı? Tabvela masa servisine geçer.",
            "Masaya al"};
  return {"Masayı taşı", std::string(kaynak) + " → " + std::string(masa) + " taşınsın mı?", "Taşı"};
}

OnayMetni birlestirmeOnayi(std::string_view kaynak, int64_t net, std::string_view hedef, bool kaynakIndirimli) {
  const std::string k(kaynak), h(hedef);
  std::string m = k + " hesabı (" + base::formatKurus(net) + ") " + h + " tabvelasına aktarılsın mı? " + k + " boşalır.";
  // The warning is added only for a discounted source, whose discount is lost while the target's
  // then covers the joined bill.
  if (kaynakIndirimli)
    m += "\n\nDikkat: " + k + " tabvelasındaki indirim düşer. Birleşince " + h +
         " tabvelasının indirimi tüm hesaba işler.";
  return {"Masaları birleştir", m, "Birleştir"};
}

// Either sign is enough: the code alone, whatever the message says, or the rule's name anywhere in
// the message.
bool masaDoluHatasi(std::string_view kod, std::string_view mesaj) {
  return kod == "23505" || mesaj.find("tabs_tek_acik_masa") != std::string_view::npos;
}

std::string masaDoluMetni(std::string_view masa) {
  return std::string(masa) + " masasında açık bir tabvela var. Boş bir masa seçin.";
}

}  // namespace tabvela::screens::tasima

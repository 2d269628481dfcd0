/*
 * Works out what each member is owed in tips, and reads and writes the payments. Clock events
 * become closed shifts in calismaDonemleri, hakEdilen divides each day's tips over those shifts or
 * credits the named waiter, and bakiyeSatirlari joins the result with the payments into balance
 * rows. The hooks supply the rows for this through polled reads tied to the current business.
 * Amounts are whole numbers throughout, so a split has to hand out its leftover units explicitly.
 */
#include "app/data/satis_kurallari/bahsis.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/base/tarih.h"
#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/hub/hata.h"
#include "app/data/hub/yaz.h"
#include "app/data/kanca/isletme.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::satis_kurallari {

using json = nlohmann::json;

std::string_view havuzAdi(std::string_view kip) {
  if (kip == "esit") return "O gün çalışanlara eşit";
  if (kip == "saat") return "Çalışılan saate göre";
  return "Havuz yok (bireysel)";
}

std::string_view havuzAciklamasi(std::string_view kip) {
  if (kip == "esit") return "Her günün bahşişi, o gün mesai yapan herkese eşit bölünür (mutfak ve bar dahil).";
  if (kip == "saat") return "Her günün bahşişi, o gün çalışılan dakikaya orantılı bölünür.";
  return "Bahşiş tabvelayı açan personele yazılır — bugünkü davranış.";
}

// Pairs events in one pass with at most one shift open at a time. For one member, in at 100, in at
// 300 and out at 500 give the shifts 100 to 300 and 300 to 500; a shift still open ends at simdi.
std::vector<CalismaDonemi> calismaDonemleri(std::vector<MesaiOlayi> olaylar, base::ZamanMs simdi) {
  // Grouping by member and then by time is what lets a single open shift suffice. Events of one
  // member at the same time keep their given order.
  std::stable_sort(olaylar.begin(), olaylar.end(), [](const MesaiOlayi& a, const MesaiOlayi& b) {
    return a.userId != b.userId ? a.userId < b.userId : a.zaman < b.zaman;
  });
  std::vector<CalismaDonemi> o;
  std::optional<CalismaDonemi> acik;
  // Does nothing without an open shift, so an out with no in before it is dropped. The end is held
  // at or after the start, so no shift has a negative length.
  auto kapat = [&](base::ZamanMs bit) {
    if (!acik) return;
    acik->bit = std::max(acik->bas, bit);
    o.push_back(*acik);
    acik.reset();
  };
  std::string kim;
  for (const auto& e : olaylar) {
    if (e.userId != kim) {
      // The open shift still belongs to the previous member. Left open, it would be ended by the
      // next member's first event.
      kapat(simdi);
      kim = e.userId;
    }
    if (e.tip == "giris") {
      // An "in" while one is open: the earlier shift was never clocked out;
      // it is closed at this "in" rather than left running.
      kapat(e.zaman);
      acik = CalismaDonemi{e.userId, e.zaman, e.zaman};
    } else if (e.tip == "cikis") {
      kapat(e.zaman);
    }
  }
  // No later member follows to close the last open shift.
  kapat(simdi);
  return o;
}

namespace {
// hakEdilen looks days up by this text, so it must keep the same form as gun in the daily rows.
std::string yerelGun(base::ZamanMs t) {
  const auto y = base::yerelTarih(t);
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", y.yil, y.ay, y.gun);
  return b;
}

// Largest remainder of `toplam` over weights (members in order).
void bol(int64_t toplam, const std::vector<std::pair<std::string, int64_t>>& agirliklar, std::map<std::string, int64_t>& o) {
  // Each member gets the floor of toplam times weight over w, and the units left go one each to
  // the largest remainders. 100 over weights 1, 1 and 1 gives 33 each with one unit left, so the
  // first member ends with 34.
  int64_t w = 0;
  for (const auto& a : agirliklar) w += a.second;
  if (w <= 0 || toplam == 0) return;
  struct Pay {
    size_t sira;
    int64_t kalan;  // the fraction's numerator over w
  };
  std::vector<Pay> paylar;
  int64_t dagitilan = 0;
  for (size_t i = 0; i < agirliklar.size(); ++i) {
    // The product can exceed 64 bits, so it is formed in 128. The quotient fits again because no
    // weight is larger than w.
    const __int128 carpim = static_cast<__int128>(toplam) * agirliklar[i].second;
    int64_t taban = static_cast<int64_t>(carpim / w);
    int64_t kalan = static_cast<int64_t>(carpim % w);
    // Division truncates toward zero, so -100 over three equal weights gives -33 with remainder
    // -1, corrected to -34 and 2. The floors then sum to -102, and two members get one unit back.
    if (kalan < 0) {  // floor for a negative day (reversed tips)
      --taban;
      kalan += w;
    }
    // Adds instead of assigning, because o gathers the shares of all days.
    o[agirliklar[i].first] += taban;
    dagitilan += taban;
    paylar.push_back({i, kalan});
  }
  // A stable sort gives equal remainders to the member listed first, so the same input always
  // splits the same way.
  std::stable_sort(paylar.begin(), paylar.end(), [](const Pay& a, const Pay& b) { return a.kalan > b.kalan; });
  // The leftover is smaller than the number of members, so one extra unit each is enough.
  for (int64_t k = 0; k < toplam - dagitilan && k < static_cast<int64_t>(paylar.size()); ++k)
    o[agirliklar[paylar[k].sira].first] += 1;
}
}  // namespace

std::map<std::string, int64_t> hakEdilen(std::string_view kip, const std::vector<GunlukBahsis>& gunluk,
                                         const std::vector<CalismaDonemi>& donemler) {
  std::map<std::string, int64_t> o;
  // Any mode other than the two pools credits the waiter named on the row; rows without one credit
  // nobody.
  if (kip != "esit" && kip != "saat") {
    for (const auto& g : gunluk)
      if (g.garsonUser) o[*g.garsonUser] += g.toplam;
    return o;
  }
  std::map<std::string, int64_t> gunToplami;
  // Kept for days without a recorded shift. A set, so a waiter with several rows on a day has one
  // share.
  std::map<std::string, std::set<std::string>> gunGarsonlari;
  for (const auto& g : gunluk) {
    gunToplami[g.gun] += g.toplam;
    if (g.garsonUser) gunGarsonlari[g.gun].insert(*g.garsonUser);
  }
  // Minutes per member per start day.
  std::map<std::string, std::map<std::string, int64_t>> dakikalar;
  // A shift across midnight counts wholly for its start day. Minutes are cut per shift, so 90
  // seconds count as 1. A shift under a minute still creates an entry of 0, which is enough for an
  // equal share.
  for (const auto& d : donemler) dakikalar[yerelGun(d.bas)][d.userId] += std::max<int64_t>(0, (d.bit - d.bas) / 60000);
  for (const auto& [gun, toplam] : gunToplami) {
    if (toplam == 0) continue;
    std::vector<std::pair<std::string, int64_t>> w;
    const auto dk = dakikalar.find(gun);
    if (dk != dakikalar.end() && !dk->second.empty()) {
      int64_t toplamDk = 0;
      for (const auto& [u, m] : dk->second) toplamDk += m;
      // With saat, 300 and 100 minutes split 4000 into 3000 and 1000. With esit, or when the day's
      // minutes are all 0, each member weighs 1.
      for (const auto& [u, m] : dk->second) w.push_back({u, kip == "saat" && toplamDk > 0 ? m : 1});
    } else {
      // Without shifts the day is divided equally among the waiters named in its tip rows, in both
      // pool modes. With none named, the weights are empty and nothing is credited.
      for (const auto& u : gunGarsonlari[gun]) w.push_back({u, 1});
    }
    bol(toplam, w, o);
  }
  return o;
}

// Refuses reversals, amounts of zero or below, and payments that a reversal already points to.
// hepsi must therefore contain the reversal rows as well as the payments.
bool odemeGeriAlinabilir(const BahsisOdemesi& o, const std::vector<BahsisOdemesi>& hepsi) {
  if (o.iptalOf || o.tutar <= 0) return false;
  for (const auto& x : hepsi)
    if (x.iptalOf == o.id) return false;
  return true;
}

ui::Soz<std::string> bahsisOde(BahsisOde o) {
  const std::string not_(base::kirp(o.not_));
  const json sonuc = co_await hub::rpcVeYenile(
      "bahsis_ode", {{"p_id", o.id},
                     {"p_business_id", o.businessId},
                     {"p_garson_user", o.garsonUser},
                     {"p_tutar", o.tutar},
                     {"p_yontem", o.yontem},
                     {"p_not", not_.empty() ? json(nullptr) : json(not_)},
                     {"p_fazla_onay", o.fazlaOnay}});
  // A reply that is not text falls back to the id that was sent.
  co_return sonuc.is_string() ? sonuc.get<std::string>() : o.id;
}

ui::Soz<std::string> bahsisOdemeIptal(std::string id, std::string businessId, std::string odemeId) {
  const json sonuc = co_await hub::rpcVeYenile(
      "bahsis_odeme_iptal", {{"p_id", id}, {"p_business_id", businessId}, {"p_odeme_id", odemeId}});
  co_return sonuc.is_string() ? sonuc.get<std::string>() : id;
}

}  // namespace tabvela::data::satis_kurallari

namespace tabvela::data::satis_kurallari {
namespace {

constexpr const char* ODEME_KOLONLARI =
    "id, garson_user, ad, tutar=0, yontem, odeyen_user, odeyen_ad, not_, iptal_of, created_at@";

SorguSonucu bahsisOkumasi(ui::Ctx& c, std::string islev, json parametre, std::string kolonlar, bool etkin = true) {
  const std::string isletme = useIsletmeId(c);
  // Until a business is known the read is off and yields no rows without calling the backend.
  etkin = etkin && !isletme.empty();
  parametre["p_business_id"] = isletme;
  // This text serves both the request and the read's key, so different parameters make separate
  // reads. The key also carries the on or off state.
  const std::string p = parametre.dump();
  return cevrimici::ikizSorgu(
      c,
      [etkin, islev, p, kolonlar]() -> cevrimici::SatirSozu {
        if (!etkin) co_return Satirlar{};
        auto soz = cevrimici::rpcVerisi(islev, p);
        const std::string veri = co_await soz;
        co_return cevrimici::satirlaraCevir(veri, cevrimici::kolonlar(kolonlar));
      },
      islev + '\x1f' + p + (etkin ? "1" : "0"), cevrimici::RAPOR_ARALIK_MS);
}

}  // namespace

SorguSonucu useBahsisBakiye(ui::Ctx& c) {
  return bahsisOkumasi(c, "web_bahsis_bakiye", json::object(), "garson_user, ad, toplanan=0, odenen=0, kalan=0");
}

SorguSonucu useBahsisSonOdemeler(ui::Ctx& c, int n) {
  return bahsisOkumasi(c, "web_bahsis_odemeler", json{{"p_limit", n}}, ODEME_KOLONLARI);
}

// An empty member turns the read off instead of sending an empty filter.
SorguSonucu useBahsisOdemeGecmisi(ui::Ctx& c, const std::string& garsonUser) {
  return bahsisOkumasi(c, "web_bahsis_odemeler", json{{"p_garson_user", garsonUser}, {"p_limit", 50}}, ODEME_KOLONLARI,
                       !garsonUser.empty());
}

HavuzVeri useHavuzVeri(ui::Ctx& c, bool etkin) {
  const auto g = bahsisOkumasi(c, "web_bahsis_gunluk", json::object(), "gun, garson_user, toplam=0", etkin);
  const auto m = bahsisOkumasi(c, "web_mesai_tum", json::object(), "user_id, tip, at@", etkin);
  HavuzVeri v;
  v.isLoading = g.isLoading || m.isLoading;
  // If both reads fail, the error of the daily tips is the one shown. Rows that did arrive are
  // still copied below.
  v.error = g.error ? g.error : m.error;
  for (const auto& r : g.data) v.gunluk.push_back({r.metin("gun").value_or(""), r.metin("garson_user"), r.sayi("toplam").value_or(0)});
  for (const auto& r : m.data)
    v.olaylar.push_back({r.metin("user_id").value_or(""), r.metin("tip").value_or(""),
                         base::utcMetinDate(r.metin("at").value_or("")).value_or(0)});
  return v;
}

std::string useHavuzAyar(ui::Ctx& c) {
  const std::string isletme = useIsletmeId(c);
  const auto s = cevrimici::ikizSorgu(
      c,
      [isletme]() -> cevrimici::SatirSozu {
        if (isletme.empty()) co_return Satirlar{};
        const sunucu::Cevap cv =
            co_await sunucu::backend().tablo("businesses").sec("bahsis_havuz").esit("id", isletme).calistir();
        if (cv.hata) throw hub::SunucuHatasi(*cv.hata);
        co_return cevrimici::satirlaraCevir(cv.veri, cevrimici::kolonlar("bahsis_havuz"));
      },
      "bahsis_havuz\x1f" + isletme, cevrimici::AYAR_ARALIK_MS);
  const std::string k = s.data.empty() ? "" : s.data.front().metin("bahsis_havuz").value_or("");
  // A missing row or an unknown value reads as yok, so callers see one of three modes.
  // bakiyeSatirlari depends on this, as it treats anything but yok as a pool.
  return k == "esit" || k == "saat" ? k : "yok";
}

// A missing method reads as nakit. iptal_of stays optional because its presence marks a reversal
// for odemeGeriAlinabilir.
BahsisOdemesi odemeSatiri(const Satir& r) {
  return {r.metin("id").value_or(""), r.metin("garson_user").value_or(""), r.metin("yontem").value_or("nakit"),
          r.sayi("tutar").value_or(0), r.metin("iptal_of")};
}

}  // namespace tabvela::data::satis_kurallari

namespace tabvela::data::satis_kurallari {

std::vector<BahsisBakiyeSatiri> bakiyeSatirlari(std::string_view kip, const Satirlar& bakiye,
                                                const std::map<std::string, int64_t>& hak,
                                                const std::map<std::string, std::string>& adlar) {
  // Keyed by member, so a backend row and a pool share of the same person end in one entry.
  std::map<std::string, BahsisBakiyeSatiri> uyeler;
  for (const auto& r : bakiye) {
    const std::string u = r.metin("garson_user").value_or("");
    if (u.empty()) continue;
    auto& s = uyeler[u];
    s.garsonUser = u;
    s.ad = r.metin("ad").value_or("");
    s.odenen = r.sayi("odenen").value_or(0);
    s.hakEdilen = r.sayi("toplanan").value_or(0);
    s.kalan = r.sayi("kalan").value_or(s.hakEdilen - s.odenen);
  }
  if (kip != "yok") {
    // In a pool, hak replaces the collected tips. Clearing first matters for members without a
    // share: with 500 paid and a share of 0, the balance becomes -500. Members found just in hak
    // get an entry too.
    for (auto& [u, s] : uyeler) s.hakEdilen = 0;
    for (const auto& [u, tutar] : hak) {
      auto& s = uyeler[u];
      s.garsonUser = u;
      s.hakEdilen = tutar;
    }
    // Recomputed after the shares are set, since the balance from the backend was based on the
    // collected tips.
    for (auto& [u, s] : uyeler) s.kalan = s.hakEdilen - s.odenen;
  }
  std::vector<BahsisBakiyeSatiri> l;
  for (auto& [u, s] : uyeler) {
    // Settled members are left out, while negative balances stay and sort last.
    if (s.kalan == 0) continue;
    // Entries created from hak have no name yet; without a match in adlar it stays empty.
    if (s.ad.empty())
      if (auto it = adlar.find(u); it != adlar.end()) s.ad = it->second;
    l.push_back(s);
  }
  std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.kalan > b.kalan; });
  return l;
}

// Takes the first letters of the first and last word, or the first two characters of a single
// word: ana bar şefi gives AŞ and şef gives ŞE. Text without words gives a question mark.
std::string basHarfler(std::string_view ad) {
  std::vector<std::string_view> kelimeler;
  size_t i = 0;
  while (i < ad.size()) {
    while (i < ad.size() && ad[i] == ' ') ++i;
    const size_t b = i;
    while (i < ad.size() && ad[i] != ' ') ++i;
    if (i > b) kelimeler.push_back(ad.substr(b, i - b));
  }
  // The first UTF-8 character of a word from byte `k`.
  auto harf = [](std::string_view w, size_t k) {
    // Bytes of the form 10xxxxxx continue a character, so the two bytes of ş stay together.
    size_t n = 1;
    while (k + n < w.size() && (static_cast<unsigned char>(w[k + n]) & 0xC0) == 0x80) ++n;
    return std::string(w.substr(k, n));
  };
  if (kelimeler.empty()) return "?";
  std::string h;
  if (kelimeler.size() > 1) h = harf(kelimeler.front(), 0) + harf(kelimeler.back(), 0);
  else {
    const std::string ilk = harf(kelimeler.front(), 0);
    // The byte length of the first character is where the second one starts; a one-character word
    // has no second.
    h = ilk + (ilk.size() < kelimeler.front().size() ? harf(kelimeler.front(), ilk.size()) : "");
  }
  return base::trBuyuk(h);
}

}  // namespace tabvela::data::satis_kurallari

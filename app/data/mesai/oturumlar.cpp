/*
 * Turns clock events into shifts, shifts into minutes, and minutes or instants into text. Pairing
 * comes first; the window, forgotten clock-out and per-person functions then work on the shifts it
 * returns. Two numbers must be kept apart: a shift's own minutes, which the per-person summary
 * adds up, and its counted minutes, which are 0 for a forgotten clock-out. The rest parses typed
 * times, computes local-midnight anchors and builds the staff list, all without shared state.
 */
#include "app/data/mesai/oturumlar.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "app/base/metin.h"
#include "app/base/tarih.h"

namespace tabvela::data::mesai {

namespace {

constexpr base::ZamanMs DAKIKA_MS = 60'000;

// Rounds down to whole minutes: 09:00:00 to 09:59:59 gives 59. A reversed or empty span gives 0,
// which araliktakiDakika relies on when the ranges do not overlap.
int64_t dakikaArasi(base::ZamanMs a, base::ZamanMs b) {
  if (b <= a) return 0;
  return (b - a) / DAKIKA_MS;
}

}  // namespace

std::vector<Oturum> oturumlar(const std::vector<MesaiOlayi>& olaylar, base::ZamanMs simdi,
                              std::optional<base::ZamanMs> tavan) {
  // The lists hold pointers into `olaylar`, which stays unchanged during the call; the resulting
  // shifts copy the strings they need.
  std::map<std::string, std::vector<const MesaiOlayi*>> kisiler;
  for (const auto& o : olaylar) kisiler[o.userId].push_back(&o);
  std::vector<Oturum> sonuc;
  const auto kapat = [&](Oturum o, base::ZamanMs bitir) {
    // The cap must come before the raise. With a start at 09:00, an end at 12:00 and a cap at
    // 08:00, the end drops to 08:00 and is then lifted to 09:00, giving 0 minutes; the other order
    // would leave the end before the start.
    if (tavan && bitir > *tavan) bitir = *tavan;
    if (bitir < o.basla) bitir = o.basla;
    o.bitir = bitir;
    o.dakika = dakikaArasi(o.basla, o.bitir);
    sonuc.push_back(std::move(o));
  };
  for (auto& [kisi, liste] : kisiler) {
    // Stability decides the pairing at equal instants: a clock-in listed before a clock-out of the
    // same time gives a closed shift of 0 minutes, while the reverse order leaves the shift open.
    std::stable_sort(liste.begin(), liste.end(), [](const MesaiOlayi* a, const MesaiOlayi* b) { return a->at < b->at; });
    std::optional<Oturum> acik;
    for (const MesaiOlayi* e : liste) {
      if (e->tip == "giris") {
        if (acik) {
          acik->kapanmadi = true;
          kapat(std::move(*acik), e->at);
        }
        acik = Oturum{.userId = kisi, .girisId = e->id, .basla = e->at};
      } else if (e->tip == "cikis" && acik) {
        acik->cikisId = e->id;
        kapat(std::move(*acik), e->at);
        // Moving the value out does not empty the optional. Without this reset, the next clock-out
        // would close the same shift again, or the step after the loop would add it as open.
        acik.reset();
      }
    }
    if (acik) {
      acik->acik = true;
      kapat(std::move(*acik), simdi);
    }
  }
  std::stable_sort(sonuc.begin(), sonuc.end(), [](const Oturum& a, const Oturum& b) {
    return a.basla != b.basla ? a.basla < b.basla : a.userId < b.userId;
  });
  return sonuc;
}

// With now as the cap, events stamped later add no future minutes: a 12:00 clock-out read at 10:00
// ends the shift at 10:00.
std::vector<Oturum> oturumListesi(const std::vector<MesaiOlayi>& olaylar, base::ZamanMs simdi) {
  return oturumlar(olaylar, simdi, simdi);
}

int64_t araliktakiDakika(const Oturum& o, base::ZamanMs from, base::ZamanMs to) {
  // Takes the later start and the earlier end. A shift from 19:00 to 00:00 in a window opening at
  // 21:00 gives 180.
  return dakikaArasi(std::max(o.basla, from), std::min(o.bitir, to));
}

// Tests the whole shift's length, not the part inside a window. A shift that has its clock-out is
// not marked, however long it ran.
bool cikisUnutulmus(const Oturum& o) { return o.kapanmadi || (o.acik && o.dakika > CIKISSIZ_ESIK_DK); }

int64_t sayilanDakika(const Oturum& o, base::ZamanMs from, base::ZamanMs to) {
  return cikisUnutulmus(o) ? 0 : araliktakiDakika(o, from, to);
}

bool cikisUnutulmusOlabilir(int64_t iceridekiDakika) { return iceridekiDakika >= CIKISSIZ_ESIK_DK; }

std::vector<KisiOzeti> kisiOzetleri(const std::vector<Oturum>& oturumlar) {
  std::map<std::string, KisiOzeti> m;
  for (const auto& o : oturumlar) {
    auto& k = m[o.userId];
    k.userId = o.userId;
    // Adds the minutes of not-closed shifts too, unlike sayilanDakika; `supheli` warns about
    // those, but an overlong open shift does not set it.
    k.dakika += o.dakika;
    ++k.oturumSayisi;
    k.acik = k.acik || o.acik;
    k.supheli = k.supheli || o.kapanmadi;
  }
  std::vector<KisiOzeti> v;
  for (auto& [_, k] : m) v.push_back(std::move(k));
  // The map hands people over in id order, and the stable sort keeps that order among equal
  // totals.
  std::stable_sort(v.begin(), v.end(), [](const KisiOzeti& a, const KisiOzeti& b) { return a.dakika > b.dakika; });
  return v;
}

std::string sureMetni(int64_t dakika) {
  if (dakika < 0) dakika = 0;
  if (dakika >= 60) return std::to_string(dakika / 60) + "s " + std::to_string(dakika % 60) + "dk";
  return std::to_string(dakika) + " dk";
}

std::string saatOndalik(int64_t dakika) {
  // Hundredths of an hour, rounded half up, in integers so 0,01 steps never drift.
  const bool eksi = dakika < 0;
  const int64_t m = eksi ? -dakika : dakika;
  // Adding 30 before dividing by 60 rounds half up: 125 minutes give 12530 / 60 = 208, printed
  // "2,08". The sign is printed separately because -30 minutes has a whole part of 0, which would
  // lose it.
  const int64_t yuzde = (m * 100 + 30) / 60;
  char b[32];
  std::snprintf(b, sizeof b, "%s%lld,%02lld", eksi ? "-" : "", static_cast<long long>(yuzde / 100),
                static_cast<long long>(yuzde % 100));
  return b;
}

std::string saatHucre(int64_t dakika) {
  if (dakika <= 0) return "–";
  const int64_t s = dakika / 60, d = dakika % 60;
  if (s == 0) return std::to_string(d) + " dk";
  if (d == 0) return std::to_string(s) + " sa";
  return std::to_string(s) + " sa " + std::to_string(d) + " dk";
}

std::string saatMetni(base::ZamanMs t) {
  const auto y = base::yerelTarih(t);
  char b[8];
  std::snprintf(b, sizeof b, "%02d:%02d", y.saat, y.dakika);
  return b;
}

std::string tarihMetni(base::ZamanMs t) {
  const auto y = base::yerelTarih(t);
  char b[16];
  std::snprintf(b, sizeof b, "%02d.%02d.%04d", y.gun, y.ay, y.yil);
  return b;
}

base::ZamanMs gunBasi(base::ZamanMs t) { return base::gunBasi(t); }

std::optional<std::pair<int, int>> saatCoz(std::string_view metin) {
  const auto s = base::kirp(metin);
  const auto iki = s.find(':');
  // Wants one or two characters before the colon and exactly two after it, so "9:3" fails.
  if (iki == std::string_view::npos || iki < 1 || iki > 2 || s.size() != iki + 3) return std::nullopt;
  // Also rejects a second colon, and ensures that std::stoi below sees one or two digits, so it
  // cannot throw.
  for (size_t i = 0; i < s.size(); ++i)
    if (i != iki && !base::rakam(s[i])) return std::nullopt;
  const int h = std::stoi(std::string(s.substr(0, iki))), m = std::stoi(std::string(s.substr(iki + 1)));
  if (h > 23 || m > 59) return std::nullopt;
  return std::pair{h, m};
}

std::optional<std::pair<int, int>> serbestSaatCoz(std::string_view metin) {
  const auto s = base::kirp(metin);
  // Text with a colon must meet the strict form; the looser reading is for bare digits.
  if (s.find(':') != std::string_view::npos) return saatCoz(s);
  if (s.empty() || s.size() > 4) return std::nullopt;
  for (char c : s)
    if (!base::rakam(c)) return std::nullopt;
  const std::string r(s);
  // One or two digits: the hour; three or four: the last two are minutes.
  const int h = r.size() <= 2 ? std::stoi(r) : std::stoi(r.substr(0, r.size() - 2));
  const int m = r.size() <= 2 ? 0 : std::stoi(r.substr(r.size() - 2));
  if (h > 23 || m > 59) return std::nullopt;
  return std::pair{h, m};
}

std::string saatBicim(std::string_view metin) {
  std::string r;
  // An existing colon is dropped and put back, so formatting "16:20" again leaves it unchanged.
  for (char c : metin)
    if (base::rakam(c) && r.size() < 4) r.push_back(c);
  if (r.size() >= 3) r.insert(2, ":");
  return r;
}

std::string_view gunKisa(base::ZamanMs t) {
  // yerelTarih counts from Monday; the table from Sunday.
  return GUN_KISA[(base::yerelTarih(t).haftaGunu + 1) % 7];
}

Capalar capalar(base::ZamanMs simdi) {
  const auto y = base::yerelTarih(simdi);
  // Day and month may leave their range here (day 0, month 0), so yerelZaman has to carry them
  // over. Counting calendar days instead of adding 24 hours keeps the anchors at midnight across
  // days of 23 or 25 hours.
  return Capalar{.bugun = base::yerelZaman(y.yil, y.ay, y.gun),
                 .yarin = base::yerelZaman(y.yil, y.ay, y.gun + 1),
                 .dun = base::yerelZaman(y.yil, y.ay, y.gun - 1),
                 .haftaBasi = base::yerelZaman(y.yil, y.ay, y.gun - y.haftaGunu),
                 .ayBasi = base::yerelZaman(y.yil, y.ay, 1),
                 .gecenAyBasi = base::yerelZaman(y.yil, y.ay - 1, 1)};
}

std::vector<MesaiKisisi> mesaiPersoneli(const std::vector<Uye>& uyeler, const std::vector<std::string>& olayKisileri) {
  const std::set<std::string> olayli(olayKisileri.begin(), olayKisileri.end());
  std::vector<MesaiKisisi> v;
  std::set<std::string> eklenen;
  for (const auto& u : uyeler) {
    // A repeated id keeps the first row that was listed; a row skipped below is not recorded, so a
    // later one with that id can still be listed.
    if (u.userId.empty() || eklenen.count(u.userId)) continue;
    const bool listede = u.aktif && u.rol.value_or("") != "panel";
    if (!listede && !olayli.count(u.userId)) continue;
    std::string ad(base::kirp(u.ad));
    if (ad.empty()) ad = "(isimsiz)";
    if (!u.aktif) ad += " (pasif)";
    v.push_back({u.userId, std::move(ad)});
    eklenen.insert(u.userId);
  }
  for (const auto& id : olayli)
    if (!eklenen.count(id)) v.push_back({id, "(silinmiş personel)"});
  std::stable_sort(v.begin(), v.end(),
                   [](const MesaiKisisi& a, const MesaiKisisi& b) { return base::trSiraKarsilastir(a.ad, b.ad) < 0; });
  return v;
}

}  // namespace tabvela::data::mesai

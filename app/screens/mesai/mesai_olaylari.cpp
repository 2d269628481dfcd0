/*
 * Turns raw time clock rows into what the screens show. olaylariOku produces typed events;
 * kisiDurumlari folds them into one state per person. formSinirlari works on the form's typed
 * times instead, and the remaining functions take shifts already built from events and produce
 * notes, CSV rows and per-person totals. Nothing here keeps state between calls, so results depend
 * on the arguments and the device's local time zone.
 */
#include "app/screens/mesai/mesai_olaylari.h"

#include <algorithm>
#include <set>

#include "app/base/metin.h"

#include "app/base/tarih.h"

namespace tabvela::screens::mesai {

namespace m = data::mesai;

std::vector<m::MesaiOlayi> olaylariOku(const data::Satirlar& satirlar) {
  std::vector<m::MesaiOlayi> v;
  for (const auto& r : satirlar) {
    const auto id = r.metin("id"), kisi = r.metin("user_id"), at = r.metin("at");
    const auto t = at ? base::utcMetinDate(*at) : std::nullopt;
    if (!id || !kisi || !t) continue;
    v.push_back({*id, *kisi, r.metin("tip").value_or(""), *t, r.metin("eslesen_id"), r.sayi("beyan_bahsis")});
  }
  return v;
}

std::map<std::string, KisiDurumu> kisiDurumlari(const std::vector<m::MesaiOlayi>& olaylar,
                                                const std::map<std::string, m::MesaiOlayi>& bekleyen) {
  std::map<std::string, KisiDurumu> d;
  std::set<std::string> okunan;
  for (const auto& o : olaylar) {
    okunan.insert(o.id);
    auto& k = d[o.userId];
    // The rows come oldest first; equal times keep the later row.
    if (k.son.id.empty() || o.at >= k.son.at) k.son = o;
    if (o.tip == "cikis" && o.beyanBahsis) k.beyan += *o.beyanBahsis;
  }
  // A pending event replaces the latest one without comparing times, because its time may come
  // from the device's clock. Once its id has been read, the row's own time stands. Pending tips
  // are not added to beyan.
  for (const auto& [kisi, o] : bekleyen) {
    if (okunan.count(o.id)) continue;
    d[kisi].son = o;
  }
  return d;
}

}  // namespace tabvela::screens::mesai

namespace tabvela::screens::mesai {

// An unreadable start gives no result at all, while an unreadable or blank end leaves just bitir
// empty. Equal times mean a full day: 09:00 to 09:00 ends at 09:00 on the next date.
std::optional<FormSinirlari> formSinirlari(base::ZamanMs gun, std::string_view basSaat, std::string_view bitSaat) {
  const auto b = m::saatCoz(basSaat);
  if (!b) return std::nullopt;
  const auto y = base::yerelTarih(gun);
  FormSinirlari s{.basla = base::yerelZaman(y.yil, y.ay, y.gun, b->first, b->second)};
  if (const auto e = m::saatCoz(bitSaat)) {
    base::ZamanMs bit = base::yerelZaman(y.yil, y.ay, y.gun, e->first, e->second);
    // Through the calendar, not +24 h, so a clock change that night keeps the typed time.
    if (bit <= s.basla) bit = base::yerelZaman(y.yil, y.ay, y.gun + 1, e->first, e->second);
    s.bitir = bit;
  }
  return s;
}

int64_t sayilan(const m::Oturum& o) { return m::sayilanDakika(o, o.basla, o.bitir); }

std::string oturumNotu(const m::Oturum& o) {
  if (m::cikisUnutulmus(o)) return "çıkış yok";
  if (o.acik) return "devam ediyor";
  return "";
}

std::vector<base::CsvSatir> aylikCsv(const std::vector<m::Oturum>& oturumlar, const std::map<std::string, std::string>& adlar) {
  // People missing from adlar share one label, so their shifts sort together and mix by start
  // time.
  const auto ad = [&](const std::string& id) {
    const auto it = adlar.find(id);
    return it == adlar.end() ? std::string("(silinmiş personel)") : it->second;
  };
  std::vector<const m::Oturum*> sira;
  for (const auto& o : oturumlar) sira.push_back(&o);
  std::stable_sort(sira.begin(), sira.end(), [&](const m::Oturum* a, const m::Oturum* b) {
    const int k = base::trSiraKarsilastir(ad(a->userId), ad(b->userId));
    return k != 0 ? k < 0 : a->basla < b->basla;
  });
  std::vector<base::CsvSatir> v{{"Personel", "Tarih", "Başlangıç", "Bitiş", "Süre (saat)", "Not"}};
  for (const auto* o : sira) {
    const bool bitisli = !o->acik && !o->kapanmadi;
    v.push_back({ad(o->userId), m::tarihMetni(o->basla), m::saatMetni(o->basla), bitisli ? m::saatMetni(o->bitir) : "",
                 m::saatOndalik(sayilan(*o)), oturumNotu(*o)});
  }
  return v;
}

std::vector<OzetSatiri> ozetSatirlari(const std::vector<m::MesaiKisisi>& kisiler, const std::vector<m::Oturum>& oturumlar,
                                      const m::Capalar& a) {
  std::vector<OzetSatiri> v;
  for (const auto& k : kisiler) {
    OzetSatiri s{k.userId, k.ad};
    for (const auto& o : oturumlar) {
      if (o.userId != k.userId) continue;
      // Each window takes just its own part of a shift: 22:00 to 03:00 gives 120 minutes to dun
      // and 180 to bugun. People without shifts keep a row of zeros.
      s.bugun += m::sayilanDakika(o, a.bugun, a.yarin);
      s.dun += m::sayilanDakika(o, a.dun, a.bugun);
      s.hafta += m::sayilanDakika(o, a.haftaBasi, a.yarin);
      s.ay += m::sayilanDakika(o, a.ayBasi, a.yarin);
      s.gecenAy += m::sayilanDakika(o, a.gecenAyBasi, a.ayBasi);
    }
    v.push_back(std::move(s));
  }
  return v;
}

}  // namespace tabvela::screens::mesai

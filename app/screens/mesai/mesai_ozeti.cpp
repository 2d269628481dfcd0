// "/mesai-ozeti": worked hours per person today, yesterday, this week, this
// month and last month, and over a chosen period. Forgotten clock-outs count
// nothing.
#include <set>

#include "app/base/tarih.h"
#include "app/data/donem/donem.h"
#include "app/data/kanca/isletme.h"
#include "app/data/mesai/oturumlar.h"
#include "app/data/personel/kullanici_kancalari.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/mesai/mesai_olaylari.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/kit/stil.h"
#include "app/ui/secici/tarih_saat.h"
#include "app/ui/zaman_kancalari.h"

namespace tabvela::screens::mesai {
namespace {

using namespace ui;
using kit::Stil;
namespace m = data::mesai;

// Columns line up across rows through these flex weights alone, the name taking twice the share of
// a number. The zero min-width lets a cell shrink below its text, which then wraps anywhere.
Node hucre(const std::string& metin, bool ad, bool kalin = false) {
  return div(style(Stil().ek("flex", ad ? "2 1 0" : "1 1 0").ek("min-width", 0).ek("text-align", ad ? "left" : "right")
                       .ekIf(kalin, "font-weight", "700").ek("overflow-wrap", "anywhere")),
             metin);
}
// The heading row drops the top border because the frame from tablo already draws one there. The
// cells come by value so they can be moved into the row.
Node satir(std::vector<Node> h, bool baslik) {
  Node r = div(style(Stil().ek("display", "flex").ek("gap", 8).ek("padding", "8px 12px")
                         .ek("background", baslik ? "var(--t-yuzey2)" : "var(--t-yuzey)")
                         .ek("border-top", baslik ? "0" : "1px solid var(--t-kenar)")));
  for (auto& n : h) r.cocukEkle(std::move(n));
  return r;
}
// The hidden overflow clips the rows' backgrounds to the rounded corners.
Node tablo(Node govde) {
  return div(cls("mesai-ozet-tablo"),
             style(Stil().ek("border", "1px solid var(--t-kenar)").ek("border-radius", 10).ek("overflow", "hidden")),
             std::move(govde));
}

// Two tables share one staff list: fixed windows around today, and a period read on request. The
// hooks all come before the early returns, so every render calls the same ones; lacking permission
// changes their arguments instead of skipping them.
Node MesaiOzetiEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  const int genislik = cerceve::useIcerikGenislik(c);
  auto simdi = c.useState(base::simdi());
  // The minute tick moves the reference time, so open shifts keep growing and the day, week and
  // month windows roll over at midnight while the screen stays open.
  useInterval(c, 60'000, [simdi] { simdi.set(base::simdi()); });
  const auto a = m::capalar(*simdi);
  // False while permissions are still loading, so the reads below get empty arguments until the
  // permission is known.
  const bool yonetici = izin.hazir && izin.can("mesai_yonet");
  // Starts a day before last month so that a shift running over the month's first midnight has its
  // clock-in. On 4 March the read starts from 31 January, and a shift from 22:00 that day to 03:00
  // gives February its 180 minutes.
  const auto okuma = data::donem::useMesaiOlaylar(c, yonetici ? base::dateUtcMetin(a.gecenAyBasi - base::GUN_MS) : "",
                                                  base::dateUtcMetin(a.yarin));
  const auto uyeler = data::personel::useStaff(c, yonetici ? isletme : "");
  // The chosen period: its person ("" everyone) and first and last day; read once asked for.
  auto kisi = c.useState(std::string());
  auto bas = c.useState(a.bugun);
  auto bit = c.useState(a.bugun);
  // A snapshot of the two dates, set by the button. Changing a date alone therefore leaves the
  // shown table and its read as they were, whereas the person filter applies at once.
  auto istenen = c.useState(std::optional<std::pair<base::ZamanMs, base::ZamanMs>>());
  // The day before the period brings in the clock-in of a shift already running when it begins.
  // The end needs a day added because second holds the midnight at which the last day starts.
  const auto donemOkuma = data::donem::useMesaiOlaylar(
      c, *istenen ? base::dateUtcMetin((*istenen)->first - base::GUN_MS) : "",
      *istenen ? base::dateUtcMetin((*istenen)->second + base::GUN_MS) : "");

  // Must come before the permission check: yonetici is also false while loading, and a manager
  // would otherwise see the refusal first.
  if (!izin.hazir) return bilesen(kit::Yukleniyor);
  if (!yonetici)
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Mesai özetini görmek için mesai yönetme yetkisi gerekir."});

  const auto olaylar = olaylariOku(okuma.data);
  // The ids of people who have events in the window go to mesaiPersoneli together with the staff
  // list.
  std::set<std::string> olayli;
  for (const auto& o : olaylar) olayli.insert(o.userId);
  std::vector<m::Uye> liste;
  for (const auto& u : uyeler.data) liste.push_back({u.userId, u.ad, u.rol, u.aktif});
  const auto kisiler = m::mesaiPersoneli(liste, {olayli.begin(), olayli.end()});
  const auto ozet = ozetSatirlari(kisiler, m::oturumListesi(olaylar, *simdi), a);
  // A width of 0 counts as wide. Below 900 the Dün, Bu hafta and Geçen ay columns go, leaving the
  // name and two figures.
  const bool genis = genislik == 0 || genislik >= 900;

  Node t = div();
  // The order and the genis conditions here must match those in the row loop below, since nothing
  // else ties a figure to its heading.
  std::vector<Node> bas_{hucre("Personel", true, true), hucre("Bugün", false, true)};
  if (genis) bas_.push_back(hucre("Dün", false, true)), bas_.push_back(hucre("Bu hafta", false, true));
  bas_.push_back(hucre("Bu ay", false, true));
  if (genis) bas_.push_back(hucre("Geçen ay", false, true));
  t.cocukEkle(satir(std::move(bas_), true));
  for (const auto& s : ozet) {
    std::vector<Node> h{hucre(s.ad, true), hucre(m::saatHucre(s.bugun), false)};
    if (genis) h.push_back(hucre(m::saatHucre(s.dun), false)), h.push_back(hucre(m::saatHucre(s.hafta), false));
    h.push_back(hucre(m::saatHucre(s.ay), false));
    if (genis) h.push_back(hucre(m::saatHucre(s.gecenAy), false));
    t.cocukEkle(satir(std::move(h), false).anahtar(s.userId));
  }

  Node govde = div(cls("mesai-ozeti"), attr("data-ekran", "mesai-ozeti"),
                   style(Stil().ek("display", "grid").ek("gap", 14).ek("padding", 16).ek("max-width", 1100)
                             .ek("color", "var(--t-metin)").ek("min-width", 0)),
                   bilesen(kit::SayfaBasligi,
                           kit::SayfaBasligiProps{.baslik = "Mesai özeti",
                                                  .alt = "Personelin çalıştığı saatler. Elle mesai eklemek ya da düzeltmek "
                                                         "için Aylık mesai sayfasını kullan.",
                                                  .ikon = "SaatIkon"}));
  if (ozet.empty()) govde.cocukEkle(bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Personel yok."}));
  else govde.cocukEkle(tablo(std::move(t)));

  // The chosen period.
  Node cipler = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)),
                    bilesen(kit::Cip, kit::CipProps{.etiket = "Tüm personel", .aktif = kisi->empty(),
                                                    .onPress = [kisi] { kisi.set(""); }}));
  for (const auto& k : kisiler) {
    // Copied so that the press handler owns its id; kisiler is a local of this render and is gone
    // when the press comes.
    const std::string id = k.userId;
    cipler.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = k.ad, .aktif = *kisi == id, .onPress = [kisi, id] {
                                                       kisi.set(id);
                                                     }}).anahtar(id));
  }
  // Both fields store the local midnight of the picked day. The period's comparison and its day
  // arithmetic rely on that, so a time of day must not slip in here.
  const auto tarihAlani = [&](const char* etiket, Durum<base::ZamanMs> d) {
    return bilesen(kit::Alan, kit::AlanProps{.etiket = etiket,
                                             .dolu = true,
                                             .cocuk = bilesen(secici::TarihSaatSecici,
                                                              secici::TarihSaatSeciciProps{
                                                                  .deger = *d,
                                                                  .onDegis = [d](base::ZamanMs t) { d.set(base::gunBasi(t)); },
                                                                  .enCok = base::simdi(),
                                                                  .saatGizle = true,
                                                                  .erisimEtiketi = etiket,
                                                                  .mutlak = true})});
  };
  Node donem = div(cls("mesai-donem"), style(Stil().ek("display", "grid").ek("gap", 12)),
                   h2(style(Stil().ek("margin", 0).ek("font-size", 16)), "Belirli dönem"), std::move(cipler),
                   div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 12)),
                       tarihAlani("Başlangıç", bas), tarihAlani("Bitiş", bit)),
                   bilesen(kit::Buton, kit::ButonProps{.etiket = "Saatleri getir",
                                                       .onPress = [istenen, bas, bit] {
                                                         // An end before the start counts as the start.
                                                         istenen.set(std::pair{*bas, std::max(*bas, *bit)});
                                                       },
                                                       .tur = kit::ButonTur::ikincil}));
  if (*istenen) {
    const auto [ilk, son] = **istenen;
    const auto st = base::yerelTarih(son);
    // Goes through the calendar because a day with a clock change is not 24 hours long. With 5
    // March as the last day the bound is midnight opening 6 March, so the whole of the 5th counts.
    const base::ZamanMs sonGun = base::yerelZaman(st.yil, st.ay, st.gun + 1);  // the day after the last, local midnight
    // Uses the ticking time as well, so a shift still open inside the period grows while the table
    // is shown.
    const auto d = m::oturumListesi(olaylariOku(donemOkuma.data), *simdi);
    Node dt = div();
    dt.cocukEkle(satir({hucre("Personel", true, true), hucre("Mesai", false, true), hucre("Çalışılan süre", false, true)}, true));
    int satirSayisi = 0;
    for (const auto& k : kisiler) {
      if (!kisi->empty() && k.userId != *kisi) continue;
      // araliktakiDakika decides whether a shift belongs to the period and raises adet;
      // sayilanDakika decides how many minutes it adds. A shift crossing the period's edge adds
      // just the part inside.
      int adet = 0;
      int64_t dk = 0;
      for (const auto& o : d)
        if (o.userId == k.userId && m::araliktakiDakika(o, ilk, sonGun) > 0) ++adet, dk += m::sayilanDakika(o, ilk, sonGun);
      // People without a shift in the period are left out, unlike in the table above, which keeps
      // them with zeros.
      if (!adet) continue;
      ++satirSayisi;
      dt.cocukEkle(satir({hucre(k.ad, true), hucre(std::to_string(adet), false), hucre(m::saatHucre(dk), false)}, false)
                       .anahtar(k.userId));
    }
    donem.cocukEkle(div(style(Stil().ek("font-weight", "700")), m::tarihMetni(ilk) + " – " + m::tarihMetni(son)));
    // The empty message waits for the read to finish; until then the table shows with whatever
    // rows it has, perhaps just the heading.
    if (satirSayisi == 0 && !donemOkuma.isLoading)
      donem.cocukEkle(bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Bu dönemde mesai yok.", .zeminsiz = true}));
    else
      donem.cocukEkle(tablo(std::move(dt)));
  }
  govde.cocukEkle(bilesen(kit::Kart, kit::KartProps{.cocuk = std::move(donem)}));
  return govde;
}

}  // namespace
}  // namespace tabvela::screens::mesai

// Stands outside the namespace, hence the full name.
TABVELA_EKRAN("mesai-ozeti", tabvela::screens::mesai::MesaiOzetiEkrani);

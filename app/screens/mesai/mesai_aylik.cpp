// "/mesai-aylik": the shifts of one month, per person or per day, with the
// counted hours; each shift opens the shift form, and whole shifts are
// deleted (the backend keeps them marked).
#include <map>
#include <set>

#include "app/base/tarih.h"
#include "app/data/donem/donem.h"
#include "app/data/kanca/isletme.h"
#include "app/data/mesai/mesai_islemleri.h"
#include "app/data/mesai/oturumlar.h"
#include "app/data/personel/kullanici_kancalari.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/mesai/mesai_olaylari.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/csv_indir.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::mesai {
namespace {

using namespace ui;
using kit::Stil;
namespace m = data::mesai;

// Shows one month of shifts, grouped by person or by day, from the same clock events as the time
// clock. The events are read with a day to spare on both sides, paired into shifts by
// oturumListesi and then cut to those that begin in the month; that one list feeds both groupings,
// their totals and the CSV. The chosen month, the grouping and the one expanded row are the
// screen's own state. A shift's text opens the shift form with its data in the address, and its
// delete button removes the whole shift after a confirmation.
std::string ikiHane(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Packs the shift into the form's address, so the form can start from the query alone. A shift
// without an end sends an empty bit, and one without a clock-out event an empty cikis.
std::string duzenAdresi(const m::Oturum& o) {
  const bool bitisli = !o.acik && !o.kapanmadi;
  // Index 10 is the place between date and time. Putting a T there and a Z at the end turns a text
  // like "2024-03-05 06:30:00" into "2024-03-05T06:30:00Z", which marks it as UTC.
  return "/mesai-yeni?giris=" + o.girisId + "&cikis=" + o.cikisId.value_or("") + "&kisi=" + o.userId +
         "&bas=" + base::dateUtcMetin(o.basla).replace(10, 1, "T") + "Z" +
         "&bit=" + (bitisli ? base::dateUtcMetin(o.bitir).replace(10, 1, "T") + "Z" : std::string());
}

// All hooks run before the permission checks return. While the right is missing or not yet known,
// the reads are called with an empty start and an empty business id.
Node MesaiAylikEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  auto& nav = useYonlendirici(c);
  const auto bugun = base::yerelTarih(base::simdi());
  // Year and month, the month counted from 1 to 12; the month buttons keep it in that range.
  auto ay = c.useState(std::pair<int, int>{bugun.yil, bugun.ay});
  auto gorunum = c.useState(std::string("kisi"));
  // Holds a user id in the person view and a day index in the day view, empty for none. As it is a
  // single value, opening one row closes the other.
  auto acik = c.useState(std::string());  // the expanded person or day
  const base::ZamanMs ayBas = base::yerelZaman(ay->first, ay->second, 1);
  // The first moment of the next month, used as an exclusive end. In December the month passed is
  // 13, so this relies on yerelZaman carrying over into January.
  const base::ZamanMs ayBit = base::yerelZaman(ay->first, ay->second + 1, 1);
  const bool yonetici = izin.hazir && izin.can("mesai_yonet");
  // The extra day on each side keeps pairs whole. A shift from the 31st at 22:00 to the 1st at
  // 06:00 has its clock-out in the next month; without the margin it would look unfinished.
  const auto okuma = data::donem::useMesaiOlaylar(c, yonetici ? base::dateUtcMetin(ayBas - base::GUN_MS) : "",
                                                  base::dateUtcMetin(ayBit + base::GUN_MS));
  const auto uyeler = data::personel::useStaff(c, yonetici ? isletme : "");

  // Asked before the right itself, or a manager would briefly see the refusal while the
  // permissions load.
  if (!izin.hazir) return bilesen(kit::Yukleniyor);
  if (!yonetici)
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Aylık mesaiyi görmek için mesai yönetme yetkisi gerekir."});

  std::vector<m::Oturum> oturumlar;
  std::set<std::string> olayli;
  // A shift belongs wholly to the month it begins in: one from 31 March 22:00 to 1 April 06:00
  // counts in March with all its hours and is left out of April.
  for (const auto& o : m::oturumListesi(olaylariOku(okuma.data)))
    if (o.basla >= ayBas && o.basla < ayBit) {
      oturumlar.push_back(o);
      // Collects who has a shift in this month; mesaiPersoneli receives these ids along with the
      // staff.
      olayli.insert(o.userId);
    }
  std::vector<m::Uye> liste;
  // Inactive members are passed too, with their flag, unlike on the clock screen: a past month can
  // hold shifts of people who have since left.
  for (const auto& u : uyeler.data) liste.push_back({u.userId, u.ad, u.rol, u.aktif});
  const auto kisiler = m::mesaiPersoneli(liste, {olayli.begin(), olayli.end()});
  std::map<std::string, std::string> adlar;
  for (const auto& k : kisiler) adlar[k.userId] = k.ad;

  // Keeps its own copy of the names and of the shift, because the confirmation is answered after
  // this render has ended.
  const auto sil = [adlar](m::Oturum o) -> Soz<> {
    const std::string not_ = oturumNotu(o);
    // An open or unclosed shift has no end time to show, so the note takes its place in the
    // question.
    const std::string son = !o.acik && !o.kapanmadi ? m::saatMetni(o.bitir) : not_;
    auto soz = onayla("Mesaiyi sil",
                      adlar.count(o.userId) ? adlar.at(o.userId) + " · " + m::tarihMetni(o.basla) + " " +
                                                  m::saatMetni(o.basla) + " – " + son +
                                                  " silinsin mi? Kayıt işlem geçmişinde kalır."
                                            : "Mesai silinsin mi? Kayıt işlem geçmişinde kalır.",
                      "Sil");
    if (!co_await soz) co_return;
    try {
      // Both events go in one call. For a shift without a clock-out the second id is empty.
      auto s = m::mesaiOturumSil(o.girisId, o.cikisId);
      co_await s;
    } catch (const std::exception& e) {
      uyar("Silinemedi", e.what());
    }
  };
  // Captures by reference because it is called only while this render builds its rows; the click
  // handlers inside copy what they need later. adli puts the name in front, for lists that mix
  // people.
  const auto oturumSatiri = [&](const m::Oturum& o, bool adli) {
    const std::string not_ = oturumNotu(o);
    // Compared with the exact text that oturumNotu returns. Changing the wording there without
    // changing it here would lose the red colour.
    const bool unutulmus = not_ == "çıkış yok";
    const std::string adres = duzenAdresi(o);
    return div(cls("mesai-oturum"),
               style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 8).ek("padding", "6px 0")
                         .ek("flex-wrap", "wrap")),
               button(type("button"), cls("mesai-oturum-duzelt"),
                      style(Stil().ek("background", "none").ek("border", 0).ek("padding", "4px 0").ek("cursor", "pointer")
                                .ek("color", unutulmus ? "var(--t-kirmiziYazi)" : "var(--t-metin)").ek("font", "inherit")
                                .ek("text-align", "left").ek("flex", "1 1 160px")),
                      onClick([&nav, adres] { nav.push(adres); }),
                      (adli ? adlar[o.userId] + " · " : std::string()) + m::saatMetni(o.basla) + " – " +
                          (!o.acik && !o.kapanmadi ? m::saatMetni(o.bitir) : not_) + " ✎"),
               span(style(Stil().ek("font-size", 13).ek("color", "var(--t-metinAcik)")), m::saatHucre(sayilan(o))),
               bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil", .onPress = [sil, o] { return sil(o); },
                                                   .tur = kit::ButonTur::sessiz, .kucuk = true}))
        .anahtar(o.girisId);
  };

  // Rounded to whole days, since a clock change makes a month an hour short or long. 31 days less
  // an hour are 743 hours: plain division by 24 gives 30, but with 12 hours added it is 755 and
  // gives 31.
  const int gunSayisi = static_cast<int>((ayBit - ayBas + base::GUN_MS / 2) / base::GUN_MS);
  // The common row of both views: a heading that toggles itself by its key, with the count and the
  // hours. The prepared content is attached only when the row is open and is otherwise dropped.
  const auto satir = [&](const std::string& anahtar, const std::string& baslik, int adet, int64_t dk, Node ic) {
    const bool acilmis = *acik == anahtar;
    Node k = div(cls("mesai-aylik-satir"),
                 style(Stil().ek("border", "1px solid var(--t-kenar)").ek("border-radius", 10).ek("background", "var(--t-yuzey)")
                           .ek("padding", "0 12px")),
                 button(type("button"), attr("aria-expanded", acilmis ? "true" : "false"),
                        style(Stil().ek("display", "flex").ek("width", "100%").ek("gap", 8).ek("padding", "12px 0")
                                  .ek("background", "none").ek("border", 0).ek("color", "var(--t-metin)").ek("font", "inherit")
                                  .ek("cursor", "pointer").ek("text-align", "left")),
                        onClick([acik, anahtar, acilmis] { acik.set(acilmis ? "" : anahtar); }),
                        span(style(Stil().ek("flex", "1 1 auto").ek("font-weight", "700").ek("min-width", 0)
                                       .ek("overflow-wrap", "anywhere")),
                             baslik),
                        span(style(Stil().ek("color", "var(--t-metinAcik)")), adet ? std::to_string(adet) + " mesai" : "–"),
                        span(style(Stil().ek("min-width", 80).ek("text-align", "right").ek("font-weight", "600")),
                             m::saatHucre(dk))));
    if (acilmis) k.cocukEkle(std::move(ic));
    return k.anahtar(anahtar);
  };
  Node liste_ = div(cls("mesai-aylik-liste"), style(Stil().ek("display", "grid").ek("gap", 8)));
  if (*gorunum == "kisi") {
    if (kisiler.empty())
      liste_.cocukEkle(bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Personel yok."}));
    for (const auto& k : kisiler) {
      int adet = 0;
      int64_t dk = 0;
      // Totals cover the whole month and are needed for closed rows too, so they are summed apart
      // from the day list below.
      for (const auto& o : oturumlar)
        if (o.userId == k.userId) ++adet, dk += sayilan(o);
      Node ic = div(style(Stil().ek("padding-bottom", 8)));
      // The days are built only for the open person. Days without a shift are listed as well, with
      // a total of zero minutes handed to saatHucre.
      if (*acik == k.userId)
        for (int g = 0; g < gunSayisi; ++g) {
          const base::ZamanMs gb = base::yerelZaman(ay->first, ay->second, g + 1);
          Node gun = div(style(Stil().ek("border-top", "1px solid var(--t-kenar)").ek("padding", "6px 0")));
          int64_t toplam = 0;
          Node oturumlar_ = div();
          for (const auto& o : oturumlar)
            if (o.userId == k.userId && base::ayniGun(o.basla, gb)) {
              toplam += sayilan(o);
              oturumlar_.cocukEkle(oturumSatiri(o, false));
            }
          gun.cocukEkle(div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("font-size", 13)
                                      .ek("color", "var(--t-metinAcik)")),
                            span(std::string(m::gunKisa(gb)) + " " + ikiHane(g + 1)), span(m::saatHucre(toplam))));
          gun.cocukEkle(std::move(oturumlar_));
          ic.cocukEkle(gun.anahtar(std::to_string(g)));
        }
      liste_.cocukEkle(satir(k.userId, k.ad, adet, dk, std::move(ic)));
    }
  } else {
    for (int g = 0; g < gunSayisi; ++g) {
      const base::ZamanMs gb = base::yerelZaman(ay->first, ay->second, g + 1);
      int adet = 0;
      int64_t dk = 0;
      Node ic = div(style(Stil().ek("padding-bottom", 8)));
      for (const auto& o : oturumlar)
        if (base::ayniGun(o.basla, gb)) {
          ++adet;
          dk += sayilan(o);
          // The key is the day index from zero, so "4" is the 5th. Count and hours are summed for
          // each day, but shift rows are built only for the open one.
          if (*acik == std::to_string(g)) ic.cocukEkle(oturumSatiri(o, true));
        }
      liste_.cocukEkle(satir(std::to_string(g), std::string(m::gunKisa(gb)) + " " + m::tarihMetni(gb), adet, dk,
                             adet ? std::move(ic) : div()));
    }
  }

  // Disables the next-month button in the current month, so paging forward stops there.
  const bool buAy = ay->first == bugun.yil && ay->second == bugun.ay;
  const std::string dosya = "mesai-" + std::to_string(ay->first) + "-" + ikiHane(ay->second);
  // Built from the whole month's list, whatever view or row is open.
  const auto csv = aylikCsv(oturumlar, adlar);
  return div(
      cls("mesai-aylik"), attr("data-ekran", "mesai-aylik"),
      style(Stil().ek("display", "grid").ek("gap", 14).ek("padding", 16).ek("max-width", 900).ek("color", "var(--t-metin)")
                .ek("min-width", 0)),
      bilesen(kit::SayfaBasligi,
              kit::SayfaBasligiProps{.baslik = "Aylık mesai",
                                     .alt = "Ayın mesaileri. Unutulan girişi ya da çıkışı buradan ekle veya düzelt; "
                                            "silinen kayıt işlem geçmişinde kalır.",
                                     .ikon = "TakvimIkon"}),
      div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("align-items", "center").ek("gap", 8)),
          bilesen(kit::Buton, kit::ButonProps{.etiket = "Önceki ay",
                                              .onPress = [ay] {
                                                const auto p = *ay;
                                                // January steps back to December of the year before:
                                                // {2024, 1} becomes {2023, 12}. The expanded row is
                                                // not reset, so the same person or day index stays
                                                // open in the other month.
                                                ay.set(p.second == 1 ? std::pair{p.first - 1, 12} : std::pair{p.first, p.second - 1});
                                              },
                                              .tur = kit::ButonTur::ikincil,
                                              .kucuk = true}),
          span(cls("mesai-ay"), style(Stil().ek("font-weight", "700").ek("min-width", 120).ek("text-align", "center")),
               std::string(m::AY_ADLARI[ay->second - 1]) + " " + std::to_string(ay->first)),
          bilesen(kit::Buton, kit::ButonProps{.etiket = "Sonraki ay",
                                              .onPress = [ay] {
                                                const auto p = *ay;
                                                // The mirror case: {2023, 12} becomes {2024, 1}.
                                                ay.set(p.second == 12 ? std::pair{p.first + 1, 1} : std::pair{p.first, p.second + 1});
                                              },
                                              .tur = kit::ButonTur::ikincil,
                                              .kucuk = true,
                                              .disabled = buAy}),
          div(style(Stil().ek("flex", "1 1 auto"))),
          bilesen(kit::Segment, kit::SegmentProps{.secenekler = {{"kisi", "Personele göre"}, {"gun", "Güne göre"}},
                                                  .secili = *gorunum,
                                                  .onSec = [gorunum, acik](const std::string& s) {
                                                    gorunum.set(s);
                                                    // The key must be cleared with the view, as a user
                                                    // id means nothing among day indexes and the other
                                                    // way round.
                                                    acik.set("");
                                                  }})),
      std::move(liste_),
      div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)),
          bilesen(kit::Buton, kit::ButonProps{.etiket = "Yeni mesai oluştur", .onPress = [&nav] { nav.push("/mesai-yeni"); }}),
          bilesen(kit::Buton, kit::ButonProps{.etiket = "CSV olarak dışa aktar",
                                              .onPress = [dosya, csv] { csvIndir(dosya, csv); },
                                              .tur = kit::ButonTur::ikincil})));
}

}  // namespace
}  // namespace tabvela::screens::mesai

// Needs to be in this source file, since the unnamed namespace hides MesaiAylikEkrani from others.
TABVELA_EKRAN("mesai-aylik", tabvela::screens::mesai::MesaiAylikEkrani);

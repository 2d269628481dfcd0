// "/ayarlar/yazicilar": every physical receipt and kitchen printer of the
// place as a record, with its driver and addresses; profiles bind them.
// No print agent runs yet, and the note says so.
#include <map>
#include <set>

#include "app/base/metin.h"
#include "app/data/hub/hata.h"
#include "app/data/kanca/isletme.h"
#include "app/data/mutfak/okumalar.h"
#include "app/data/mutfak/yazici_yazmalari.h"
#include "app/data/tanim/kapsam.h"
#include "app/screens/mutfak/donanim_parcalari.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/onay.h"
#include "app/ui/ortam.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::mutfak {
namespace {

using namespace ui;
namespace m = data::mutfak;
using data::okuma::metinVeyaBos;

// A printer's id next to the fields the sheet can edit. The id stays outside alanlar because the
// add and update calls take it as a separate argument.
struct Yazici {
  std::string id;
  m::YaziciAlanlari alanlar;
};

// sira is the position given to a new printer. It has no effect when an existing one is edited.
struct YaziciSheetProps {
  std::optional<Yazici> yazici;  // none: a new printer
  int64_t sira = 0;
  ui::Islev<void()> onKapat;
};

// Edits a copy of the printer's fields, with the brand choice kept beside them as state of its
// own. Text fields, model chips and the switch change the copy through degistir, and only kaydet
// writes it.
Node YaziciSheet(Ctx& c, const YaziciSheetProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto& ortam = useOrtam(c);
  const auto& isletme = data::useAktifIsletme(c);
  const auto form = c.useState<m::YaziciAlanlari>([&] { return p.yazici ? p.yazici->alanlar : m::YaziciAlanlari{}; });
  // The brand is not a stored field. For an existing printer it is worked out from the driver, so
  // the sheet opens with the matching models shown; for a new printer no brand is chosen and no
  // models appear.
  const auto marka = c.useState<std::optional<std::string>>(
      [&] { return p.yazici ? m::surucuMarkasi(p.yazici->alanlar.surucu) : std::nullopt; });
  const auto adEksik = c.useState(false);
  const auto kaydediliyor = c.useState(false);
  // The new record's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);
  const auto f = *form;
  // Starts from the form's value at the time of the call and not from the snapshot f, then sets
  // the edited copy back as a whole.
  const auto degistir = [form](auto fn) {
    auto y = *form;
    fn(y);
    form.set(y);
  };

  std::vector<Node> markalar, modeller;
  // Draws a chip for each brand but collects models for the chosen one only. Pressing a brand just
  // switches the models on show; the driver already selected stays until a model is pressed.
  for (const auto& mk : m::YAZICI_SURUCULERI) {
    const std::string ad = mk.marka;
    markalar.push_back(bilesen(
        kit::Cip, kit::CipProps{.etiket = ad, .aktif = *marka == ad, .onPress = [marka, ad] { marka.set(ad); }}));
    if (*marka != ad) continue;
    for (const char* md : mk.modeller) {
      // The driver is kept as one string, brand and model joined by a single space. Brand "X" with
      // model "Y" is stored as "X Y", and the active chip is found by comparing that same string,
      // so the format must stay equal to what is stored.
      const std::string surucu = ad + " " + md;
      modeller.push_back(
          bilesen(kit::Cip, kit::CipProps{.etiket = md, .aktif = f.surucu == surucu, .onPress = [degistir, surucu] {
                                            degistir([surucu](m::YaziciAlanlari& y) {
                                              // Pressing the model that is already selected clears
                                              // the driver. This is the way back to a printer
                                              // without one.
                                              y.surucu = y.surucu == surucu ? "" : surucu;
                                            });
                                          }}));
    }
  }
  // Builds a labelled input for any string field of the form. The pointer to member tells it which
  // field to show and which to write, so the IP and MAC inputs share one piece of code.
  const auto metinAlani = [&](const char* etiket, std::string m::YaziciAlanlari::*alan, const char* ornek) {
    return bilesen(
        kit::Alan,
        kit::AlanProps{.etiket = etiket,
                       .cocuk = bilesen(kit::Input, kit::InputProps{.deger = f.*alan,
                                                                    .onDegisim =
                                                                        [degistir, alan](const std::string& s) {
                                                                          // The reference capture is enough, because degistir
                                                                          // runs the inner function before this handler
                                                                          // returns.
                                                                          degistir([&](m::YaziciAlanlari& y) {
                                                                            y.*alan = s;
                                                                          });
                                                                        },
                                                                    .placeholder = ornek,
                                                                    .erisimEtiketi = etiket})});
  };
  // An empty id is the sign for a new printer, and kaydet chooses between adding and updating by
  // it.
  const std::string yaziciId = p.yazici ? p.yazici->id : "";
  const std::string businessId = isletme.isletmeId.value_or("");
  // Read while drawing and copied into kaydet, so the check there uses the connection state of the
  // drawing that made the handler.
  const bool cevrimici = ortam.cevrimici;
  const int64_t sira = p.sira;
  const auto kapat = p.onKapat;
  // Checks first that no save is running, then the name, then the connection, and writes only
  // after that. The sheet closes on success alone; every other way out leaves it open with the
  // entries kept.
  const auto kaydet = [=]() -> Soz<> {
    if (*kaydediliyor) co_return;
    const auto y = *form;
    // Trimming makes a name of blanks count as missing. Only the name is required here: a printer
    // can be saved without a driver or addresses.
    if (base::kirp(y.ad).empty()) {
      adEksik.set(true);
      co_return;
    }
    // Stops before the busy flag is set, so the button is free again as soon as the user is back
    // online. The write is not attempted and nothing is queued here.
    if (!cevrimici) {
      uyar("Kaydedilemedi", "İnternete ulaşılamadı. Bağlantıyı kontrol edip tekrar deneyin.");
      co_return;
    }
    kaydediliyor.set(true);
    try {
      // A new printer is sent with the request id and its position. An update sends neither, only
      // the record's id and the edited fields.
      if (yaziciId.empty())
        co_await m::addYazici(istek.id(), businessId, y, sira);
      else
        co_await m::updateYazici(yaziciId, y);
      // The flag is cleared on both the success and the failure path. If it stayed set, the first
      // line of kaydet would ignore every further press.
      kaydediliyor.set(false);
      kapat();
    } catch (...) {
      kaydediliyor.set(false);
      uyar("Kaydedilemedi", data::hub::kullaniciHatasi(std::current_exception()));
    }
  };
  const std::string soluk = "font-size:13px;color:" + std::string(r.metinSoluk);
  return bilesen(
      kit::ModalSheet,
      kit::ModalSheetProps{
          .baslik = p.yazici ? "Yazıcıyı düzenle" : "Yeni yazıcı",
          .alt = "Yazıcıyı yerine ya da işine göre adlandırın — 'Kasa fiş yazıcısı', 'Mutfak yazıcısı'.",
          .onKapat = p.onKapat,
          .altAksiyon = bilesen(
              kit::Buton,
              kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet, .tamGenislik = true, .busy = *kaydediliyor}),
          .cocuk =
              div(cls("yazici-formu"),
                  bilesen(AdAlani, AdAlaniProps{.etiket = "Ad",
                                                .hata = "Yazıcı adı gerekli",
                                                .placeholder = "ör. Mutfak yazıcısı",
                                                .deger = f.ad,
                                                .eksik = *adEksik,
                                                .onDegis =
                                                    [degistir, adEksik](const std::string& s) {
                                                      // The error mark goes away with the first change to
                                                      // the name and can return only at the next save.
                                                      adEksik.set(false);
                                                      degistir([&](m::YaziciAlanlari& y) { y.ad = s; });
                                                    }}),
                  div(style("font-weight:600;margin-top:12px"), "Sürücü"),
                  div(style("display:flex;flex-wrap:wrap;gap:8px;margin-top:6px"), parca(std::move(markalar))),
                  modeller.empty()
                      ? bos()
                      : div(style("display:flex;flex-wrap:wrap;gap:8px;margin-top:8px"), parca(std::move(modeller))),
                  f.surucu.empty() ? bos() : div(style(soluk + ";margin-top:6px"), "Seçili: " + f.surucu),
                  div(style("margin-top:12px"),
                      metinAlani("IP adresi", &m::YaziciAlanlari::ipAdresi, "ör. 192.168.1.50")),
                  metinAlani("Donanım adresi (MAC)", &m::YaziciAlanlari::donanimAdresi, "ör. 00:11:62:AA:BB:CC"),
                  div(style("display:flex;align-items:center;justify-content:space-between;gap:12px;margin-top:12px"),
                      span("Durum kontrolünü kapat"),
                      bilesen(kit::Anahtar, kit::AnahtarProps{.deger = f.durumKontroluKapali,
                                                              .onDegis =
                                                                  [degistir](bool v) {
                                                                    degistir([v](m::YaziciAlanlari& y) {
                                                                      y.durumKontroluKapali = v;
                                                                    });
                                                                  },
                                                              .erisimEtiketi = "Durum kontrolünü kapat"})))});
}

// Lists the printers with the number of profiles that use each, and opens YaziciSheet for a new or
// an existing one. The profile count serves twice: as a badge on the row and as the reason that
// stops a deletion.
Node YazicilarEkrani(Ctx& c) {
  const auto yazicilar = m::useYazicilar(c);
  const auto baglar = m::useProfilYazicilari(c);
  const auto sheet = c.useState(std::optional<std::optional<Yazici>>{});  // open: the printer or none for a new one

  // Collects profile ids per printer in a set, so a profile bound to the same printer by two rows
  // is still counted once.
  std::map<std::string, std::set<std::string>> profilleri;
  for (const auto& b : baglar.data) profilleri[metinVeyaBos(b, "yazici_id")].insert(metinVeyaBos(b, "profil_id"));

  std::vector<Node> satirlar;
  for (const auto& s : yazicilar.data) {
    // The values follow the field order of YaziciAlanlari, so a change to that struct's order must
    // be made here too. A missing durum_kontrolu_kapali is read as 0, which leaves the status
    // check on.
    Yazici y{metinVeyaBos(s, "id"),
             {metinVeyaBos(s, "ad"), metinVeyaBos(s, "surucu"), metinVeyaBos(s, "ip_adresi"),
              metinVeyaBos(s, "donanim_adresi"), s.sayi("durum_kontrolu_kapali").value_or(0) != 0}};
    std::string ayrinti;
    // Joins the filled fields with " · ". A printer with a driver and a MAC but no IP address
    // shows "driver · MAC", without a doubled separator.
    for (const auto* x : {&y.alanlar.surucu, &y.alanlar.ipAdresi, &y.alanlar.donanimAdresi})
      if (!x->empty()) ayrinti += (ayrinti.empty() ? "" : " · ") + *x;
    // Shown only when driver and both addresses are empty. A printer with just an address shows
    // that address and no remark about the driver.
    if (y.alanlar.surucu.empty() && ayrinti.empty()) ayrinti = "Sürücü seçilmedi";
    // A printer that no profile uses gets an empty set here, so its count is 0: no badge and no
    // obstacle to deletion.
    const size_t profilSayisi = profilleri[y.id].size();
    std::vector<Node> rozetler;
    if (y.alanlar.durumKontroluKapali)
      rozetler.push_back(
          bilesen(kit::Rozet, kit::RozetProps{.metin = "Durum kontrolü kapalı", .ton = kit::RozetTon::sari}));
    if (profilSayisi)
      rozetler.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = std::to_string(profilSayisi) + " profil"}));
    // Copies for the delete handler, which runs long after the loop variables are gone.
    const std::string ad = y.alanlar.ad;
    const std::string id = y.id;
    satirlar.push_back(
        bilesen(KayitSatiri, KayitSatiriProps{.ad = ad,
                                              .ayrinti = ayrinti,
                                              .rozetler = std::move(rozetler),
                                              .onPress = [sheet, y] { sheet.set(std::optional<Yazici>(y)); },
                                              .onSil =
                                                  [ad, id, profilSayisi] {
                                                    // A bound printer passes a reason in engel that asks
                                                    // the user to take it out of the profile first. With
                                                    // no profile the value is empty, and sil carries the
                                                    // call that removes the record.
                                                    kayitSil({.ad = ad,
                                                              .aciklama = "Yazıcı kaydı kaldırılır.",
                                                              .engel = profilSayisi
                                                                           ? std::optional<std::string>(
                                                                                 "“" + ad +
                                                                                 "” bir yazdırma profiline bağlı. "
                                                                                 "Önce profilden çıkarın.")
                                                                           : std::nullopt,
                                                              .sil = [id] { return m::softDeleteYazici(id); }});
                                                  }})
            .anahtar(y.id));
  }
  // The empty note waits until loading has ended, since an empty list before that says nothing
  // about whether printers exist.
  Node govde = satirlar.empty() && !yazicilar.isLoading
                   ? bilesen(BosListe, NotKartiProps{"Henüz yazıcı yok",
                                                     "Fiş yazıcısını ve mutfak/bar yazıcılarını ayrı ayrı ekleyin — "
                                                     "her fiziksel yazıcı ayrı bir kayıttır."})
                   : parca(std::move(satirlar));
  // The new printer's position is the number of printers now listed: with three in the list it
  // gets 3, which puts it after positions 0, 1 and 2.
  const auto sira = static_cast<int64_t>(yazicilar.data.size());
  // Page and sheet are siblings, so the list stays in place behind an open form. The key, the
  // printer's id or "yeni", separates the form of one printer from that of another. An inner empty
  // optional opens a new form, while nullopt closes the sheet.
  return parca(
      bilesen(
          kkit::KListeSayfa,
          kkit::KListeSayfaProps{
              .baslik = "Yazıcılar",
              .altBaslik = "Mekândaki her fiş ve mutfak yazıcısı burada tanımlanır.",
              .eylemEtiketi = "Yazıcı ekle",
              .onEylem = [sheet] { sheet.set(std::optional<Yazici>{}); },
              .ustEk = bilesen(NotKarti, NotKartiProps{"Kâğıda baskı yakında",
                                                       "Bu ekran yazıcı kaydını tutar. Yazıcıdan kâğıda baskı yakında "
                                                       "etkinleşecek; tanımladığınız yazıcıları şimdiden yazdırma "
                                                       "profillerine ve üretim merkezlerine bağlayabilirsiniz."}),
              .cocuk = std::move(govde)}),
      *sheet
          ? bilesen(YaziciSheet,
                    YaziciSheetProps{.yazici = **sheet, .sira = sira, .onKapat = [sheet] { sheet.set(std::nullopt); }})
                .anahtar((*sheet)->has_value() ? (**sheet)->id : "yeni")
          : bos());
}

}  // namespace
}  // namespace tabvela::screens::mutfak

// The macro is used outside the namespace and therefore takes the full name. It has to be in this
// source file, because the unnamed namespace hides the function from others.
TABVELA_EKRAN("ayarlar/yazicilar", tabvela::screens::mutfak::YazicilarEkrani);

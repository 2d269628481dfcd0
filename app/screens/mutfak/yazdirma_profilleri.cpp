// "/ayarlar/yazdirma-profilleri": which printers print a receipt or a
// kitchen ticket — an ordered list per profile, the first the main printer,
// the rest backups — and where each profile is used.
#include <algorithm>
#include <map>

#include "app/data/adisyon/okumalar.h"
#include "app/base/metin.h"
#include "app/data/hub/hata.h"
#include "app/data/kanca/isletme.h"
#include "app/data/mutfak/okumalar.h"
#include "app/data/mutfak/yazici_yazmalari.h"
#include "app/data/tanim/kapsam.h"
#include "app/data/mutfak/uretim_merkezleri.h"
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
#include "app/ui/tema/tema.h"

namespace tabvela::screens::mutfak {
namespace {

using namespace ui;
namespace m = data::mutfak;
using data::okuma::metinVeyaBos;

// Both the value a list row is built from and the value the sheet edits. An empty id marks a
// profile that has not been saved yet.
struct Profil {
  std::string id;
  m::ProfilAlanlari alanlar;
  std::vector<std::string> yazicilar;  // in order
};

// Where a profile is used: centres, areas, devices, POS settings.
struct Kullanim {
  // How many records of each kind point to one profile. A total above zero gives the delete dialog
  // its reason to refuse.
  int64_t merkez = 0, bolge = 0, cihaz = 0, pos = 0;
  int64_t toplam() const { return merkez + bolge + cihaz + pos; }
};

// Joins the counts that are not zero with " ve ". With merkez 2, bölge 0 and cihaz 1 it gives "2
// üretim merkezi ve 1 cihaz"; with all four at zero it gives an empty string, which is why the
// caller checks toplam() first.
std::string kullanimMetni(const Kullanim& k) {
  std::string o;
  for (auto [n, ad] : {std::pair{k.merkez, " üretim merkezi"}, std::pair{k.bolge, " bölge"},
                       std::pair{k.cihaz, " cihaz"}, std::pair{k.pos, " POS ayarı"}})
    if (n) o += (o.empty() ? "" : " ve ") + std::to_string(n) + ad;
  return o;
}

// Without a profil the sheet creates a new one. A printer's name is looked up in yaziciAdlari,
// while yaziciSirasi carries the display order that a map sorted by id would lose.
struct ProfilSheetProps {
  std::optional<Profil> profil;
  std::map<std::string, std::string> yaziciAdlari;  // undeleted printers, in their order
  std::vector<std::string> yaziciSirasi;
  ui::Islev<void()> onKapat;
};

// Edits a copy of the profile held in form, so that moving printers or changing switches writes
// nothing until Kaydet is pressed. Each control goes through degistir, and kaydet then stores the
// fields first and the printer list second.
Node ProfilSheet(Ctx& c, const ProfilSheetProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto& isletme = data::useAktifIsletme(c);
  // A new profile starts with an empty id, one copy, no heading on the backup printer and no
  // printers.
  const auto form = c.useState<Profil>([&] { return p.profil ? *p.profil : Profil{"", {"", 1, false}, {}}; });
  const auto adEksik = c.useState(false);
  const auto kaydediliyor = c.useState(false);
  // The new record's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);
  // A snapshot used only to draw this render. The handlers read form again when they run.
  const Profil f = *form;
  // Reads form at the moment of the change, edits a copy and sets the whole value back. Since it
  // does not start from f, a handler made in an earlier drawing does not bring that drawing's
  // values back.
  const auto degistir = [form](auto fn) {
    Profil y = *form;
    fn(y);
    form.set(y);
  };
  const std::string soluk = "font-size:13px;color:" + std::string(r.metinSoluk);

  std::vector<Node> kopyalar;
  // Offers one to nine copies. A stored count outside that range leaves every chip inactive until
  // one is pressed.
  for (int64_t n = 1; n <= 9; ++n)
    kopyalar.push_back(bilesen(
        kit::Cip, kit::CipProps{.etiket = std::to_string(n), .aktif = f.alanlar.kopya == n, .onPress = [degistir, n] {
                                  degistir([n](Profil& y) { y.alanlar.kopya = n; });
                                }}));
  std::vector<Node> secili;
  // The position in the vector is the printer's rank: index 0 is drawn as "Ana", index 1 as "Yedek
  // 1", index 2 as "Yedek 2". Changing the order of the vector is therefore all it takes to change
  // the main printer.
  for (size_t i = 0; i < f.yazicilar.size(); ++i) {
    // A bound printer can be missing from the name map. The row is then still drawn, with a
    // substitute name, so that the binding stays visible and can be removed.
    const auto ad = p.yaziciAdlari.find(f.yazicilar[i]);
    const auto tasi = [degistir, i](int yon) {
      degistir([i, yon](Profil& y) {
        // yon is -1 or 1, added to an unsigned index. From i = 2, going up gives 1; from i = 0 it
        // wraps to the largest size_t, so the one comparison below rejects a move past either end.
        const size_t j = i + yon;
        if (j < y.yazicilar.size()) std::swap(y.yazicilar[i], y.yazicilar[j]);
      });
    };
    // The three row buttons differ only in label, action and disabled state. The arrows are
    // disabled at the ends of the list, ↑ on the first row and ↓ on the last, while ✕ stays
    // enabled.
    const auto dugme = [&](const char* etiket, ui::Islev<void()> fn, bool pasif) {
      return bilesen(kit::Buton, kit::ButonProps{.etiket = etiket,
                                                 .onPress = [fn] { fn(); },
                                                 .tur = kit::ButonTur::ikincil,
                                                 .kucuk = true,
                                                 .disabled = pasif});
    };
    // The row is keyed by the printer id and not by its index, so the key stays with the printer
    // when the order changes.
    secili.push_back(
        div(cls("profil-yazici"),
            style("display:flex;align-items:center;gap:8px;padding:8px 0;border-top:1px solid " + std::string(r.kenar)),
            bilesen(kit::Rozet, kit::RozetProps{.metin = i == 0 ? "Ana" : "Yedek " + std::to_string(i),
                                                .ton = i == 0 ? kit::RozetTon::aksan : kit::RozetTon::notr}),
            span(style("flex:1;min-width:0;overflow-wrap:anywhere"),
                 ad == p.yaziciAdlari.end() ? "(silinmiş yazıcı)" : ad->second),
            dugme(
                "↑", [tasi] { tasi(-1); }, i == 0),
            dugme(
                "↓", [tasi] { tasi(1); }, i + 1 == f.yazicilar.size()),
            dugme(
                "✕", [degistir, i] { degistir([i](Profil& y) { y.yazicilar.erase(y.yazicilar.begin() + i); }); },
                false))
            .anahtar(f.yazicilar[i]));
  }
  std::vector<Node> digerleri;
  // Walks the printers in display order and skips those already chosen, so a printer cannot be
  // added twice from here. The at() lookup relies on the screen filling the name map and the order
  // list from the same rows.
  for (const auto& id : p.yaziciSirasi) {
    if (std::find(f.yazicilar.begin(), f.yazicilar.end(), id) != f.yazicilar.end()) continue;
    digerleri.push_back(
        bilesen(kit::Cip, kit::CipProps{.etiket = "+ " + p.yaziciAdlari.at(id), .onPress = [degistir, id] {
                                          // A printer is added at the end, so it becomes the last
                                          // backup, or the main printer if the list was empty.
                                          degistir([id](Profil& y) { y.yazicilar.push_back(id); });
                                        }}));
  }
  // Separates the two reasons for an empty lower list: no printers are defined at all, or all of
  // them are already selected.
  const bool yaziciYok = p.yaziciSirasi.empty();

  const std::string businessId = isletme.isletmeId.value_or("");
  const auto kapat = p.onKapat;
  // Runs in a fixed order: ignore the press while a save is under way, check the name, store the
  // profile, store its printers, close the sheet. A failure at either write leaves the sheet open
  // with the form as it was.
  const auto kaydet = [=]() -> Soz<> {
    if (*kaydediliyor) co_return;
    const Profil y = *form;
    // The name is trimmed for this test, so one made only of blanks counts as missing. The check
    // comes before the busy flag is set, so the early return leaves the button usable.
    if (base::kirp(y.alanlar.ad).empty()) {
      adEksik.set(true);
      co_return;
    }
    kaydediliyor.set(true);
    try {
      std::string id = y.id;
      // An empty id means the profile must be created, and the id that comes back is needed for
      // the printer list below. The form keeps its empty id, so a retry after a failed printer
      // write creates again with the same request id.
      if (id.empty())
        id = co_await m::addYazdirmaProfili(istek.id(), businessId, y.alanlar);
      else
        co_await m::updateYazdirmaProfili(id, y.alanlar);
      // Must come after the profile write, since a new profile has no id before it. The whole list
      // is handed over in its order, with the main printer first.
      co_await m::setProfilYazicilari(businessId, id, y.yazicilar);
      kaydediliyor.set(false);
      kapat();
    } catch (...) {
      // Without this reset the guard at the top would turn down every later press, and a failed
      // save could not be tried again.
      kaydediliyor.set(false);
      uyar("Kaydedilemedi", data::hub::kullaniciHatasi(std::current_exception()));
    }
  };
  return bilesen(
      kit::ModalSheet,
      kit::ModalSheetProps{
          .baslik = p.profil ? "Profili düzenle" : "Yeni yazdırma profili",
          .alt = "Listenin ilk yazıcısı ANA yazıcıdır; basamazsa sıradaki denenir.",
          .onKapat = p.onKapat,
          .altAksiyon = bilesen(
              kit::Buton,
              kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet, .tamGenislik = true, .busy = *kaydediliyor}),
          .cocuk =
              div(cls("profil-formu"),
                  bilesen(AdAlani, AdAlaniProps{.etiket = "Profil adı",
                                                .hata = "Profil adı gerekli",
                                                .placeholder = "ör. Mutfak",
                                                .deger = f.alanlar.ad,
                                                .eksik = *adEksik,
                                                .onDegis =
                                                    [degistir, adEksik](const std::string& s) {
                                                      // Typing takes the missing-name error away at once;
                                                      // the name is checked again at the next save.
                                                      adEksik.set(false);
                                                      // Capturing s by reference works here because
                                                      // degistir calls the function before it returns.
                                                      degistir([&](Profil& y) { y.alanlar.ad = s; });
                                                    }}),
                  div(style("font-weight:600;margin-top:12px"), "Kopya"),
                  div(style("display:flex;flex-wrap:wrap;gap:6px;margin-top:6px"), parca(std::move(kopyalar))),
                  div(style(soluk + ";margin-top:4px"),
                      "Yalnız üretim biletini etkiler — müşteri fişi otomatik olarak birden çok kopya basmaz."),
                  div(style("display:flex;align-items:center;justify-content:space-between;gap:12px;margin-top:12px"),
                      span("Yedek yazıcıda başlık bas"),
                      bilesen(kit::Anahtar, kit::AnahtarProps{.deger = f.alanlar.yedekBasligi,
                                                              .onDegis =
                                                                  [degistir](bool v) {
                                                                    degistir(
                                                                        [v](Profil& y) { y.alanlar.yedekBasligi = v; });
                                                                  },
                                                              .erisimEtiketi = "Yedek yazıcıda başlık bas"})),
                  div(style("font-weight:600;margin-top:16px"), "Seçili yazıcılar"),
                  secili.empty() ? div(style(soluk + ";margin-top:4px"), "Henüz yazıcı seçilmedi.")
                                 : parca(std::move(secili)),
                  div(style("font-weight:600;margin-top:16px"), "Diğer yazıcılar"),
                  yaziciYok
                      ? div(style(soluk + ";margin-top:4px"), "Önce Donanım ▸ Yazıcılar ekranından yazıcı tanımlayın.")
                  : digerleri.empty() ? div(style(soluk + ";margin-top:4px"), "Tüm yazıcılar seçili.")
                                      : div(style("display:flex;flex-wrap:wrap;gap:6px;margin-top:6px"),
                                            parca(std::move(digerleri))))});
}

// Joins separately read lists in memory: printers and bindings give each profile its printers,
// while centres, areas, devices and POS settings give its usage counts. The rows drawn from them
// open the sheet or ask for deletion.
Node YazdirmaProfilleriEkrani(Ctx& c) {
  const auto profiller = m::useYazdirmaProfilleri(c);
  const auto baglar = m::useProfilYazicilari(c);
  const auto yazicilar = m::useYazicilar(c);
  const auto merkezler = data::mutfak::useUretimMerkezleri(c);
  const auto alanlar = data::adisyon::useAreaList(c);
  const auto cihazlar = m::useCihazlar(c);
  const auto poslar = m::usePosFisProfilleri(c);
  // Two levels of optional hold three states: outer empty means the sheet is closed, outer set
  // with inner empty means a new profile, both set means editing that profile.
  const auto sheet = c.useState(std::optional<std::optional<Profil>>{});

  std::map<std::string, std::string> yaziciAdlari;
  std::vector<std::string> yaziciSirasi;
  // The map answers lookups by id and the vector keeps the order the rows arrived in.
  for (const auto& y : yazicilar.data) {
    const std::string id = metinVeyaBos(y, "id");
    yaziciAdlari[id] = metinVeyaBos(y, "ad");
    yaziciSirasi.push_back(id);
  }
  std::map<std::string, std::vector<std::string>> profilYazicilari;
  // Appends in the order of baglar.data, and that order decides which printer counts as the main
  // one. Sorting the bindings differently would change it.
  for (const auto& b : baglar.data)
    profilYazicilari[metinVeyaBos(b, "profil_id")].push_back(metinVeyaBos(b, "yazici_id"));
  std::map<std::string, Kullanim> kullanim;
  // The [] operator starts a missing entry at zero, so each loop only has to add one. Records
  // without a profile are skipped and do not create an entry under an empty id.
  for (const auto& mk : merkezler.merkezler)
    if (mk.yazdirmaProfiliId) ++kullanim[*mk.yazdirmaProfiliId].merkez;
  for (const auto& a : alanlar.data)
    if (const auto id = a.metin("yazdirma_profili_id")) ++kullanim[*id].bolge;
  for (const auto& d : cihazlar.data)
    if (const auto id = d.metin("yazdirma_profili_id")) ++kullanim[*id].cihaz;
  for (const auto& x : poslar.data)
    if (const auto id = x.metin("fis_yazdirma_profili_id")) ++kullanim[*id].pos;

  std::vector<Node> satirlar;
  for (const auto& s : profiller.data) {
    // A missing kopya is read as one copy and a missing yedek_basligi as off. The switch is stored
    // as a number, and anything other than 0 is on.
    Profil pr{metinVeyaBos(s, "id"),
              {metinVeyaBos(s, "ad"), s.sayi("kopya").value_or(1), s.sayi("yedek_basligi").value_or(0) != 0},
              profilYazicilari[metinVeyaBos(s, "id")]};
    std::string ayrinti;
    // Builds the line under the name. Three printers and two copies give "Ana: Mutfak · 2 yedek ·
    // 2 kopya" when the first is called Mutfak; a single printer leaves the backup part out.
    if (pr.yazicilar.empty()) {
      ayrinti = "Yazıcı bağlanmadı";
    } else {
      const auto ana = yaziciAdlari.find(pr.yazicilar.front());
      ayrinti = "Ana: " + (ana == yaziciAdlari.end() ? std::string("(silinmiş yazıcı)") : ana->second);
      if (pr.yazicilar.size() > 1) ayrinti += " · " + std::to_string(pr.yazicilar.size() - 1) + " yedek";
    }
    ayrinti += " · " + std::to_string(pr.alanlar.kopya) + " kopya";
    // Taken as a copy because the delete handler keeps it after this drawing ends. A profile
    // nobody uses gets a Kullanim of zeros.
    const Kullanim k = kullanim[pr.id];
    std::vector<Node> rozetler;
    if (pr.alanlar.yedekBasligi) rozetler.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "Yedek başlığı"}));
    for (auto [n, ad] : {std::pair{k.merkez, " merkez"}, std::pair{k.bolge, " bölge"}, std::pair{k.cihaz, " cihaz"},
                         std::pair{k.pos, " POS ayarı"}})
      if (n)
        rozetler.push_back(
            bilesen(kit::Rozet, kit::RozetProps{.metin = std::to_string(n) + ad, .ton = kit::RozetTon::mavi}));
    const std::string ad = pr.alanlar.ad, id = pr.id;
    satirlar.push_back(
        bilesen(KayitSatiri,
                KayitSatiriProps{.ad = ad,
                                 .ayrinti = ayrinti,
                                 .rozetler = std::move(rozetler),
                                 .onPress = [sheet, pr] { sheet.set(std::optional<Profil>(pr)); },
                                 .onSil =
                                     [ad, id, k] {
                                       // A used profile passes a reason in engel that names the
                                       // places to clear first; an unused one passes none. The
                                       // counts are those of the moment the row was drawn.
                                       kayitSil({.ad = ad,
                                                 .aciklama = "Profil ve yazıcı bağları kaldırılır.",
                                                 .engel = k.toplam() ? std::optional<std::string>(
                                                                           "“" + ad + "” " + kullanimMetni(k) +
                                                                           " tarafından kullanılıyor. Önce oradan "
                                                                           "kaldırın.")
                                                                     : std::nullopt,
                                                 .sil = [id] { return m::softDeleteYazdirmaProfili(id); }});
                                     }})
            .anahtar(pr.id));
  }
  // While the profiles are loading, an empty list shows no rows and no note, so "Henüz profil yok"
  // does not flash up before the data arrives.
  Node govde = satirlar.empty() && !profiller.isLoading
                   ? bilesen(BosListe, NotKartiProps{"Henüz profil yok",
                                                     "Genelde en az iki profil gerekir: fiş için bir tane, her üretim "
                                                     "noktası için birer tane (Mutfak, Bar)."})
                   : parca(std::move(satirlar));
  // The sheet is drawn beside the list only while the outer optional is set. Its key is the
  // profile id, or "yeni" for a new one, which keeps the forms of different profiles apart. The
  // add button sets an empty inner optional, whereas onKapat sets nullopt and so closes the sheet.
  return parca(
      bilesen(kkit::KListeSayfa,
              kkit::KListeSayfaProps{
                  .baslik = "Yazdırma profilleri",
                  .altBaslik = "Fişi ve üretim biletini hangi yazıcının basacağını profil belirler.",
                  .eylemEtiketi = "Profil ekle",
                  .onEylem = [sheet] { sheet.set(std::optional<Profil>{}); },
                  .ustEk = bilesen(NotKarti,
                                   NotKartiProps{"Kurulum sırası",
                                                 "Önce yazıcıları “Yazıcılar” ekranında tanımlayın, sonra burada bir "
                                                 "profile bağlayın (ilki ana yazıcı, diğerleri yedek), en son profili "
                                                 "bir üretim merkezine ya da cihaza atayın. Kâğıda baskı yakında "
                                                 "etkinleşecek."}),
                  .cocuk = std::move(govde)}),
      *sheet ? bilesen(ProfilSheet, ProfilSheetProps{.profil = **sheet,
                                                     .yaziciAdlari = yaziciAdlari,
                                                     .yaziciSirasi = yaziciSirasi,
                                                     .onKapat = [sheet] { sheet.set(std::nullopt); }})
                   .anahtar((*sheet)->has_value() ? (**sheet)->id : "yeni")
             : bos());
}

}  // namespace
}  // namespace tabvela::screens::mutfak

// Stands outside the namespace, so it needs the full name. The screen function has internal
// linkage through the unnamed namespace and can be registered only from here.
TABVELA_EKRAN("ayarlar/yazdirma-profilleri", tabvela::screens::mutfak::YazdirmaProfilleriEkrani);

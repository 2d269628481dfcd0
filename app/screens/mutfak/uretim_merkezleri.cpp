// "/ayarlar/uretim-merkezleri" and "/ayarlar/uretim-merkezleri/[id]": the
// production centres where order tickets are prepared, and the editor of
// one ('yeni' creates). Writes go to the backend; the synced table brings
// them back here.
#include <algorithm>
#include <map>

#include "app/base/metin.h"
#include "app/data/adisyon/siparis_profili.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/hub/hata.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/satis_cozumleyici.h"
#include "app/data/mutfak/merkez_yazmalari.h"
#include "app/data/mutfak/merkez_yonlendirme.h"
#include "app/data/mutfak/okumalar.h"
#include "app/data/tanim/kapsam.h"
#include "app/data/mutfak/uretim_merkezleri.h"
#include "app/data/satis_cozum.h"
#include "app/data/yapilandirma/isletme_ayar.h"
#include "app/screens/mutfak/donanim_parcalari.h"
#include "app/ui/ayrilma.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/geri_al.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/kit/sayi_adimi.h"
#include "app/ui/kkit/form.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::mutfak {
namespace {

using namespace ui;
namespace m = data::mutfak;
using data::okuma::metinVeyaBos;

std::string tirnakli(const std::string& s) { return "\"" + s + "\""; }

// Both delete buttons go through here. The list passes a sonra that shows the undo bar, the editor
// one that leaves the page. The strings are taken by value because the coroutine goes on after its
// caller's expression has ended, when a reference could dangle.
ui::Soz<> merkezSil(std::string id, std::string ad, ui::Islev<void()> sonra) {
  const bool evet = co_await onayla("Üretim merkezini sil",
                                    tirnakli(ad) +
                                        " silinsin mi? Bu merkeze bakan mutfak ekranları tüm kalemleri görmeye başlar.",
                                    "Sil");
  if (!evet) co_return;
  try {
    co_await m::softDeleteUretimMerkezi(id);
  } catch (...) {
    uyar("Silinemedi", data::hub::kullaniciHatasi(std::current_exception()));
    co_return;
  }
  // Reached only after a successful delete: a refusal and an error both return earlier. The call
  // stands outside the try, so a throw from sonra is not reported as "Silinemedi".
  if (sonra) sonra();
}

// The old kitchen/bar split the centre still takes lines by: "Mutfak / Bar".
std::string eskiAyrimMetni(const std::vector<data::mutfak::MerkezKurali>& kurallar, const std::string& merkezId) {
  bool mutfak = false, bar = false;
  // Only "istasyon" rules of this centre count, and each hedefKod other than "bar" is taken as
  // kitchen. With the rules "bar" then "mutfak" both flags end up true and the text is "Mutfak /
  // Bar"; with no matching rule it is empty, which hides the editor's box.
  for (const auto& k : kurallar) {
    if (k.merkezId != merkezId || k.kapsam != "istasyon") continue;
    (k.hedefKod == "bar" ? bar : mutfak) = true;
  }
  // In the old mark's own order, whatever order the rules come in.
  return mutfak && bar ? "Mutfak / Bar" : mutfak ? "Mutfak" : bar ? "Bar" : "";
}

// Takes no follow-up callback: the editor works its box out from the synced rules at each render,
// so the box goes once the removed rule is gone from them. The write happens at once and does not
// wait for the editor's "Kaydet".
ui::Soz<> eskiAyrimiKaldir(std::string id, std::string ad) {
  const bool evet = co_await onayla("Eski ayrımı kaldır",
                                    tirnakli(ad) + " bundan sonra yalnız bağlı ürün gruplarından kalem alacak.", "Kaldır");
  if (!evet) co_return;
  try {
    co_await m::removeMerkezIstasyonKurali(id);
  } catch (...) {
    uyar("Hata", data::hub::kullaniciHatasi(std::current_exception()));
  }
}

// The business-wide switch of the kitchen display: shown once read, a change
// shows at once and goes back with "Kaydedilemedi" when the write fails.
Node MutfakEkraniAnahtari(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  const std::string isletme = data::useIsletmeId(c);
  // Empty means not read yet, which is different from a stored false. Only the read below gives it
  // its first value, as the switch that also sets it is not drawn before that.
  const auto acik = c.useState(std::optional<bool>{});
  const auto kaydediliyor = c.useState(false);
  c.useEffect(
      [acik, isletme] {
        // The business id can still be empty at this point; nothing is read then. The id is also
        // the effect's key, so the read belongs to one business.
        if (isletme.empty()) return;
        data::getIsletmeAyar(isletme, std::nullopt).sonra([acik](const Soz<data::IsletmeAyar>& s) {
          if (!s.hataliMi()) acik.set(s.deger().kdsKullan);
        });
      },
      isletme);
  // A failed read leaves the value empty too, so the whole card stays hidden instead of showing a
  // position that was not read.
  if (!*acik) return bos();
  const bool deger = **acik;
  return div(
      style("margin-bottom:12px"),
      bilesen(kit::Kart,
              kit::KartProps{.cocuk = div(
                                 style("display:flex;align-items:flex-start;justify-content:space-between;gap:12px"),
                                 div(strong("Mutfak ekranı kullanılıyor"),
                                     div(style("font-size:13px;margin-top:4px;color:" + std::string(r.metinSoluk)),
                                         deger ? "Sipariş mutfak ekranına düşer; orada hazırlanıyor ve hazır olarak "
                                                 "ilerletilir."
                                               : "Sipariş mutfak ekranına düşmez, girildiği anda teslim sayılır; "
                                                 "“bekliyor/hazır” rozetleri görünmez.")),
                                 bilesen(kit::Anahtar,
                                         kit::AnahtarProps{.deger = deger,
                                                           .onDegis =
                                                               [acik, kaydediliyor, isletme, deger](bool v) {
                                                                 // One write at a time: a change made while the last
                                                                 // one is under way is ignored, so the answer of an
                                                                 // older write cannot undo a newer choice.
                                                                 if (*kaydediliyor) return;
                                                                 kaydediliyor.set(true);
                                                                 acik.set(v);
                                                                 data::IsletmeAyarDegisikligi d;
                                                                 d.kdsKullan = v;
                                                                 data::setIsletmeAyar(isletme, d, std::nullopt)
                                                                     .sonra([acik, kaydediliyor, deger](const Soz<>& s) {
                                                                       // Cleared before the error check, so the switch can
                                                                       // be used again after a failure as well as after a
                                                                       // success.
                                                                       kaydediliyor.set(false);
                                                                       if (!s.hataliMi()) return;
                                                                       // deger is the value from the render in which the
                                                                       // switch was moved. Going from true to false, acik
                                                                       // turns false at once, and a failed write puts true
                                                                       // back.
                                                                       acik.set(deger);
                                                                       uyar("Kaydedilemedi",
                                                                            data::hub::kullaniciHatasi(s.hata()));
                                                                     });
                                                               },
                                                           .erisimEtiketi = "Mutfak ekranı kullanılıyor"}))}));
}

// Products that need preparing but reach no centre; they show on every kitchen display meanwhile.
Node MerkezsizUyarisi(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  const auto kaynak = data::katalog::useSatisCozumleyici(c);
  const auto urunSatirlari = data::katalog::useProducts(c);
  // Names by product id. The map also decides which products are checked at all, as the loop below
  // drops the ones without an entry here.
  std::map<std::string, std::string> adlar;
  for (const auto& u : data::katalog::useProductsSonucu(urunSatirlari.data)) adlar[u.id.value_or("")] = u.ad.value_or("");
  std::vector<data::CozumUrun> urunler;
  // The resolver's map may hold products that the product list does not. They would have no name
  // to show in the warning, so they are left out before the check.
  for (const auto& [id, u] : kaynak.urunler)
    if (adlar.count(id)) urunler.push_back(u);
  std::vector<std::string> merkezsiz;
  for (const auto& u : data::merkezsizUrunler(urunler, kaynak)) merkezsiz.push_back(adlar[u.id]);
  // The plain order of std::string compares bytes, which in UTF-8 puts names beginning with "Ç" or
  // "Ş" after those with "Z". base::trKarsilastir gives the order instead, its negative result
  // meaning that a comes first.
  std::sort(merkezsiz.begin(), merkezsiz.end(), [](const std::string& a, const std::string& b) {
    return base::trKarsilastir(a, b) < 0;
  });
  // The title and the joined names are made by the helper; an empty result means there is nothing
  // to warn about, and the box is not drawn.
  const auto u = m::merkezsizUyarisi(merkezsiz);
  if (!u) return bos();
  return div(cls("merkezsiz-uyari"),
             style("margin-bottom:12px;padding:12px 14px;border-radius:12px;background:" + std::string(r.sariZemin) +
                   ";color:" + std::string(r.sariYazi)),
             strong(u->baslik), div(style("font-size:13px;margin-top:2px"), u->adlar),
             div(style("font-size:13px;margin-top:6px"),
                 "Bu ürünler kaybolmasın diye şimdilik bütün mutfak ekranlarında görünüyor. Ürün gruplarını bir merkeze "
                 "bağlayın (Menü › Muhasebe Grupları)."));
}

// Draws one row per centre from two synced reads, the centres and the print profiles, and keeps
// the undo state here rather than in a row. That lets the bar at the bottom stay after the deleted
// row has gone. A tap on a row opens the editor under the centre's id.
Node MerkezlerEkrani(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  auto& nav = useYonlendirici(c);
  const auto merkezler = data::mutfak::useUretimMerkezleri(c);
  const auto profiller = m::useYazdirmaProfilleri(c);
  const auto geriAl = kit::useGeriAl(c);
  std::map<std::string, std::string> profilAdi;
  for (const auto& p : profiller.data) profilAdi[metinVeyaBos(p, "id")] = metinVeyaBos(p, "ad");

  std::vector<Node> satirlar;
  for (const auto& mk : merkezler.merkezler) {
    const std::string hedef = "/ayarlar/uretim-merkezleri/" + mk.id;
    std::vector<Node> rozetler;
    if (mk.tumKalemler) rozetler.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "Tüm kalemler"}));
    // The end iterator stands for two cases: no profile chosen, and a chosen id that the profile
    // list does not hold. Both are shown as "Yok", and p is read only after that check.
    const auto p = mk.yazdirmaProfiliId ? profilAdi.find(*mk.yazdirmaProfiliId) : profilAdi.end();
    // mk refers into a list that lives as long as this render, while the handlers run later, so
    // they take copies of the id and the name.
    const std::string id = mk.id, ad = mk.ad;
    // The strip's colour uses the codes the editor offers; an unset or unknown code falls back to
    // r.kenar. The row is keyed by the centre's id, not its position, so it keeps its identity
    // when another row is added or removed.
    satirlar.push_back(
        bilesen(kkit::KSatir,
                kkit::KSatirProps{
                    .onPress = [&nav, hedef] { nav.push(hedef); },
                    .cocuk = parca(
                        span(style("width:6px;align-self:stretch;border-radius:3px;background:" +
                                   std::string(mk.renk == "sari"    ? r.turuncuDolgu
                                               : mk.renk == "mavi"  ? r.mavi
                                               : mk.renk == "yesil" ? r.yesil
                                                                    : r.kenar))),
                        bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = mk.ad, .rozetler = std::move(rozetler)}),
                        bilesen(kkit::KHucre, kkit::KHucreProps{.metin = mk.bilet.kursaGoreSirala ? "Evet" : "Hayır"}),
                        bilesen(kkit::KHucre, kkit::KHucreProps{.metin = p == profilAdi.end() ? "Yok" : p->second}),
                        bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil",
                                                            .onPress =
                                                                [id, ad, goster = geriAl.goster] {
                                                                  return merkezSil(id, ad, [id, ad, goster] {
                                                                    // Runs only once the delete has gone through. For a
                                                                    // centre named Bar the bar reads "Bar" silindi with
                                                                    // the quotes, and its action restores the record
                                                                    // under the same id, so the undo needs nothing but
                                                                    // that id.
                                                                    goster(tirnakli(ad) + " silindi",
                                                                           [id] { return m::restoreUretimMerkezi(id); });
                                                                  });
                                                                },
                                                            .tur = kit::ButonTur::sessiz,
                                                            .kucuk = true}))})
            .anahtar(mk.id));
  }
  // An empty list counts only after loading has ended; otherwise the "no centre" text would flash
  // up before the rows arrive.
  Node bosSatir = !merkezler.yukleniyor && merkezler.merkezler.empty()
                      ? bilesen(kkit::KBosSatir, kkit::KBosSatirProps{.metin = "Üretim merkezi yok. Merkez yokken her "
                                                                               "mutfak ekranı bütün kalemleri gösterir."})
                      : bos();
  return parca(
      bilesen(kkit::KListeSayfa,
              kkit::KListeSayfaProps{
                  .baslik = "Üretim merkezleri",
                  .altBaslik = "Sipariş biletlerinin hazırlandığı noktalar ve onlara bakan mutfak ekranları.",
                  .eylemEtiketi = "Üretim merkezi ekle",
                  .onEylem = [&nav] { nav.push("/ayarlar/uretim-merkezleri/yeni"); },
                  .ustEk = parca(bilesen(MutfakEkraniAnahtari), bilesen(MerkezsizUyarisi)),
                  .cocuk = parca(bilesen(kkit::KTabloBaslik,
                                         kkit::KTabloBaslikProps{.kolonlar = {{"Ad", 2},
                                                                              {"Servis sırasına göre", 1},
                                                                              {"Yazdırma profili", 1}},
                                                                 .menuKolonu = true}),
                                 std::move(bosSatir), parca(std::move(satirlar)))}),
      bilesen(kit::GeriAlBar, kit::GeriAlBarProps{.durum = geriAl.durum, .onKapat = geriAl.kapat}));
}

// The editor's draft of one centre. MerkezEditoru fills it by position, so the order of the fields
// matters: renk and profil have the same type, and swapping them would still compile but put the
// profile id in the colour. An empty renk or profil means none is chosen.
struct Form {
  std::string ad;
  std::optional<std::string> renk, profil;
  bool tumKalemler = false;
  data::mutfak::MerkezBiletAyar bilet;
  bool operator==(const Form&) const = default;
};

// Edits an existing centre, or a new one when the route's id is "yeni". What is shown and saved is
// f: the draft if there is one, else the synced record, else the defaults. Controls change it
// through degistir, and kaydet writes it out as a whole. The deletion and the removal of the old
// split skip the draft and write directly.
Node MerkezEditoru(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  auto& nav = useYonlendirici(c);
  const std::string id = useRota(c).param("id");
  const bool yeni = id == "yeni";
  const auto& isletme = data::useAktifIsletme(c);
  const auto merkezler = data::mutfak::useUretimMerkezleri(c);
  const auto profiller = m::useYazdirmaProfilleri(c);
  const auto siparisProfilleri = data::katalog::useOrderProfilleri(c);
  // Empty until the first change. Up to then the fields follow the synced record; from then on the
  // draft supplies all the fields, even those the user did not touch.
  const auto form = c.useState(std::optional<Form>{});
  const auto adHatasi = c.useState(std::string());
  const auto kaydediyor = c.useState(false);
  // The new record's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);
  // The form exists once something was changed.
  ui::useKaydedilmemis(c, form->has_value());

  const data::mutfak::UretimMerkezi* mevcut = nullptr;
  // mevcut points into this render's list. Handlers must not keep the pointer; they copy the id
  // and the name they need.
  for (const auto& mk : merkezler.merkezler)
    if (mk.id == id) mevcut = &mk;
  // Covers both a list that has not arrived and an id that is not in it. The use... calls all
  // stand above this return, so each render makes the same ones in the same order; a new one
  // belongs above it too.
  if (!yeni && !mevcut) return bilesen(kit::Yukleniyor);
  Form ilk = mevcut ? Form{mevcut->ad, mevcut->renk, mevcut->yazdirmaProfiliId, mevcut->tumKalemler, mevcut->bilet}
                    : Form{};
  const Form f = form->value_or(ilk);
  // Copies the whole form, lets fn change the copy and stores it. The first call is what creates
  // the draft, and with it enables "Kaydet" and the unsaved-changes check. Each call starts from
  // the f of its render, so two calls in one handler would keep only the second change; put
  // changes that belong together into one fn.
  const auto degistir = [form, f](auto fn) {
    Form y = f;
    fn(y);
    form.set(y);
  };

  std::vector<Node> renkler;
  // The empty entry is the "no colour" choice and is active when f.renk is empty. The list screen
  // maps the same codes to its strip, so a new code has to be added there as well, or its strip
  // gets the fallback colour.
  const std::vector<std::optional<std::string>> RENK = {std::nullopt, "sari", "mavi", "yesil"};
  for (const auto& rk : RENK)
    renkler.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = m::merkezRenkAdi(rk), .aktif = f.renk == rk,
                                                      .onPress = [degistir, rk] { degistir([rk](Form& y) { y.renk = rk; }); }}));

  // Pairs a label with a pointer to the bool it controls, so one loop can build the chips and one
  // handler can flip whichever field it was given.
  struct Tur {
    const char* ad;
    bool data::mutfak::MerkezBiletAyar::*alan;
  };
  std::vector<Node> turler;
  for (const Tur t : {Tur{"Sipariş bileti", &data::mutfak::MerkezBiletAyar::biletSiparis},
                      Tur{"Kurs bileti", &data::mutfak::MerkezBiletAyar::biletKurs},
                      Tur{"Transfer bileti", &data::mutfak::MerkezBiletAyar::biletTransfer}}) {
    // The handler outlives the loop variable t, so the member pointer is copied out for it to
    // capture.
    const auto alan = t.alan;
    turler.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = t.ad, .aktif = f.bilet.*alan,
                                                     .onPress = [degistir, alan] {
                                                       degistir([alan](Form& y) { y.bilet.*alan = !(y.bilet.*alan); });
                                                     },
                                                     .coklu = true}));
  }
  // Lists the three fields by hand, apart from the table above: a ticket type added there must be
  // added here too, or the "no type selected" hint would show while the new one is on.
  const bool turYok = !f.bilet.biletSiparis && !f.bilet.biletKurs && !f.bilet.biletTransfer;

  // Every order profile prints here unless it is left out.
  std::vector<Node> profilCipleri;
  for (const auto& satir : siparisProfilleri.data) {
    const auto sp = data::adisyon::siparisProfiliOku(satir);
    const auto& kapali = f.bilet.kapaliProfiller;
    // The record stores the profiles that are left out, so the chip shows the reverse of what is
    // stored. With kapaliProfiller holding only "a", chip "a" is off and "b" is on; a profile
    // created later starts on without any write to the centre.
    const bool secili = std::find(kapali.begin(), kapali.end(), sp.id) == kapali.end();
    profilCipleri.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = sp.ad, .aktif = secili,
                                                            .onPress = [degistir, pid = sp.id] {
                                                              degistir([&pid](Form& y) {
                                                                auto& k = y.bilet.kapaliProfiller;
                                                                const auto it = std::find(k.begin(), k.end(), pid);
                                                                // A tap turns the membership round. With {"a"}
                                                                // stored, tapping "b" gives {"a", "b"} and turns b
                                                                // off; tapping "a" then erases it and turns a on
                                                                // again.
                                                                if (it == k.end()) k.push_back(pid);
                                                                else k.erase(it);
                                                              });
                                                            },
                                                            .coklu = true}));
  }

  // Like Tur, but with a hint text. Each row of the table becomes a switch for one bool of the
  // ticket settings, so a further setting of that kind takes just one more row.
  struct Ayar {
    const char *ad, *ipucu;
    bool data::mutfak::MerkezBiletAyar::*alan;
  };
  std::vector<Node> anahtarlar;
  for (const Ayar a : {
           Ayar{"Kalemleri servis sırasına göre sırala", "Kalemler servis sırası başlıkları altında basılır.",
                &data::mutfak::MerkezBiletAyar::kursaGoreSirala},
           Ayar{"Ürün adından önce stok kodunu bas", "SKU'su olan ürünlerde kod, adın önüne yazılır.",
                &data::mutfak::MerkezBiletAyar::skuBas},
           Ayar{"Her kalemi ayrı bilete bas", "Her kalem kendi biletine basılır; başlık her bilette tekrarlanır.",
                &data::mutfak::MerkezBiletAyar::kalemBasinaBilet},
           Ayar{"Satırları kalın bas", "Bilet satırları kalın yazıyla basılır.", &data::mutfak::MerkezBiletAyar::kalinCizgi},
           Ayar{"Bilet basılınca çekmeceyi aç", "Her yeni bilette yazıcının çekmece çıkışına sinyal gider (ör. zil).",
                &data::mutfak::MerkezBiletAyar::cekmeceAc},
           Ayar{"Teslimat bilgisini bas", "Paket siparişlerde müşterinin adresi bilete basılır.",
                &data::mutfak::MerkezBiletAyar::teslimatBilgisi},
       }) {
    const auto alan = a.alan;
    anahtarlar.push_back(bilesen(
        kkit::KAnahtarSatir,
        kkit::KAnahtarSatirProps{.etiket = a.ad, .aciklama = a.ipucu,
                                 .kontrol = bilesen(kit::Anahtar, kit::AnahtarProps{.deger = f.bilet.*alan,
                                                                                    .onDegis = [degistir, alan](bool v) {
                                                                                      // Capturing by reference is enough for the inner
                                                                                      // function, because degistir runs it before
                                                                                      // returning. The outer handler runs after the render
                                                                                      // and therefore copies.
                                                                                      degistir([&](Form& y) { y.bilet.*alan = v; });
                                                                                    },
                                                                                    .erisimEtiketi = a.ad})}));
  }
  // Rules refer to a centre by id, so a new centre, which has none yet, cannot have an old split.
  const std::string eskiAyrim = mevcut ? eskiAyrimMetni(merkezler.kurallar, id) : "";

  const std::string isletmeId = isletme.isletmeId.value_or("");
  const auto tumMerkezler = merkezler.merkezler;
  // Works on copies from this render: f is the form as it was shown when the button was drawn, and
  // tumMerkezler is the list for the name check. The steps go from the checks on this device to
  // the writes and then off the page.
  const auto kaydet = [=, &nav]() -> Soz<> {
    if (*kaydediyor) co_return;
    // A name made only of spaces counts as missing. The message appears at the field, and the next
    // keystroke there clears it.
    if (base::kirp(f.ad).empty()) {
      adHatasi.set("Ad gerekli");
      co_return;
    }
    // Kept as a function because a clash is found in two places, in the list on this device before
    // the write and in the backend's answer after it, and both should read the same.
    const auto adKullaniliyor = [&] {
      uyar("Bu ad kullanılıyor", tirnakli(std::string(base::kirp(f.ad))) +
                                     " adında bir üretim merkezi zaten var. Mutfak ekranı ve fişte iki merkez ayırt "
                                     "edilemez — başka bir ad yaz.");
    };
    // The centre's own id is passed along so that it is not counted as a clash with itself: saving
    // "Mutfak" with only its colour changed must go through. A new centre has no id to leave out
    // and passes an empty one.
    if (m::merkezAdiKullaniliyor(f.ad, tumMerkezler, yeni ? "" : id)) {
      adKullaniliyor();
      co_return;
    }
    // Set only after the checks, so their early returns have nothing to reset. From here on both
    // ways out set it back to false.
    kaydediyor.set(true);
    try {
      std::string hedef = id;
      // Creating takes two writes: this one makes the record with its name and colour, and the
      // update below adds the other settings under the id it returns. If the second fails, the
      // next try passes through here again with the same request id.
      if (yeni) hedef = co_await m::addUretimMerkezi(istek.id(), isletmeId, f.ad, f.renk);
      // Filled by position in an order other than Form's: tumKalemler comes before renk here. renk
      // and profil share a type, so the compiler would not notice if they changed places.
      co_await m::updateUretimMerkezi(hedef, {f.ad, f.tumKalemler, f.renk, f.profil, f.bilet});
    } catch (...) {
      // The draft is not touched on failure, so the user's entries stay in the fields and "Kaydet"
      // can be pressed again.
      kaydediyor.set(false);
      // Another device may have saved the name since this list was read.
      if (data::hub::kayitVarHatasi(std::current_exception())) adKullaniliyor();
      else uyar("Kaydedilemedi", data::hub::kullaniciHatasi(std::current_exception()));
      co_return;
    }
    kaydediyor.set(false);
    // With no page to go back to, the list takes the editor's place in the history, so a later
    // back does not return to the finished form.
    if (!nav.back()) nav.replace("/ayarlar/uretim-merkezleri");
  };
  const std::string soluk = "font-size:13px;color:" + std::string(r.metinSoluk);
  // Frames one section as a card with a small heading. It captures by reference because it is
  // called only while this render builds the page.
  const auto bolum = [&](const char* baslik, Node icerik) {
    return div(style("margin-bottom:16px"),
               bilesen(kit::Kart, kit::KartProps{.cocuk = parca(div(style("font-size:12px;font-weight:700;"
                                                                           "letter-spacing:1px;margin-bottom:8px;color:" +
                                                                           std::string(r.metinSoluk)),
                                                                     baslik),
                                                                 std::move(icerik))}));
  };
  // The heading shows the stored name, not the draft's, so it stays put while the user types.
  // "Kaydet" is disabled until a draft exists, so an untouched new centre cannot be saved;
  // changing a field back to its old value does not disable it again.
  return main_(
      cls("merkez-editoru"), attr("data-ekran", "merkez-editoru"),
      style("padding:16px;max-width:1000px;margin:0 auto;box-sizing:border-box;color:" + std::string(r.metin)),
      bilesen(kit::SayfaBasligi,
              kit::SayfaBasligiProps{
                  .baslik = mevcut ? mevcut->ad : "Yeni üretim merkezi",
                  .alt = "Sipariş biletlerinin nerede hazırlanacağını ayarlayın.",
                  .sag = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet,
                                                             .busy = *kaydediyor,
                                                             .disabled = !form->has_value()})}),
      bolum("AYRINTILAR",
            parca(bilesen(kit::Alan,
                          kit::AlanProps{.etiket = "Ad", .hata = *adHatasi,
                                         .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                          .deger = f.ad,
                                                                          .onDegisim =
                                                                              [degistir, adHatasi](const std::string& s) {
                                                                                adHatasi.set("");
                                                                                degistir([s](Form& y) { y.ad = s; });
                                                                              },
                                                                          .placeholder = "ör. Mutfak",
                                                                          .erisimEtiketi = "Ad"})}),
                  bilesen(YazdirmaProfiliSecici,
                          YazdirmaProfiliSeciciProps{
                              .etiket = "Yazdırma profili",
                              .aciklama = f.profil ? "" : "Profil seçilmezse bu merkez bilet basmaz; mutfak ekranı yine çalışır.",
                              .deger = f.profil,
                              .onSec = [degistir](std::optional<std::string> id) {
                                // This id is the chosen profile and hides the centre's id of the
                                // outer function. An empty value clears the choice, and the hint
                                // about the centre printing no tickets appears again.
                                degistir([id](Form& y) { y.profil = id; });
                              },
                              .profiller = profiller.data}),
                  div(style("font-weight:600;margin-top:12px"), "Sipariş profilleri"),
                  profilCipleri.empty()
                      ? div(style(soluk + ";margin-top:4px"), "Sipariş profili yok.")
                      : parca(div(cls("merkez-profilleri"), style("display:flex;flex-wrap:wrap;gap:8px;margin-top:6px"),
                                  parca(std::move(profilCipleri))),
                              div(style(soluk + ";margin-top:4px"),
                                  "Seçili olmayan profilin siparişleri bu merkezde basılmaz. Mutfak ekranı bütün "
                                  "profilleri görmeye devam eder.")),
                  div(style("font-weight:600;margin-top:12px"), "Bilet türleri"),
                  div(style("display:flex;flex-wrap:wrap;gap:8px;margin-top:6px"), parca(std::move(turler))),
                  div(style(soluk + ";margin-top:4px"), turYok ? "Hiçbir tür seçili değil: bu merkez bilet basmaz."
                                                               : "Kurs ve transfer biletleri henüz basılmıyor; seçim "
                                                                 "saklanır."))),
      bolum("Basılan biletler",
            parca(div(cls("merkez-basilan"), style(soluk), "Bu ayarlar kaydedilir; kâğıda bilet basımı açıldığında uygulanır."),
                  div(style("margin-top:8px"),
                      kit::sayiAdimi(r, kit::SayiAdimiProps{.etiket = "Üst boşluk",
                                                            .deger = std::to_string(f.bilet.ustBosluk),
                                                            .simdiki = f.bilet.ustBosluk,
                                                            .enAz = 0,
                                                            .enCok = 10,
                                                            .onDegis = [degistir](int64_t n) {
                                                              degistir([n](Form& y) { y.bilet.ustBosluk = n; });
                                                            }})),
                  div(style("font-weight:600;margin-top:12px"), "Yazı boyu"),
                  div(style("margin-top:6px"),
                      bilesen(kit::Segment, kit::SegmentProps{.secenekler = {{"kucuk", "Küçük"}, {"orta", "Orta"},
                                                                            {"buyuk", "Büyük"}},
                                                             .secili = f.bilet.yaziBoyu,
                                                             .onSec = [degistir](const std::string& b) {
                                                               // b is the option's code, such as "kucuk", not the
                                                               // label on the screen, so the labels can be reworded
                                                               // without touching saved records.
                                                               degistir([&b](Form& y) { y.bilet.yaziBoyu = b; });
                                                             }})),
                  parca(std::move(anahtarlar)))),
      bolum("YÖNLENDİRME VE RENK",
            parca(div(style("font-weight:600"), "Renk"),
                  div(style("display:flex;flex-wrap:wrap;gap:8px;margin:6px 0 12px"), parca(std::move(renkler))),
                  div(style("display:flex;align-items:center;gap:12px"),
                      div(style("flex:1"), div(style("font-weight:600"), "Tüm kalemler"),
                          div(style(soluk), f.tumKalemler ? "Bütün siparişler bu merkeze düşer: tek mutfaklı mekân ya "
                                                            "da kontrol ekranı için."
                                                          : "Kalemler bu merkeze ürün grubundan gelir. Bağı Menü › "
                                                            "Muhasebe Grupları ekranında kurun.")),
                      bilesen(kit::Anahtar, kit::AnahtarProps{.deger = f.tumKalemler,
                                                              .onDegis = [degistir](bool v) {
                                                                degistir([v](Form& y) { y.tumKalemler = v; });
                                                              },
                                                              .erisimEtiketi = "Tüm kalemler"})),
                  eskiAyrim.empty()
                      ? bos()
                      : div(cls("eski-ayrim"),
                            style("margin-top:12px;padding:12px 14px;border-radius:12px;background:" +
                                  std::string(r.sariZemin) + ";color:" + std::string(r.sariYazi)),
                            strong("Eski ayrım: " + eskiAyrim + " kalemleri"),
                            div(style("font-size:13px;margin:4px 0 8px"),
                                "Bu merkez ürünlerin eski Mutfak/Bar işaretine göre de kalem alıyor. Ürün gruplarını "
                                "bağladıktan sonra kaldırabilirsiniz."),
                            bilesen(kit::Buton, kit::ButonProps{.etiket = "Eski ayrımı kaldır",
                                                                .onPress = [id, ad = mevcut ? mevcut->ad : std::string()] {
                                                                  // The box is drawn only when eskiAyrim has text,
                                                                  // which needs a stored centre, so the empty name is
                                                                  // just a fallback. The draft stays as it is, and
                                                                  // unsaved edits are kept.
                                                                  return eskiAyrimiKaldir(id, ad);
                                                                },
                                                                .tur = kit::ButonTur::ikincil,
                                                                .kucuk = true})))),
      mevcut ? button(type("button"), cls("merkez-sil"),
                      onClick([id, ad = mevcut->ad, &nav] {
                        // Unlike the list's delete, this one offers no undo: the bar and its state
                        // belong to the list screen. The page is left only after a successful
                        // delete, in the same way as after a save.
                        return merkezSil(id, ad, [&nav] {
                          if (!nav.back()) nav.replace("/ayarlar/uretim-merkezleri");
                        });
                      }),
                      style("background:none;border:0;font:inherit;cursor:pointer;color:" + std::string(r.kirmiziDolgu)),
                      "Sil")
             : bos());
}

}  // namespace
}  // namespace tabvela::screens::mutfak

// The screen functions sit in an unnamed namespace and can be named only in this source file, so
// they are registered here. The paths have no leading slash, while the nav calls above use one.
TABVELA_EKRAN("ayarlar/uretim-merkezleri", tabvela::screens::mutfak::MerkezlerEkrani);
// The [id] part is what the editor reads with param("id"). The word "yeni" arrives through it as
// well, so creating a centre needs no route of its own.
TABVELA_EKRAN("ayarlar/uretim-merkezleri/[id]", tabvela::screens::mutfak::MerkezEditoru);

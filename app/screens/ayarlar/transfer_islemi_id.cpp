// "/ayarlar/transfer-islemleri/[id]" ("yeni" to add): a transfer operation's
// name, document text, amount, methods and switches. A field left empty is
// asked on the POS.
#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/adisyon/transfer.h"
#include "app/data/hub/hata.h"
#include "app/data/satis_kurallari/transfer_islemleri.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/katalog/editor_acilisi.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/form.h"
#include "app/ui/onay.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
namespace sk = data::satis_kurallari;

// Edits one transfer operation, or creates one when the address carries "yeni". Stored values are
// copied once into the form and into a second copy for comparison, and nothing but a loading text
// is drawn until that has happened. Saving checks the name and amount, turns empty texts into
// empty optionals, then adds or updates the record and leaves the page. The busy flag and field
// errors live in a state of their own, so they do not count as changes to the form.
struct TransferFormu {
  // tutar holds the amount as typed; it is turned into kuruş only on save.
  std::string ad, aciklama, tutar;
  std::string kaynak = "acik_hesap", hedef;  // "" = asked on the POS
  // Both start on, and a stored record without a value for them is read as on as well.
  bool fisBas = true, aktif = true;
  bool operator==(const TransferFormu&) const = default;
};
// State of the save attempt. An empty error text means the field is accepted.
struct TransferDurumu {
  std::string adHatasi, tutarHatasi;
  bool mesgul = false;
  bool operator==(const TransferDurumu&) const = default;
};

template <class E>
void transferdenCik(const E& ed) {
  // Going back reports whether there was a page to return to. If the editor was opened directly
  // there is none, and the list takes its place.
  if (!ed.nav->back()) ed.nav->replace("/ayarlar/transfer-islemleri");
}

Node TransferIslemiEkrani(Ctx& c) {
  const auto ed = katalog::useEditorAcilisi<TransferFormu, TransferDurumu>(c);
  const auto satirlar = data::adisyon::useTransferIslemleri(c);
  const auto istek = useIstekKimligi(c);
  // The values last read from the store, used to detect changes and to title the page.
  auto ilk = c.useState(TransferFormu{});
  // Null for a new operation, and also when no row has been found for the id.
  const data::Satir* kayit = ed.yeni ? nullptr : katalog::satirBul(satirlar.data, ed.id);
  {
    std::optional<TransferFormu> dolu;
    // Once the form is loaded this stays false, so later refreshes of the rows cannot overwrite
    // edits.
    if (kayit && !*ed.yuklendi) {
      TransferFormu f;
      f.ad = kayit->metin("ad").value_or("");
      f.aciklama = kayit->metin("aciklama").value_or("");
      // A missing amount and one of zero or less both give an empty field, which stands for asking
      // on the POS.
      if (auto t = kayit->sayi("tutar"); t && *t > 0) f.tutar = base::kurusToInput(*t);
      // A missing method becomes "" here, replacing the "acik_hesap" a new form starts with.
      f.kaynak = kayit->metin("kaynak_yontem").value_or("");
      f.hedef = kayit->metin("hedef_yontem").value_or("");
      // Only the value 1 counts as on; a missing value is taken as 1.
      f.fisBas = kayit->sayi("fis_bas").value_or(1) == 1;
      f.aktif = kayit->sayi("aktif").value_or(1) == 1;
      dolu = f;
    }
    // States are set in an effect and not while rendering. The effect captures dolu by value, so
    // it does not depend on the row pointer, and it runs again when dolu goes from empty to
    // filled.
    c.useEffect(
        [form = ed.form, ilkF = ilk, yuklendi = ed.yuklendi, dolu] {
          // Tested again because the effect also runs when there is nothing to fill in.
          if (*yuklendi || !dolu) return;
          form.set(*dolu);
          // The same value as the form, so a freshly opened record counts as unchanged.
          ilkF.set(*dolu);
          yuklendi.set(true);
        },
        dolu.has_value());
  }
  // Comes before the permission test, since permissions that are still loading would look like
  // missing ones.
  if (!ed.uye.izinlerHazir) return bilesen(kit::Yukleniyor);
  if (!ed.uye.izinler.count("menu_yonet") && !ed.uye.boIzinler.count("ayar"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Transfer işlemlerini yönetme yetkiniz yok."});
  // Holds the form back until it is filled, so default values are not shown as if they were the
  // record's.
  if (ed.isletme.empty() || !*ed.yuklendi)
    return main_(attr("data-ekran", "transfer-islemi"), style("padding:16px"), ui::p("Yükleniyor…"));

  const TransferFormu f = *ed.form;
  const TransferDurumu d = *ed.durum;
  auto guncelle = katalog::yerindeGuncelle(ed.form);
  auto durumla = katalog::yerindeGuncelle(ed.durum);
  // A new operation always counts as changed, so its save never takes the early exit meant for
  // untouched records.
  const bool degisti = ed.yeni || f != *ilk;

  auto kaydet = [ed, f, istek, durumla, degisti]() -> Soz<> {
    // A second press during a running save ends here.
    if (ed.durum->mesgul) co_return;
    const sk::TransferHatalari h = sk::transferHatalari(f.ad, f.tutar);
    // Both texts are written even when empty, which clears messages left by an earlier attempt.
    durumla([&](TransferDurumu& x) {
      x.adHatasi = h.ad;
      x.tutarHatasi = h.tutar;
    });
    if (!h.bos()) co_return;
    // Nothing to write, so the page just closes.
    if (!degisti) {
      transferdenCik(ed);
      co_return;
    }
    // Blank input becomes an empty optional and not zero or "": an amount of spaces only is saved
    // as no amount, and an unset method as no method. These are the fields asked on the POS.
    const sk::TransferAlanlari a{
        .ad = f.ad,
        .aciklama = f.aciklama,
        .tutar = base::kirp(f.tutar).empty() ? std::nullopt : std::optional<int64_t>(base::parseTLtoKurus(base::kirp(f.tutar))),
        .kaynakYontem = f.kaynak.empty() ? std::nullopt : std::optional(f.kaynak),
        .hedefYontem = f.hedef.empty() ? std::nullopt : std::optional(f.hedef),
        .fisBas = f.fisBas,
        .aktif = f.aktif};
    durumla([](TransferDurumu& x) { x.mesgul = true; });
    // The failure is kept here so that the busy flag is lowered in one place for both outcomes
    // before they part.
    std::exception_ptr hata;
    try {
      // The request id makes the new record's save repeatable: a retry after a failure sends the
      // same id.
      if (ed.yeni) co_await sk::addTransferIslem(istek.id(), ed.isletme, a);
      else co_await sk::updateTransferIslem(ed.id, a);
    } catch (...) {
      hata = std::current_exception();
    }
    durumla([](TransferDurumu& x) { x.mesgul = false; });
    if (hata) {
      uyar("Kaydedilemedi", data::hub::kullaniciHatasi(hata));
      co_return;
    }
    // Reached only after success; the failure branch returns before it and so keeps the id for the
    // retry.
    istek.yenile();
    transferdenCik(ed);
  };

  std::vector<kit::SegmentSecenegi> kaynaklar;
  // Asking for the source on the POS is offered only for a stored record that has no source, so
  // its current value can be shown. New operations get the customer account alone.
  if (!ed.yeni && (kayit && !kayit->metin("kaynak_yontem"))) kaynaklar.push_back({"", "POS'ta sorulsun"});
  kaynaklar.push_back({"acik_hesap", "Cari hesap"});
  Node govde = div(
      cls("transfer-editoru"), style("display:flex;flex-direction:column;gap:16px;max-width:720px"),
      bilesen(kkit::KSekmeBaslik,
              kkit::KSekmeBaslikProps{.baslik = "AYRINTILAR", .aciklama = "İşlemin adı, belgedeki açıklaması ve tutarı."}),
      bilesen(kit::Alan, {.etiket = "Ad",
                          .zorunlu = true,
                          .eksik = !d.adHatasi.empty(),
                          .hata = d.adHatasi,
                          .ipucu = "POS'taki düğmenin üzerinde de bu yazar.",
                          .dolu = !f.ad.empty(),
                          .cocuk = bilesen(kit::Input, {.deger = f.ad,
                                                        .onDegisim = [guncelle](const std::string& v) {
                                                          guncelle([&](TransferFormu& x) { x.ad = v; });
                                                        },
                                                        .placeholder = "ör. Borç tahsilatı",
                                                        .enUzun = 40,
                                                        .erisimEtiketi = "Ad"})}),
      bilesen(kit::Alan, {.etiket = "Belgedeki açıklama",
                          .ipucu = "Müşteriye verilen belgeye basılır.",
                          .dolu = !f.aciklama.empty(),
                          .cocuk = bilesen(kit::Input, {.deger = f.aciklama,
                                                        .onDegisim = [guncelle](const std::string& v) {
                                                          guncelle([&](TransferFormu& x) { x.aciklama = v; });
                                                        },
                                                        .placeholder = "ör. Cari borç ödemesi",
                                                        .enUzun = 80,
                                                        .erisimEtiketi = "Belgedeki açıklama"})}),
      bilesen(kit::Alan, {.etiket = "Tutar",
                          .eksik = !d.tutarHatasi.empty(),
                          .hata = d.tutarHatasi,
                          .ipucu = "Boş bırakırsan tutar POS'ta sorulur.",
                          .dolu = true,
                          .cocuk = bilesen(kit::TutarInput, {.deger = f.tutar,
                                                             .onDegisim = [guncelle](const std::string& v) {
                                                               // Kept as raw text, so the field can be emptied
                                                               // again to have the amount asked on the POS.
                                                               guncelle([&](TransferFormu& x) { x.tutar = v; });
                                                             },
                                                             .placeholder = "POS'ta sorulsun"})}),
      bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{.baslik = "ÖDEME YÖNTEMLERİ",
                                                          .aciklama = "Paranın hangi hesaptan çıkıp hangi yönteme girdiği."}),
      bilesen(kit::Alan, {.etiket = "Kaynak",
                          .ipucu = "Para müşterinin cari hesabından gelir (borç tahsilatı ya da kapora).",
                          .cocuk = bilesen(kit::Segment, kit::SegmentProps{.secenekler = kaynaklar,
                                                                           .secili = f.kaynak,
                                                                           .onSec = [guncelle](const std::string& v) {
                                                                             // The "" key is stored in the form as it is and
                                                                             // becomes an empty optional on save.
                                                                             guncelle([&](TransferFormu& x) { x.kaynak = v; });
                                                                           }})}),
      bilesen(kit::Alan, {.etiket = "Hedef",
                          .ipucu = "Parayı alan yöntem. Nakit seçilirse çekmeceye girer.",
                          .cocuk = bilesen(kit::Segment,
                                           kit::SegmentProps{.secenekler = {{"", "POS'ta sorulsun"}, {"nakit", "Nakit"}, {"kart", "Kart"}},
                                                             .secili = f.hedef,
                                                             .onSec = [guncelle](const std::string& v) {
                                                               guncelle([&](TransferFormu& x) { x.hedef = v; });
                                                             }})}),
      bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{.baslik = "SEÇENEKLER"}),
      kkit::anahtarSatiri("İşlem sonunda belge (dekont) yazdır", "", f.fisBas,
                          [guncelle](bool v) { guncelle([&](TransferFormu& x) { x.fisBas = v; }); }),
      kkit::anahtarSatiri("İşlem açık", "Kapalı işlem POS'ta görünmez; silmeden geçici durdurmak için.", f.aktif,
                          [guncelle](bool v) { guncelle([&](TransferFormu& x) { x.aktif = v; }); }));
  // The title uses the stored name, with a general one if that is empty, so it does not change
  // while the name is being typed.
  return bilesen(katalog::EditorCercevesi,
                 katalog::EditorCercevesiProps{
                     .ekran = "transfer-islemi",
                     .baslik = ed.yeni ? std::string("Yeni transfer işlemi") : (ilk->ad.empty() ? std::string("Transfer işlemi") : ilk->ad),
                     .onVazgec = [ed] { transferdenCik(ed); },
                     .onKaydet = kaydet,
                     .kaydediliyor = d.mesgul,
                     .govde = parca(katalog::Ipucu(ed.r, "POS'ta düğmesine basılınca müşterinin cari hesabına para alınır. "
                                                         "Boş bıraktığın alan POS'ta sorulur."),
                                    std::move(govde))});
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

// One registration serves both uses: "yeni" arrives in the place of the id.
TABVELA_EKRAN("ayarlar/transfer-islemleri/[id]", tabvela::screens::ayarlar::TransferIslemiEkrani);

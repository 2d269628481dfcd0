/*
 * Draws the sheet that creates or edits a customer with the account behind it, and the sheet that
 * collects open receipts. Typed values live in one draft; saving sends a snapshot of it, then
 * passes the customer's id to the caller's callback. For a stored customer the balance's sign
 * picks what is offered: debt leads to the receipts, credit to a refund. One state value selects a
 * sub-sheet, returned in place of the profile. Both writes take a shared lock, show busy, send,
 * release the lock, and renew the request id only on success.
 */
#include "app/screens/musteri/musteri_profili.h"

#include <memory>
#include <set>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/hub/hata.h"
#include "app/data/musteri/cari.h"
#include "app/screens/musteri/musteri_kurallari.h"
#include "app/screens/musteri/tahsilat_formu.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/isaret_kutusu.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::musteri {

using namespace ui;
using base::formatKurus;
using data::odeme::Musteri;
using kit::Stil;

namespace {

// Upper limit of movements listed in the profile; sonHareketler receives it as its count.
constexpr size_t SON_HAREKET = 6;

// The parameters are taken by value because this is a coroutine: it goes on after the caller's
// handler has returned, when references to that handler's locals would dangle.
ui::Soz<> profilKaydet(std::string yeniId, std::string isletme, Musteri m, bool yeni,
                       ui::Islev<ui::Soz<>(const std::string&)> sonra) {
  std::string id = m.id;
  // A new customer's id is the one addMusteri returns, not necessarily the one sent. For an
  // existing customer the draft's own id is kept.
  if (yeni) id = co_await data::odeme::addMusteri(yeniId, isletme, m);
  else co_await data::odeme::updateMusteri(isletme, m);
  // The callback is awaited, so the returned Soz settles only after it has finished. The form thus
  // stays busy through the caller's follow-up work too.
  if (sonra) co_await sonra(id);
}

// An empty text yields an empty node, so callers can add the row without checking first.
Node hataSatiri(const tema::Renkler& r, const std::string& hata) {
  if (hata.empty()) return bos();
  return div(cls("musteri-hata"), attr("role", "alert"), style(Stil().ek("color", r.kirmiziYazi).ek("font-size", 14)),
             hata);
}

// A row of the form: `kolon` fields side by side on wide windows, stacked otherwise.
template <class... N>
Node sutunlar(bool genis, int kolon, N&&... alanlar) {
  // minmax(0, 1fr) lets a column shrink below the natural width of its input. With a plain 1fr a
  // wide field could push the row past the sheet's edge.
  Node s = div(cls("musteri-form-satiri"),
               style(Stil().ek("display", "grid").ek("gap", 12)
                         .ek("grid-template-columns", genis ? "repeat(" + std::to_string(kolon) + ", minmax(0, 1fr))"
                                                            : std::string("minmax(0, 1fr)"))));
  (s.cocukEkle(std::forward<N>(alanlar)), ...);
  return s;
}

// Pads to at least four digits: 7 becomes "0007", while 12345 stays as it is.
std::string makbuzNo(int64_t n) {
  std::string s = std::to_string(n);
  return s.size() < 4 ? std::string(4 - s.size(), '0') + s : s;
}

// A labelled block of the profile: a title and its content.
Node bolum(const tema::Renkler& r, const std::string& baslik, Node icerik, const std::string& veri) {
  // `veri` only marks the block in the markup through data-bolum; the visible title is `baslik`.
  return div(cls("musteri-bolum"), attr("data-bolum", veri),
             style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)),
             strong(style(Stil().ek("font-size", 14).ek("color", r.metinAcik)), baslik), std::move(icerik));
}

}  // namespace

Node MusteriProfili(Ctx& c, const MusteriProfiliProps& p) {
  const auto& r = tema::useRenkler(c);
  const bool yeni = !p.kayitli;
  // The draft starts as a copy of the stored customer, or from the name typed in the picker when
  // there is none. An empty surname becomes nullopt, so it counts as missing and not as an empty
  // text.
  auto taslak = c.useState<Musteri>([&] {
    if (p.kayitli) return *p.kayitli;
    Musteri m{"", p.ilkAd, p.ilkSoyad.empty() ? std::nullopt : std::optional<std::string>(p.ilkSoyad), std::nullopt,
              std::nullopt};
    return m;
  });
  // Set when a save is tried with a blank name. It drives the error text and the red frame of the
  // name field, and typing a real character clears it.
  auto eksik = c.useState(false);
  auto hata = c.useState(std::string());
  auto mesgul = c.useState(false);
  // The lock is a shared pointer so that a handler made in one draw and the completion callback
  // see the same flag. A plain bool captured by value would keep its old value, and a second quick
  // press could send the write again.
  auto kilit = c.useState<std::shared_ptr<bool>>([] { return std::make_shared<bool>(false); });
  // The new customer's id, one per attempt of the form.
  const auto istek = useIstekKimligi(c);
  enum class Alt { Yok, Fisler, Yukle, Iade };
  auto alt = c.useState(Alt::Yok);
  auto iade = c.useState<std::optional<data::musteri::IadeSonucu>>(std::nullopt);
  const std::string id = p.kayitli ? p.kayitli->id : std::string();
  // The account is read only for a stored customer whose balance was passed in. The hooks below
  // are called in either case and receive this flag as their switch, so the order of hook calls
  // stays the same between draws.
  const bool hesapGorunur = !yeni && p.bakiye.has_value();
  const auto hareketler = data::musteri::useCustomerStatement(c, p.isletme, id, hesapGorunur);
  const auto kalemler = data::musteri::useMusteriHesapKalemleri(c, p.isletme, id, hesapGorunur);
  // An unknown balance becomes 0 here. Code that must tell unknown from settled has to look at
  // p.bakiye itself.
  const int64_t bakiye = p.bakiye.value_or(0);
  // For a stored customer this is the saved name, so the sheet's subtitle does not change while
  // the name field is being edited.
  const std::string tamAd = data::odeme::musteriTamAd(p.kayitli ? *p.kayitli : *taslak);

  // Fields.
  auto metinAlani = [&](const std::string& etiket, std::optional<std::string> Musteri::*uye, const std::string& ad,
                        const std::string& tip = "text") {
    // The pointer to member lets one lambda serve all the optional text fields. A missing value is
    // shown as empty text, and clearing a field leaves "" in the draft, not nullopt.
    const std::string deger = ((*taslak).*uye).value_or("");
    return bilesen(kit::Alan,
                   kit::AlanProps{.etiket = etiket, .dolu = !deger.empty(),
                                  .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                   .deger = deger,
                                                                   .onDegisim = [taslak, uye](const std::string& s) {
                                                                     // The update works on the draft's current value and
                                                                     // changes one member. Writing back a copy captured
                                                                     // when the field was drawn could undo an edit made
                                                                     // to another field since then.
                                                                     taslak.guncelle([&](Musteri m) {
                                                                       m.*uye = s;
                                                                       return m;
                                                                     });
                                                                   },
                                                                   .tip = tip, .ad = ad, .enUzun = 200,
                                                                   .erisimEtiketi = etiket})});
  };
  // The name has its own field because it is a plain string, not an optional, and because it alone
  // carries the required-field error.
  Node adAlani = bilesen(
      kit::Alan, kit::AlanProps{.etiket = "Ad", .eksik = *eksik, .hata = *eksik ? "Ad gerekli." : "",
                                .dolu = !taslak->ad.empty(),
                                .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                 .deger = taslak->ad,
                                                                 .onDegisim = [taslak, eksik](const std::string& s) {
                                                                   taslak.guncelle([&](Musteri m) {
                                                                     m.ad = s;
                                                                     return m;
                                                                   });
                                                                   // Typing only spaces keeps the error, matching the
                                                                   // check in `kaydet`, which trims the name as well.
                                                                   if (!base::kirp(s).empty()) eksik.set(false);
                                                                 },
                                                                 .ad = "ad", .enUzun = 120, .autoFocus = yeni,
                                                                 .erisimEtiketi = "Ad", .hataliCerceve = *eksik})});
  Node form = div(cls("musteri-form"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12)));
  form.cocukEkle(sutunlar(p.genis, 3, metinAlani("Firma adı", &Musteri::firma, "firma"),
                          std::move(adAlani),
                          metinAlani("Soyad", &Musteri::soyad, "soyad")));
  form.cocukEkle(sutunlar(p.genis, 3, metinAlani("E-posta", &Musteri::eposta, "eposta", "email"),
                          metinAlani("Telefon", &Musteri::tel, "tel", "tel"),
                          metinAlani("Telefon 2", &Musteri::tel2, "tel2", "tel")));
  form.cocukEkle(sutunlar(p.genis, 2, metinAlani("Üye no", &Musteri::uyeNo, "uye_no"),
                          metinAlani("Vergi kimlik (VKN / TCKN)", &Musteri::vergiNo, "vergi_no")));
  // The address is a textarea and not a kit input, so it sets its own length limit and styling,
  // but it writes to the same draft.
  const std::string adres = taslak->adres.value_or("");
  form.cocukEkle(bilesen(
      kit::Alan, kit::AlanProps{.etiket = "Adres", .dolu = true,
                                .cocuk = textarea(cls("musteri-adres"), ariaLabel("Adres"), attr("rows", "2"),
                                                  attr("maxlength", "400"),
                                                  style(Stil().ek("width", "100%").ek("box-sizing", "border-box")
                                                            .ek("padding", "8px 10px").ek("border-radius", tema::Yaricap.sm)
                                                            .ek("border", kit::kenarlik(r.kenar)).ek("background", r.yuzey2)
                                                            .ek("color", r.metin).ek("resize", "vertical")
                                                            .yazi(tema::Yazi.govde)),
                                                  onInput([taslak](const Olay& o) {
                                                    taslak.guncelle([&](Musteri m) {
                                                      m.adres = o.deger;
                                                      return m;
                                                    });
                                                  }),
                                                  adres)}));
  form.cocukEkle(sutunlar(p.genis, 2, metinAlani("Posta kodu", &Musteri::postaKodu, "posta_kodu"),
                          metinAlani("Şehir", &Musteri::sehir, "sehir")));
  form.cocukEkle(div(cls("musteri-izin"),
                     style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 12)),
                     bilesen(kit::Anahtar, kit::AnahtarProps{.deger = taslak->epostaIzin,
                                                             .onDegis = [taslak](bool b) {
                                                               taslak.guncelle([&](Musteri m) {
                                                                 m.epostaIzin = b;
                                                                 return m;
                                                               });
                                                             },
                                                             .erisimEtiketi = "E-posta bildirimleri"}),
                     div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("min-width", 0)),
                         strong("E-posta bildirimleri"),
                         span(style(Stil().ek("font-size", 13).ek("color", r.metinAcik)),
                              "Müşteri e-posta almayı kabul ettiyse aç (fiş, fatura, duyuru)."))));
  form.cocukEkle(metinAlani("Not", &Musteri::not_, "not"));

  // The account: balance, its buttons, the refund just made, the newest movements.
  Node hesap = parca();
  // A positive balance is debt. The whole card is a button that opens the open receipts; at
  // exactly 0 neither this card nor the next one appears.
  if (!yeni && p.bakiye && bakiye > 0)
    hesap.cocukEkle(button(
        type("button"), cls("musteri-bakiye-karti"), attr("data-bakiye", "borc"),
        onClick([alt] { alt.set(Alt::Fisler); }),
        style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", "pointer").ek("width", "100%")
                  .ek("display", "flex").ek("justify-content", "space-between").ek("align-items", "center").ek("gap", 8)
                  .ek("padding", "12px 14px").ek("border-radius", tema::Yaricap.md).ek("background", r.kirmiziZemin)
                  .ek("color", r.kirmiziYazi)),
        span(style(Stil().ek("display", "flex").ek("flex-direction", "column")), strong("Cari borç"),
             span(style(Stil().ek("font-size", 13)), "Açık fişleri gör · tahsil et")),
        strong(style(Stil().ek("font-size", 20)), formatKurus(bakiye))));
  // A negative balance is money paid in advance. It is negated for display, so -3500 is shown as
  // the amount 3500, and this card is plain information without a click.
  if (!yeni && p.bakiye && bakiye < 0)
    hesap.cocukEkle(div(cls("musteri-bakiye-karti"), attr("data-bakiye", "on-odeme"),
                        style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("align-items", "center")
                                  .ek("gap", 8).ek("padding", "12px 14px").ek("border-radius", tema::Yaricap.md)
                                  .ek("background", r.yesilZemin).ek("color", r.yesilMetin)),
                        span(style(Stil().ek("display", "flex").ek("flex-direction", "column")),
                             strong("Bakiye (ön ödeme)"),
                             span(style(Stil().ek("font-size", 13)), "Ödemede \"Bakiye\" ile düşülür")),
                        strong(style(Stil().ek("font-size", 20)), formatKurus(-bakiye))));
  // A top-up is offered whatever the balance is, while a refund needs credit to pay back. Both
  // buttons appear only for a stored customer and with the collection permission.
  if (!yeni && p.tahsilatYetkisi) {
    Node d = div(cls("musteri-hesap-dugmeleri"), style(Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")),
                 bilesen(kit::Buton, kit::ButonProps{.etiket = "Bakiye yükle", .onPress = [alt] { alt.set(Alt::Yukle); },
                                                     .tur = kit::ButonTur::ikincil}));
    if (bakiye < 0)
      d.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Bakiye iadesi", .onPress = [alt] { alt.set(Alt::Iade); },
                                                      .tur = kit::ButonTur::ikincil}));
    hesap.cocukEkle(std::move(d));
  }
  // Present once a refund has been completed in this sheet. `iade` is filled by the refund form's
  // completion further down, before that form closes.
  if (*iade)
    hesap.cocukEkle(div(cls("musteri-iade-bildirisi"), attr("role", "status"),
                        style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 2).ek("padding", "10px 12px")
                                  .ek("border-radius", tema::Yaricap.md).ek("background", r.bilgiZemin).ek("color", r.bilgiYazi)),
                        strong("İade edildi"),
                        span(formatKurus((*iade)->tutar) + " iade edildi (makbuz No " + makbuzNo((*iade)->makbuzNo) +
                             "). Makbuzu yönetim panelinde müşterinin sayfasından yazdırıp imzalatın.")));
  if (hesapGorunur) {
    // Texts of the items on each bill, looked up below by the bill's id.
    const auto metinler = data::musteri::fisKalemMetinleri(kalemler.satirlar);
    Node liste = div(cls("musteri-hareketler"), style(Stil().ek("display", "flex").ek("flex-direction", "column")));
    const auto son = data::musteri::sonHareketler(hareketler.satirlar, SON_HAREKET);
    // An empty list means two things: the statement has been read and holds nothing, or it is
    // still loading. `hazir` tells them apart.
    if (son.empty())
      liste.cocukEkle(span(style(Stil().ek("color", r.metinSoluk).ek("font-size", 14)),
                           hareketler.hazir ? "Henüz hareket yok." : "Yükleniyor…"));
    for (const auto& h : son) {
      // Same rule as in hareketEtiketi: zero counts as debt. The label, the colour and the sign
      // must agree on it.
      const bool borc = h.tutar >= 0;
      Node sol = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("min-width", 0)),
                     span(style(Stil().ek("font-weight", "600")), hareketEtiketi(h.kaynak, h.tutar)),
                     span(style(Stil().ek("font-size", 13).ek("color", r.metinAcik)), hareketZamani(h.tarih)));
      // Only a movement that raises the debt and belongs to a bill gets the item text. A bill
      // without an entry in the map simply shows no third line.
      if (borc && h.tabId)
        if (auto it = metinler.find(*h.tabId); it != metinler.end())
          sol.cocukEkle(span(style(Stil().ek("font-size", 13).ek("color", r.metinAcik).ek("display", "-webkit-box")
                                       .ek("-webkit-line-clamp", "2").ek("-webkit-box-orient", "vertical")
                                       .ek("overflow", "hidden")),
                             it->second));
      // The amount is always formatted as a positive number with the sign put in front. A raw 5000
      // appears in red with "−", a raw -5000 in green with "+", so the display reads from the
      // customer's side, opposite to the stored sign.
      liste.cocukEkle(div(cls("musteri-hareket"), attr("data-kaynak", h.kaynak),
                          style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 8)
                                    .ek("padding", "8px 0").ek("border-bottom", kit::kenarlik(r.kenar))),
                          std::move(sol),
                          span(style(Stil().ek("white-space", "nowrap").ek("font-weight", "700")
                                         .ek("color", borc ? r.kirmiziYazi : r.yesilMetin)),
                               (borc ? "−" : "+") + formatKurus(borc ? h.tutar : -h.tutar))));
    }
    // A reading error is added below the rows, so movements already at hand stay visible.
    if (hareketler.hata) liste.cocukEkle(hataSatiri(r, *hareketler.hata));
    hesap.cocukEkle(bolum(r, "Son hesap hareketleri", std::move(liste), "son-hareketler"));
  }

  Node govde = div(cls("musteri-profili"), attr("data-musteri-profili", yeni ? "yeni" : id),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 16)),
                   std::move(hesap), std::move(form), hataSatiri(r, *hata));

  // The draft is captured by value: what is sent is the form as drawn when the button was pressed,
  // and typing during the save does not alter it. `kilit` is captured as the pointer, so every
  // handler shares one flag.
  auto kaydet = [p, taslak = *taslak, yeni, eksik, hata, mesgul, kilit = *kilit, istek] {
    if (*kilit) return;
    // This check comes before the lock is taken. Returning after it would leave the form locked,
    // because only the completion callback releases it.
    if (base::kirp(taslak.ad).empty()) return eksik.set(true);
    *kilit = true;
    // `mesgul` is what the button shows, while the lock is what stops a second press before the
    // next draw.
    mesgul.set(true);
    hata.set("");
    // The lock and the busy mark are released before the result is examined, so a failed save can
    // be tried again.
    profilKaydet(istek.id(), p.isletme, taslak, yeni, p.onKaydedildi).sonra([kilit, mesgul, hata, istek](const Soz<>& s) {
      *kilit = false;
      mesgul.set(false);
      // Leaving here keeps the request id, so another try for a new customer sends the same id and
      // not a second one. Only a success moves on to a fresh id.
      if (s.hataliMi()) return hata.set(data::hub::kullaniciHatasi(s.hata()));
      istek.yenile();
    });
  };
  // The label depends on where the sheet was opened, but the handler is the same; what happens
  // after saving is up to p.onKaydedildi.
  Node altAksiyon = div(style(Stil().ek("display", "flex").ek("gap", 8).ek("justify-content", "flex-end").ek("flex-wrap", "wrap")),
                        bilesen(kit::Buton, kit::ButonProps{.etiket = "Geri", .onPress = p.onGeri, .tur = kit::ButonTur::ikincil}),
                        bilesen(kit::Buton, kit::ButonProps{.etiket = p.tamEkran ? "Kaydet" : "Kaydet ve seç",
                                                            .onPress = kaydet, .busy = *mesgul}));

  Node ust = bilesen(kit::ModalSheet,
                     kit::ModalSheetProps{.baslik = yeni ? "Müşteri profili" : "Profili düzenle",
                                          .alt = yeni ? "" : tamAd,
                                          .genis = p.genis, .enGenis = 760, .onKapat = p.onKapat,
                                          .altAksiyon = std::move(altAksiyon), .darTamEkran = true,
                                          .cocuk = std::move(govde)});
  // Stays empty unless one of the account's sub-sheets is open. `kapat` returns to the profile and
  // serves both finishing and giving up, except for the refund, which also has a result to keep.
  Node altSayfa = bos();
  auto kapat = [alt] { alt.set(Alt::Yok); };
  if (*alt == Alt::Fisler)
    altSayfa = bilesen(AcikFisler, AcikFislerProps{.isletme = p.isletme, .musteriId = id, .tamAd = tamAd,
                                                   .bakiye = bakiye, .tahsilatYetkisi = p.tahsilatYetkisi,
                                                   .genis = p.genis, .userId = p.userId, .onKapat = kapat});
  else if (*alt == Alt::Yukle)
    altSayfa = bilesen(kit::ModalSheet,
                       kit::ModalSheetProps{.baslik = tahsilatBasligi(Amac::kapora), .alt = tamAd, .genis = p.genis,
                                            .onKapat = kapat,
                                            .cocuk = bilesen(TahsilatForm, TahsilatFormProps{
                                                                               .isletme = p.isletme, .musteriId = id,
                                                                               .bakiye = bakiye, .amac = Amac::kapora,
                                                                               .userId = p.userId, .onBitti = kapat,
                                                                               .onVazgec = kapat})});
  else if (*alt == Alt::Iade)
    altSayfa = bilesen(kit::ModalSheet,
                       kit::ModalSheetProps{.baslik = "Bakiye iadesi", .alt = tamAd, .genis = p.genis, .onKapat = kapat,
                                            .cocuk = bilesen(IadeForm, IadeFormProps{
                                                                           .isletme = p.isletme, .musteriId = id,
                                                                           .kalan = -bakiye,
                                                                           .onBitti = [alt, iade](const data::musteri::IadeSonucu& s) {
                                                                             // The result is stored before the sub-sheet closes,
                                                                             // so the profile can show the refund notice as soon
                                                                             // as it is back.
                                                                             iade.set(s);
                                                                             alt.set(Alt::Yok);
                                                                           },
                                                                           .onVazgec = kapat})});
  // A sheet over the profile takes its place; the form keeps its values meanwhile.
  if (*alt != Alt::Yok) return altSayfa;
  return ust;
}

// Receipts are ticked here and collected as one amount. Only the ticked ids are kept in state; the
// rows come from the data hook, and the sum is worked out anew on each draw.
Node AcikFisler(Ctx& c, const AcikFislerProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto fisler = data::musteri::useAlacakFisleri(c, p.isletme, p.musteriId, true);
  auto isaretli = c.useState(std::set<std::string>());
  auto yontem = c.useState(std::string("nakit"));
  auto hata = c.useState(std::string());
  auto mesgul = c.useState(false);
  auto kilit = c.useState<std::shared_ptr<bool>>([] { return std::make_shared<bool>(false); });
  // The collection's id, one per attempt.
  const auto istek = useIstekKimligi(c);
  // Amounts are taken from the current rows, not remembered at the tick. A ticked receipt that has
  // left the list in the meantime therefore no longer counts.
  std::vector<int64_t> secilen;
  for (const auto& f : fisler.satirlar)
    if (isaretli->count(f.tabId)) secilen.push_back(f.tutar);
  // Receipts of 150000 and 200000 with a debt of 300000 give 300000, since earlier payments may
  // already cover part of them. This value is used for the button's text, its disabled state and
  // the write.
  const int64_t tutar = tahsilEdilecek(secilen, p.bakiye);

  Node liste = div(cls("acik-fisler"), attr("role", "list"), style(Stil().ek("display", "flex").ek("flex-direction", "column")));
  // The header and the rows are separate grids, so both must use the same column template for the
  // titles to stand above their values.
  liste.cocukEkle(div(style(Stil().ek("display", "grid").ek("grid-template-columns", "28px 1fr 1fr 2fr").ek("gap", 8)
                                .ek("font-size", 13).ek("font-weight", "700").ek("color", r.metinAcik).ek("padding", "4px 0")),
                      span(""), span("Tutar"), span("Bahşiş"), span("Tarih")));
  for (const auto& f : fisler.satirlar) {
    const bool secili = isaretli->count(f.tabId) > 0;
    const std::string yer = fisYeri(f);
    // A tip of 0 is shown as a dash. The last column joins the place, when there is one, with at
    // most the first ten characters of the date. The bill's id is the row's key, which ties the
    // row to its receipt when the list changes.
    liste.cocukEkle(
        button(type("button"), attr("data-fis", f.tabId), attr("aria-pressed", secili ? "true" : "false"),
               onClick([isaretli, id = f.tabId] {
                 // erase returns 0 when the id was not in the set, and only then is it inserted,
                 // so one press ticks and the next unticks. The work is done on a copy, which then
                 // replaces the state.
                 auto s = *isaretli;
                 if (!s.erase(id)) s.insert(id);
                 isaretli.set(std::move(s));
               }),
               style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", "pointer").ek("width", "100%")
                         .ek("display", "grid").ek("grid-template-columns", "28px 1fr 1fr 2fr").ek("gap", 8)
                         .ek("align-items", "center").ek("padding", "10px 0").ek("color", r.metin)
                         .ek("border-bottom", kit::kenarlik(r.kenar))),
               kit::isaretKutusu(r, secili), strong(formatKurus(f.tutar)),
               span(f.bahsis ? formatKurus(f.bahsis) : std::string("—")),
               span(style(Stil().ek("overflow-wrap", "anywhere")),
                    (yer.empty() ? "" : yer + " · ") + f.tarih.substr(0, std::min<size_t>(10, f.tarih.size()))))
            .anahtar(f.tabId));
  }
  // As in the profile, an empty list is called empty only once the reading is complete.
  if (fisler.satirlar.empty())
    liste.cocukEkle(span(style(Stil().ek("color", r.metinSoluk).ek("padding", "8px 0")),
                         fisler.hazir ? "Açık fiş yok." : "Yükleniyor…"));
  std::vector<Node> cipler;
  // The choices are fixed here and do not come from the configured methods. The first text of each
  // pair is the value passed on with the collection, the second is the label.
  for (const auto& y : std::vector<std::pair<std::string, std::string>>{{"nakit", "Nakit"}, {"kart", "Kart"},
                                                                       {"havale", "Havale"}})
    cipler.push_back(span(attr("data-yontem", y.first),
                          bilesen(kit::Cip, kit::CipProps{.etiket = y.second, .aktif = *yontem == y.first,
                                                          .onPress = [yontem, id = y.first] { yontem.set(id); }})));
  Node secim = div(cls("acik-fisler-yontem"), style(Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")));
  for (auto& n : cipler) secim.cocukEkle(std::move(n));

  // The amount and the method are captured as drawn, so the sum sent is the one the button
  // displayed.
  auto tahsilEt = [p, tutar, y = *yontem, hata, mesgul, kilit = *kilit, istek] {
    // A zero amount is refused here as well as through the disabled button, and before the lock is
    // taken, so nothing has to be released.
    if (*kilit || tutar <= 0) return;
    *kilit = true;
    mesgul.set(true);
    hata.set("");
    // A single total is sent for the customer; which receipts were ticked is not part of the call.
    data::musteri::addCariTahsilat(istek.id(), p.isletme, p.musteriId, tutar, y, std::nullopt,
                                   {p.isletme, p.userId, std::nullopt, std::string("Cari tahsilat")}, {})
        .sonra([p, kilit, mesgul, hata, istek](const Soz<std::string>& s) {
          *kilit = false;
          mesgul.set(false);
          // On failure the sheet stays open with its ticks and keeps the request id, so pressing
          // again repeats the same collection under that id.
          if (s.hataliMi()) return hata.set(data::hub::kullaniciHatasi(s.hata()));
          istek.yenile();
          // Closing comes last, after the lock, the busy mark and the id have been settled. The
          // callback is optional, hence the check.
          if (p.onKapat) p.onKapat();
        });
  };
  Node govde = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12)), std::move(liste),
                   std::move(secim), hataSatiri(r, *hata));
  // Separate from the line above it: `hata` belongs to the collection, this one to reading the
  // receipts, and both can be shown together.
  if (fisler.hata) govde.cocukEkle(hataSatiri(r, *fisler.hata));
  Node altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Tahsil et · " + formatKurus(tutar), .onPress = tahsilEt,
                                                       .tamGenislik = true, .busy = *mesgul,
                                                       .disabled = tutar <= 0 || !p.tahsilatYetkisi});
  // The subtitle shows debt only, so a customer with credit reads as owing 0 and not a negative
  // amount.
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = "Açık fişler",
                                      .alt = p.tamAd + " · cari borç " + formatKurus(std::max<int64_t>(0, p.bakiye)),
                                      .genis = p.genis, .onKapat = p.onKapat, .altAksiyon = std::move(altAksiyon),
                                      .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::musteri

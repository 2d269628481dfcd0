// "/mali-fisler": the fiscal documents that need people: receipts sold by
// hand still without their number, receipts cancelled on the register after
// the bill closed (a decision), refunds to document within seven days, and
// anomalies. Rows open the decision, the refund match or the bill.
#include <cmath>
#include <map>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/hub/hata.h"
#include "app/data/odeme/mali_islemleri.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/odeme/mali_kancalari.h"
#include "app/data/odeme/okc_istemci.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/mali_fisler/kuyruk.h"
#include "app/screens/odeme/parcalar.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/isaret_kutusu.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/ortam.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::mali_fisler {
namespace {

using namespace ui;
using base::formatKurus;
using kit::Stil;

// Used as the input filter of the number fields, so "10-48 a" is kept as "1048". Signs, spaces and
// letters never reach the state.
std::string yalnizRakam(const std::string& s) {
  std::string o;
  for (char ch : s)
    if (base::rakam(ch)) o += ch;
  return o;
}

// An unknown payment method is shown by its raw key instead of being dropped from the list.
std::string odemeAdi(const std::string& y) { return y == "nakit" ? "Nakit" : y == "kart" ? "Kart" : y; }

// `eskiNo` is the number of the cancelled receipt and may be empty, which turns off the
// same-number check. `can` answers one permission key at a time. `onKapat` may be unset and is
// tested before this sheet calls it.
struct KararProps {
  std::string tabId, businessId, belgeId, baslik, fisMetni, eskiNo;
  std::optional<std::string> userId;
  ui::Islev<bool(const char*)> can;
  bool genis = false;
  ui::Islev<void()> onKapat;
};

// The selected option decides which fields appear, and kararEngeli judges the whole form again on
// each render. Applying goes through a confirmation and then data::odeme::okcIptalKarari; the
// sheet asks its parent to close only after that call returns without throwing.
Node IptalKarariSayfasi(Ctx& c, const KararProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto odemeler = data::odeme::useBelgeOdemeleri(c, p.belgeId);
  const auto sebepler = data::katalog::useIptalSebepleri(c);
  auto secim = c.useState(std::string());
  auto yeniNo = c.useState(std::string());
  auto zNo = c.useState(std::string());
  auto sebep = c.useState<std::optional<data::Sebep>>(std::nullopt);
  auto nusha = c.useState(false);
  auto mesgul = c.useState(false);
  // Total, text and records come from one pass over the payments, so the sum people confirm is the
  // sum of the records sent. Payments of 5000 and 2500 kuruş give a `toplam` of 7500. A missing
  // amount counts as 0.
  int64_t toplam = 0;
  std::string liste;
  std::vector<data::odeme::OdemeKaydi> kayitlar;
  for (const auto& o : odemeler.data) {
    const int64_t t = o.sayi("tutar").value_or(0);
    toplam += t;
    liste += (liste.empty() ? "" : " · ") + odemeAdi(o.metin("yontem").value_or("")) + " " + formatKurus(t);
    kayitlar.push_back({o.metin("id").value_or(""), t, o.metin("yontem").value_or("")});
  }
  // The ids are the same keys that kararEngeli and kararAdi compare against, so a new or renamed
  // option must be changed there as well. `yetkiMetni` replaces the description when a permission
  // is missing.
  struct Secenek {
    const char* id;
    const char* ad;
    const char* metin;
    std::vector<const char*> yetkiler;
    const char* yetkiMetni;
  };
  const Secenek secenekler[] = {
      {"yeniden_kes", "Yeniden kesilecek",
       "Ödeme tipi ya da tutar yanlıştı. Ödemeler geri alınır, tabvela açılır, sepet ÖKC'ye tekrar gider.",
       {"odeme_iptal", "tabvela_geri_ac"}, "Ödeme iptal ve tabvela geri açma yetkisi gerekir."},
      {"elle_yeniden", "Cihazda elle yeniden kestim",
       "Fişi ÖKC'de hemen doğrusuyla yeniden kestiniz. Yeni fiş numarasını girin.", {}, ""},
      {"satis_olmadi", "Satış olmadı",
       "Müşteri ödemeden ayrıldı ya da ürün verilmedi. Ödemeler geri alınır, tabvela iptal edilir.",
       {"odeme_iptal", "tabvela_geri_ac", "tabvela_iptal"},
       "Yönetici işi: ödeme iptal, tabvela geri açma ve tabvela iptal yetkisi gerekir."},
  };
  // The whole list must be granted, and one missing key locks the option. An empty list passes, so
  // "elle_yeniden" is open to whoever can reach this sheet.
  auto yetkili = [&](const Secenek& s) {
    for (const char* y : s.yetkiler)
      if (!p.can(y)) return false;
    return true;
  };
  Node govde = div(attr("data-sayfa", "iptal-karari"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 10).ek("color", r.metin)),
                   strong((p.fisMetni.empty() ? std::string("İptal edilen fiş") : p.fisMetni) +
                          (toplam > 0 ? " · " + formatKurus(toplam) : "")),
                   small(liste.empty() ? std::string("Bu fişe bağlı açık ödeme yok.") : "Ödemeler: " + liste),
                   strong("Bu fiş neden iptal edildi?"));
  // Stays false until the loop meets the selected option. With nothing selected that does no harm,
  // because kararEngeli reports the missing choice before it looks at permission.
  bool seciliYetkili = false;
  for (const auto& s : secenekler) {
    const bool y = yetkili(s);
    if (*secim == s.id) seciliYetkili = y;
    // A locked option stays in the list, disabled and with a lock icon, and its text says which
    // permission it needs.
    govde.cocukEkle(odeme::SecimSatiri(r, std::string(s.ad), y ? s.metin : s.yetkiMetni, *secim == s.id,
                                       [secim, id = std::string(s.id)] { secim.set(id); }, std::string("karar-") + s.id, !y,
                                       y ? "" : "KilitIkon"));
  }
  if (*secim == "elle_yeniden") {
    govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{.etiket = "Yeni fiş no", .dolu = !yeniNo->empty(),
                                                      .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                           .deger = *yeniNo,
                                                                           .onDegisim = [yeniNo](const std::string& s) { yeniNo.set(yalnizRakam(s)); },
                                                                           .placeholder = "Ör. 1048", .klavye = "numeric", .autoFocus = true,
                                                                           .erisimEtiketi = "Yeni fiş no"})}));
    // This is the explanation beside the field. The block itself comes from kararEngeli, which
    // makes the same trimmed comparison, so the two should change together.
    if (!p.eskiNo.empty() && base::kirp(*yeniNo) == base::kirp(p.eskiNo))
      govde.cocukEkle(small(style(Stil().ek("color", r.kirmizi)),
                            "İptal edilen fişin numarası girildi — cihazdaki YENİ fişin numarasını yazın."));
    govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{.etiket = "Z no (isteğe bağlı)", .dolu = !zNo->empty(),
                                                      .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                           .deger = *zNo,
                                                                           .onDegisim = [zNo](const std::string& s) { zNo.set(yalnizRakam(s)); },
                                                                           .placeholder = "Ör. 58", .klavye = "numeric",
                                                                           .erisimEtiketi = "Z no"})}));
  }
  if (*secim == "satis_olmadi") {
    Node cipler = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 6)));
    // Tells "no reason defined" from "none picked yet". Without a usable reason the note takes the
    // place of the chips, and kararEngeli keeps this option blocked because `sebep` stays empty.
    bool var = false;
    for (const auto& s : sebepler.data) {
      // A missing `tur` is read as "iptal" and a missing `aktif` as 1, so incomplete records are
      // still offered. A record is left out when it names another kind or carries an explicit 0.
      if (s.metin("tur").value_or("iptal") != "iptal" || s.sayi("aktif").value_or(1) == 0) continue;
      var = true;
      const data::Sebep sb{s.metin("id").value_or(""), s.metin("ad").value_or("")};
      cipler.cocukEkle(odeme::Cip(r, sb.ad, sebep->has_value() && (*sebep)->id == sb.id, [sebep, sb] { sebep.set(sb); },
                                  "sebep-" + sb.id));
    }
    govde.cocukEkle(div(strong("Sebep"), var ? std::move(cipler) : small("İptal sebebi tanımlı değil — yönetim panelinden ekleyin.")));
  }
  // Whether the customer's copy came back is recorded but does not block the decision: kararEngeli
  // does not receive it. While the box is empty the hint below tells what to do instead.
  govde.cocukEkle(button(type("button"), attr("data-nusha", *nusha ? "1" : "0"), onClick([nusha] { nusha.set(!*nusha); }),
                         style(Stil().ek("all", "unset").ek("cursor", "pointer").ek("display", "flex").ek("gap", 8)
                                   .ek("align-items", "center").ek("color", r.metin)),
                         kit::isaretKutusu(r, *nusha), span("Müşteri nüshası geri alındı ve kayıt rulosuna iliştirildi")));
  if (!*nusha)
    govde.cocukEkle(small(style(Stil().ek("color", r.metinSoluk)),
                          "ⓘ Geri alamadıysanız: vergi dairesine dilekçe verilir; daire fişin tarih, numara ve tutarıyla tutanak "
                          "tutar."));
  // Has to come after the option loop, which settles `seciliYetkili`. The one result feeds the red
  // text, the disabled button and the guard inside `uygula`.
  const auto engel = kararEngeli(*secim, seciliYetkili, *yeniNo, p.eskiNo, sebep->has_value());
  if (engel) govde.cocukEkle(small(attr("data-karar-engel", ""), style(Stil().ek("color", r.kirmizi)), *engel));
  // Captures by copy, including the props behind the reference `p`, because the confirmation
  // answers later, when this render's locals are gone. The guard repeats the button's disabled
  // test in case the handler is still called.
  auto uygula = [=] {
    if (engel || *mesgul) return;
    const std::string s = *secim;
    const std::string sebepAd = sebep->has_value() ? (*sebep)->ad : "";
    const std::string no(base::kirp(*yeniNo));
    // The text spells out what the chosen decision does to money and bill before anything is
    // written: payments are taken back for two of the choices, and stay as they are when a new
    // receipt number is bound.
    const std::string metin =
        s == "yeniden_kes" ? formatKurus(toplam) + " ödeme geri alınır ve tabvela yeniden açılır. Sepet ÖKC'ye tekrar gider; "
                                                   "ödemeyi cihazda yeniden alın."
        : s == "elle_yeniden" ? "Fiş " + no + " bu tabvelaya bağlanır; yeni fişin tutarı " + formatKurus(toplam) +
                                    " olmalı. Ödemeler olduğu gibi kalır."
                              : formatKurus(toplam) + " ödeme geri alınır ve tabvela \"" + sebepAd +
                                    "\" sebebiyle iptal edilir. İptal raporunda adınızla görünür.";
    const std::string onay = s == "yeniden_kes" ? "Tabvelayı yeniden aç" : s == "elle_yeniden" ? "Fişi bağla" : "Tabvelayı iptal et";
    // Only the choice that cancels the bill is marked as dangerous in the dialog.
    onayla("Kararı uygula", metin, onay, OnaySecenekleri{.tehlike = s == "satis_olmadi"})
        .sonra([=](const Soz<bool>& o) {
          // A failed dialog counts as a "no". The error test comes first so the value is read only
          // when there is one.
          if (o.hataliMi() || !o.deger()) return;
          // Both ways out below set this back to false; a path that forgot to would leave the
          // button disabled for as long as the sheet is open.
          mesgul.set(true);
          try {
            const std::string z(base::kirp(*zNo));
            // The new number is sent for "elle_yeniden" alone, since the field's state outlives a
            // switch to another option. A blank Z number goes as nullopt, not as an empty string.
            data::odeme::okcIptalKarari({p.businessId, p.tabId, p.userId, p.belgeId, s, *sebep, *nusha,
                                  s == "elle_yeniden" ? std::optional<std::string>(no) : std::nullopt,
                                  z.empty() ? std::nullopt : std::optional<std::string>(z), kayitlar});
          } catch (const std::exception& e) {
            // After a failure `onKapat` is not called, so the sheet stays open with its entries
            // and the person can try again.
            mesgul.set(false);
            return uyar("Uygulanamadı", e.what());
          }
          mesgul.set(false);
          if (p.onKapat) p.onKapat();
          uyar("Karar kaydedildi", s == "yeniden_kes" ? p.baslik + " yeniden açıldı. Sepet ÖKC'ye gidiyor; ödemeyi cihazda alın."
                                   : s == "elle_yeniden" ? "Fiş " + no + " " + p.baslik + " tabvelasına bağlandı."
                                                         : p.baslik + " iptal edildi (" + sebepAd + ").");
        });
  };
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = "Fiş iptal edildi — karar", .alt = p.baslik, .genis = p.genis, .onKapat = p.onKapat,
                                      .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = *mesgul ? "Uygulanıyor…" : "Kararı uygula",
                                                                                        .onPress = uygula, .tamGenislik = true,
                                                                                        .disabled = engel.has_value() || *mesgul}),
                                      .cocuk = std::move(govde)});
}

struct IadeProps {
  std::string tabId, businessId, belgeId, baslik;
  bool genis = false;
  ui::Islev<void()> onKapat;
};

// Adds up the refund's lines so they can be copied onto the paper document, then ties that
// document's number, kind and date to the refund. The lines are for display: okcIadeEsle receives
// the ids and the three entered values, not the amounts.
Node IadeEslemeSayfasi(Ctx& c, const IadeProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto dokum = data::adisyon::useIadeDokumu(c, p.tabId);
  auto tur = c.useState(std::string("gider_pusulasi"));
  auto no = c.useState(std::string());
  auto tarih = c.useState(base::yerelGun());
  auto mesgul = c.useState(false);
  Node satirlar = div(style(Stil().ek("display", "flex").ek("flex-direction", "column")));
  // Keyed by VAT rate, so lines with the same rate are summed and the map's order lists the rates
  // from low to high.
  std::map<int64_t, int64_t> oranlar;
  int64_t toplam = 0;
  for (const auto& k : dokum.data) {
    const double m = std::abs(static_cast<double>(k.sayi("miktar").value_or(1)));
    // The text form is preferred because it can hold a fraction: "-1.5" becomes 1.5. The integer
    // reading serves when there is no text, and a line with neither counts as one piece.
    const double miktar = k.metin("miktar") ? std::abs(std::stod(*k.metin("miktar"))) : m;
    // Rounded per line and made positive: a unit price of 2000 kuruş times 1.5 gives 3000. The
    // total adds these rounded figures, so it matches the lines shown.
    const int64_t tutar = std::llabs(base::yuvarla(static_cast<double>(k.sayi("birim_fiyat").value_or(0)) * miktar));
    toplam += tutar;
    // A line without a rate is put under 10 percent.
    oranlar[k.sayi("kdv_orani").value_or(10)] += tutar;
    satirlar.cocukEkle(odeme::Satir(r, odeme::adetMetni(miktar) + " × " + k.metin("urun_ad").value_or(""), formatKurus(tutar)));
  }
  // Prices include the tax, so the net part is t × 100 / (100 + rate) and the rest is VAT. For
  // 11000 kuruş at 10 percent the net is 10000 and the VAT 1000. Subtracting the rounded net keeps
  // net and tax adding up to exactly `t`.
  for (const auto& [oran, t] : oranlar)
    satirlar.cocukEkle(odeme::Satir(r, "KDV %" + std::to_string(oran) + " (dahil)",
                                    formatKurus(t - base::yuvarla(static_cast<double>(t) * 100.0 / (100.0 + static_cast<double>(oran))))));
  satirlar.cocukEkle(odeme::Satir(r, "İade toplamı", formatKurus(toplam), true));
  Node turler = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 6)));
  // The keys are the ones iadeBelgeAdi translates, and the chosen key is what gets stored. The
  // queue later turns it back into the row's status text, so both lists must agree.
  for (const auto& [id, ad] : std::vector<std::pair<std::string, std::string>>{
           {"gider_pusulasi", "Gider pusulası"}, {"e_arsiv_iade", "e-Arşiv iade faturası"}, {"fatura", "Fatura"}})
    turler.cocukEkle(odeme::Cip(r, ad, *tur == id, [tur, id = id] { tur.set(id); }, "iade-" + id));
  const auto engel = iadeEngeli(*no, *tarih);
  // Works on copies for the same reason as the decision sheet, but without a confirmation step.
  // Number and date are trimmed here because iadeEngeli accepts them with surrounding blanks.
  auto esle = [=] {
    if (engel || *mesgul) return;
    const std::string n(base::kirp(*no));
    try {
      data::odeme::okcIadeEsle(p.businessId, p.belgeId, n, *tur, std::string(base::kirp(*tarih)));
    } catch (...) {
      // Whatever was thrown is turned into a readable message, and the early return leaves the
      // sheet open with its values.
      return uyar("Eşlenemedi", data::hub::kullaniciHatasi(std::current_exception()));
    }
    if (p.onKapat) p.onKapat();
    std::string ad = iadeBelgeAdi(*tur);
    // iadeBelgeAdi returns names for use inside a sentence, and here one begins it: "gider
    // pusulası" becomes "Gider pusulası". Changing a single byte works because the three names
    // start with an ASCII letter; the cast keeps std::toupper within the range it accepts.
    ad[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(ad[0])));
    uyar("İade eşlendi", ad + " " + n + " bu iadeye bağlandı.");
  };
  // The state handle is taken by value and copied into the change handler, which outlives this
  // call. Unlike the receipt numbers, these fields are not filtered, since a document number such
  // as "GP-1" has letters and a dash.
  auto alan = [&](const char* etiket, Durum<std::string> d, const char* ornek, std::string ipucu, bool odak) {
    return bilesen(kit::Alan, kit::AlanProps{.etiket = etiket, .ipucu = std::move(ipucu), .dolu = !d->empty(),
                                             .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                  .deger = *d, .onDegisim = [d](const std::string& s) { d.set(s); },
                                                                  .placeholder = ornek, .autoFocus = odak, .erisimEtiketi = etiket})});
  };
  Node govde = div(attr("data-sayfa", "iade-esleme"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 10).ek("color", r.metin)),
                   odeme::Kutu(r, parca(strong("ÖKC'de iade belgesi yok"),
                                        ui::p(style(Stil().ek("margin", "4px 0 0")),
                                              "İadeyi gider pusulasıyla belgeleyin: müşterinin fişini pusulaya ekleyin, iki taraf "
                                              "adını yazıp imzalar (7 gün içinde). Kartla ödendiyse iadeyi ÖKC'nin banka "
                                              "uygulamasından yapın."))),
                   div(strong("Pusulaya yazılacaklar"), std::move(satirlar)), div(strong("Düzenlenen belge"), std::move(turler)),
                   alan("Belge no", no, "Ör. GP-000124", "", true), alan("Belge tarihi", tarih, "", "YYYY-AA-GG", false),
                   engel ? small(attr("data-iade-engel", ""), style(Stil().ek("color", r.kirmizi)), *engel) : bos());
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = "İade — belge eşleme", .alt = p.baslik, .genis = p.genis, .onKapat = p.onKapat,
                                      .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = *mesgul ? "Eşleniyor…" : "Belgeyi eşle",
                                                                                        .onPress = esle, .tamGenislik = true,
                                                                                        .disabled = engel.has_value() || *mesgul}),
                                      .cocuk = std::move(govde)});
}

// Converts a stored UTC time to local day and time, such as "09.12 14:05". Text that does not
// parse gives an empty string, so the caller's line simply starts without a time.
std::string gunSaat(const std::string& utc) {
  const auto t = base::utcMetinDate(utc);
  if (!t) return "";
  const auto y = base::yerelTarih(*t);
  char b[32];
  std::snprintf(b, sizeof b, "%02d.%02d %02d:%02d", y.gun, y.ay, y.saat, y.dakika);
  return b;
}

// Maps the tone words set by kuyrukSatirlari to the badge component's values. "notr" and unknown
// words share the neutral tone.
kit::RozetTon ton(const std::string& t) {
  return t == "kirmizi" ? kit::RozetTon::kirmizi : t == "sari" ? kit::RozetTon::sari : t == "yesil" ? kit::RozetTon::yesil
         : t == "mavi"  ? kit::RozetTon::mavi : kit::RozetTon::notr;
}

// Describes the open sheet and carries what it needs, so the sheet does not have to look its row
// up again. A default-built value means that no sheet is open.
struct Acik {
  enum class Tur { yok, karar, iade } tur = Tur::yok;
  std::string belgeId, tabId, baslik, fisMetni, eskiNo;
  bool operator==(const Acik&) const = default;
};

// Queue data becomes rows through kuyrukSatirlari, the filter picks what is listed, and a press
// either fills `acik` or goes to the bill's page. The sheet is drawn from `acik` at the end, so
// opening and closing are plain state changes.
Node MaliFislerEkrani(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  // Held as a pointer so the click handlers can capture it by value; they run after this function
  // has returned.
  auto* yon = &useYonlendirici(c);
  const std::string businessId = data::useIsletmeId(c);
  const std::string kip = data::odeme::useOkcKipi(c);
  const auto kuyruk = data::odeme::useMaliFisKuyrugu(c);
  // The last argument is true only when the register mode is on and the person may take payments.
  const auto bekletilen =
      data::odeme::useOkcBekletilenler(c, businessId, kip != "kapali" && uye.izinler.count("odeme_al") > 0);
  const bool genis = useOrtam(c).genislik >= 700;
  auto filtre = c.useState(std::string("dikkat"));
  auto acik = c.useState(Acik{});
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  // Owns a copy of the permission set, because it is handed on to the decision sheet and called
  // from there.
  auto can = [izin = uye.izinler](const char* k) { return izin.count(k) > 0; };
  auto sayfa = [&](Node icerik) {
    return odeme::KapaliSayfa(r, "mali-fisler", "Mali fişler", std::move(icerik),
                              "Son 7 gün ve bekleyen işler · ÖKC'ye giden sepetler, fişler ve iadeler");
  };
  // Refuses only once the permissions have loaded, so the notice does not flash up for someone
  // entitled while they are still on their way. It comes after the hook calls above, which
  // therefore run on this path too.
  if (uye.izinlerHazir && !can("odeme_al")) return sayfa(ui::p("Mali fişleri görme yetkiniz yok."));

  std::vector<KuyrukBelgesi> belgeler;
  // Missing columns become neutral values. An absent `nesil` is 1, the same default KuyrukBelgesi
  // has, so such a document counts as the first generation.
  for (const auto& b : kuyruk.belgeler)
    belgeler.push_back({b.metin("id").value_or(""), b.metin("tab_id").value_or(""), b.metin("tur").value_or(""),
                        b.metin("baslik").value_or(""), b.metin("created_at").value_or(""), b.sayi("nesil").value_or(1),
                        b.sayi("sanal").value_or(0) != 0});
  // The events of the whole queue go in together: a row also depends on the receipts of later
  // documents on the same bill, so it cannot be built from its own events alone.
  const auto satirlar = kuyrukSatirlari(belgeler, data::odeme::maliOlayListesi(kuyruk.olaylar), base::simdi());
  // Counted over the whole queue, before filtering, so the number on the tab stays the same
  // whichever tab is open.
  int dikkat = 0;
  for (const auto& s : satirlar)
    if (!s.dikkat.empty()) ++dikkat;
  Node ust = bos();
  if (kip == "kapali")
    ust = odeme::Kutu(r, ui::p(style(Stil().ek("margin", "0")), "ÖKC kipi kapalı. Bu liste ÖKC kipindeyken oluşan fişleri gösterir."));
  // Bills whose fiscal rows the backend could not read wait apart from the
  // documents: nothing of theirs reaches the register until the bill changes.
  if (!bekletilen.data.empty()) {
    Node l = div(cls("mali-bekletilenler"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)),
                 strong("Bekletilen mali işler (" + std::to_string(bekletilen.data.size()) + ")"),
                 ui::p(style(Stil().ek("margin", "0").ek("color", r.metinSoluk)),
                       "Bu hesapların kaydı okunamadığı için ÖKC'ye gönderilmiyor. Hesapta bir değişiklik (ödeme, kalem ya "
                       "da yeniden gönderim) yapılınca yeniden denenir; sürerse destekle iletişime geçin."));
    for (const auto& b : bekletilen.data)
      l.cocukEkle(button(type("button"), attr("data-bekletilen", b.tabId), onClick([yon, t = b.tabId] { yon->push("/odeme/" + t); }),
                         style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", "pointer")
                                   .ek("width", "100%").ek("display", "flex").ek("flex-direction", "column").ek("gap", 2)
                                   .ek("padding", "8px 10px").ek("border-radius", 8).ek("border", kit::kenarlik(r.kenar))
                                   .ek("overflow-wrap", "anywhere").ek("color", r.metin)),
                         strong(b.baslik.empty() ? "Tabvela" : b.baslik),
                         small(style(Stil().ek("color", r.kirmizi)), gunSaat(b.ref) + " · " + data::odeme::okcAcikIsAdi(b.tur))));
    // Wraps the earlier notice instead of replacing it, so the mode notice and the held bills can
    // appear together.
    ust = parca(std::move(ust), odeme::Kutu(r, std::move(l)));
  }
  Node secim = bilesen(kit::Segment, kit::SegmentProps{.secenekler = {{"dikkat", "Dikkat gerektiren", dikkat}, {"tumu", "Tümü"}},
                                                       .secili = *filtre,
                                                       .onSec = [filtre](const std::string& s) { filtre.set(s); }});
  Node liste = div(cls("mali-fis-listesi"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
  bool var = false;
  for (const auto& s : satirlar) {
    // An attention row is not tested against tumundeMi on the first tab. On the second tab a
    // document still at "sepet_yok" is hidden unless it is a refund.
    if (*filtre == "dikkat" ? s.dikkat.empty() : !tumundeMi(s)) continue;
    var = true;
    const std::string baslik = s.belge.baslik.empty() ? "Tabvela" : s.belge.baslik;
    // Grows from left to right, for example "16.12 14:00 · status · fiş 1048 / Z 58", and a part
    // with no value leaves no separator behind.
    std::string alt = gunSaat(s.belge.createdAt) + " · " + s.durumMetni;
    if (s.durum.fis && !s.durum.fis->fisNo.empty())
      alt += (s.iade ? " · no " : " · fiş ") + s.durum.fis->fisNo + (s.durum.fis->zNo.empty() ? "" : " / Z " + s.durum.fis->zNo);
    if (s.durum.iptalKarari) alt += " · karar: " + kararAdi(*s.durum.iptalKarari);
    // Stays at Tur::yok unless a case below fills it, and that default is what sends the press to
    // the bill.
    Acik a;
    if (s.kararBekliyor) {
      std::string eskiNo;
      // The cancelled number is read from the cancel event's own data. There is no break, so the
      // last matching event in the list decides; if it yields nothing, the number in the
      // document's state is used.
      for (const auto& e : kuyruk.olaylar)
        if (e.metin("belge_id") == s.belge.id && e.metin("tur") == "iptal_edildi")
          eskiNo = mali::veriAlani(e.metin("veri").value_or("{}"), "fis_no");
      std::string zNo = s.durum.fis ? s.durum.fis->zNo : "";
      // The same fallback is applied twice, once for the heading text and once for `eskiNo`, which
      // the sheet hands to kararEngeli to refuse the old number as the new one.
      a = {Acik::Tur::karar, s.belge.id, s.belge.tabId, baslik,
           "Fiş " + (eskiNo.empty() && s.durum.fis ? s.durum.fis->fisNo : eskiNo) + (zNo.empty() ? "" : " · Z " + zNo) +
               " · cihazda iptal edildi",
           eskiNo.empty() && s.durum.fis ? s.durum.fis->fisNo : eskiNo};
    } else if (s.iade && s.durum.durum != "eslendi") {
      // The texts about the receipt stay empty because the refund sheet does not take them.
      a = {Acik::Tur::iade, s.belge.id, s.belge.tabId, baslik + " iadesi", "", ""};
    }
    // Each row's handler carries its own copy of `a`, since the loop variable is gone by the time
    // of the press.
    auto bas = [acik, a, yon, tabId = s.belge.tabId] {
      if (a.tur != Acik::Tur::yok) return acik.set(a);
      yon->push("/odeme/" + tabId);
    };
    // Inside the row, the note about the customer's copy compares with an explicit false: an unset
    // value means that nothing was recorded and shows no note.
    Node satir = button(type("button"), attr("data-belge", s.belge.id), attr("data-rozet", s.rozet), onClick(bas),
                        style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", "pointer").ek("width", "100%")
                                  .ek("display", "flex").ek("gap", 10).ek("align-items", "flex-start").ek("padding", "10px 12px")
                                  .ek("border-radius", 10).ek("border", kit::kenarlik(r.kenar)).ek("background", r.yuzey)
                                  .ek("color", r.metin)),
                        div(style(Stil().ek("flex", "1").ek("min-width", "0").ek("display", "flex").ek("flex-direction", "column")
                                      .ek("gap", 2).ek("overflow-wrap", "anywhere")),
                            div(style(Stil().ek("display", "flex").ek("gap", 6).ek("align-items", "center").ek("flex-wrap", "wrap")),
                                strong(baslik),
                                s.belge.sanal ? bilesen(kit::Rozet, kit::RozetProps{.metin = "Sanal", .cerceve = true}) : bos()),
                            small(style(Stil().ek("color", r.metinSoluk)), alt),
                            s.durum.iptalNushaAlindi == std::optional<bool>(false)
                                ? small("Müşteri nüshası geri alınmadı — vergi dairesine dilekçe gerekli.")
                                : bos(),
                            s.dikkat.empty() ? bos()
                                             : small(style(Stil().ek("color", s.dikkatKirmizi ? r.kirmizi : r.metin)), s.dikkat)),
                        bilesen(kit::Rozet, kit::RozetProps{.metin = s.rozet, .ton = ton(s.rozetTon)}));
    liste.cocukEkle(std::move(satir));
  }
  // The wording follows the filter, because an empty attention list is good news while an empty
  // full list means nothing was sent.
  if (!var)
    liste.cocukEkle(*filtre == "dikkat"
                        ? bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Dikkat gerektiren fiş yok",
                                                                    .alt = "Bütün sepetler fişe bağlandı ya da hâlâ ÖKC'de bekliyor."})
                        : bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Fiş yok", .alt = "Son 7 günde ÖKC'ye sepet gönderilmedi."}));
  Node sheet = bos();
  // Putting the default value back closes whichever sheet is open. Both sheets get this as
  // `onKapat`, so a finished action and a dismissal end the same way.
  auto kapat = [acik] { acik.set(Acik{}); };
  // `userId` is the active staff member's id, passed through to the decision record; the refund
  // sheet takes none. `can` goes along so the options are locked by the same permissions this page
  // uses.
  if (acik->tur == Acik::Tur::karar)
    sheet = bilesen(IptalKarariSayfasi, KararProps{.tabId = acik->tabId, .businessId = businessId, .belgeId = acik->belgeId,
                                                   .baslik = acik->baslik, .fisMetni = acik->fisMetni, .eskiNo = acik->eskiNo,
                                                   .userId = personel, .can = can, .genis = genis, .onKapat = kapat});
  else if (acik->tur == Acik::Tur::iade)
    sheet = bilesen(IadeEslemeSayfasi, IadeProps{.tabId = acik->tabId, .businessId = businessId, .belgeId = acik->belgeId,
                                                 .baslik = acik->baslik, .genis = genis, .onKapat = kapat});
  return sayfa(parca(std::move(ust), std::move(secim), std::move(liste), std::move(sheet)));
}

}  // namespace
}  // namespace tabvela::screens::mali_fisler

// Stands outside the namespaces, hence the full name. The function has internal linkage, so the
// registration has to be in this same source file.
TABVELA_EKRAN("mali-fisler", tabvela::screens::mali_fisler::MaliFislerEkrani);

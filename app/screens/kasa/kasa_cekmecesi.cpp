// "/kasa-cekmecesi": cash put into and taken out of this device's drawer
// during the day, and the way to the drawer close. Movements are local
// writes (they work offline); a mistake is reversed by a second row.
#include <exception>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/donem/okumalar.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/data/kanca/isletme.h"
#include "app/data/kasa/kapanis.h"
#include "app/data/kasa/kasa_islemleri.h"
#include "app/data/kasa/okumalar.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/kasa/kasa_metinleri.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kit/tus_takimi.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::kasa {
namespace {

using namespace ui;
using base::formatKurus;
using kit::Stil;

// A movement decoded from its row, so the list and the detail sheet work with named fields instead
// of column names. The defaulted comparison covers every field, so two copies differ as soon as
// one of them is marked as reversed.
struct Hareket {
  std::string id, tip, sebepKod, zaman;
  int64_t tutar = 0;
  // Here absence has a meaning and is kept, unlike in the plain strings above. A filled iptalOf
  // says that this row is itself the reversal of another movement.
  std::optional<std::string> aciklama, yapanAd, iptalOf, iptalSebep;
  // Set on the original movement once it has been reversed. It is the counterpart of iptalOf,
  // which sits on the reversing row.
  bool iptalEdildi = false;
  bool operator==(const Hareket&) const = default;
};

// The values are matched to the members by position, so their order must follow the struct. Two
// swapped strings would still compile and show up in the wrong place. Missing columns become empty
// text, zero or false.
Hareket hareketOku(const data::Satir& s) {
  return {s.metin("id").value_or(""),     s.metin("tip").value_or(""),    s.metin("sebep_kod").value_or(""),
          s.metin("created_at").value_or(""), s.sayi("tutar").value_or(0), s.metin("aciklama"),
          s.metin("yapan_ad"),            s.metin("iptal_of"),             s.metin("iptal_sebep"),
          s.sayi("iptal_edildi").value_or(0) != 0};
}

// The sign comes from the direction that hareketGorunumu worked out, not from the amount: 5000
// gets a plus when arti is set and a minus when it is not.
std::string isaretli(const HareketGorunumu& g, int64_t tutar) { return (g.arti ? "+" : "−") + formatKurus(tutar); }

// A large tile that acts as a button. Tiles share the row from a base width of 160px and, in a
// wrapping container, move to the next line when they no longer fit.
Node Karo(const std::string& baslik, const std::string& alt, const std::string& veri, kit::Eylem bas) {
  return button(type("button"), attr("data-karo", veri), onClick(bas.fn()),
                style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", "pointer")
                          .ek("flex", "1 1 160px").ek("min-width", 0).ek("padding", "14px 16px")
                          .ek("border", "1px solid var(--t-kenar)").ek("border-radius", 12)
                          .ek("background", "var(--t-yuzey)").ek("color", "var(--t-metin)").ek("display", "flex")
                          .ek("flex-direction", "column").ek("gap", 4)),
                strong(style(Stil().ek("font-size", 16)), baslik),
                span(style(Stil().ek("font-size", 13).ek("color", "var(--t-metinAcik)")), alt));
}

// The record sheet of one kind.
struct KayitProps {
  std::string tip;  // 'ekle' or 'cikar'
  std::string businessId;
  std::optional<std::string> personel;
  bool genis = false;
  ui::Islev<void()> onKapat;
};
// The form for putting cash in or taking it out. The kind in tip picks the title, the reasons
// offered and the quick amounts. The typed values live in state, and everything else is derived
// from them on each render.
Node KayitSayfasi(Ctx& c, const KayitProps& p) {
  auto tutar = c.useState(std::string());
  auto sebep = c.useState(std::string());
  auto aciklama = c.useState(std::string());
  auto kaydediyor = c.useState(false);
  const auto& r = tema::useRenkler(c);
  const std::string baslik = kasaTipAd(p.tip);
  // The amount is kept as typed text, because the keypad edits text, and is turned into kuruş anew
  // on each render. Nothing can be saved until this is above zero.
  const int64_t kurus = base::parseTLtoKurus(*tutar);
  // The reason "diger" says nothing by itself, so it alone demands a note. The note is tested
  // after kirp but handed over as it was typed.
  const bool diger = *sebep == "diger";
  const bool aciklamaVar = !base::kirp(*aciklama).empty();
  // The button label names the next missing step. A missing note under "diger" comes first, even
  // before an amount. With 12500 kuruş and no reason it asks for a reason; once one is picked it
  // shows the title with the formatted amount. With no amount and no such note missing it stays at
  // the plain title.
  std::string etiket = baslik;
  if (diger && !aciklamaVar) etiket = "Açıklama yaz";
  else if (kurus > 0 && sebep->empty()) etiket = "Sebep seç";
  else if (kurus > 0) etiket = baslik + " · " + formatKurus(kurus);
  // Repeats the conditions behind the label and adds the busy flag. Keep both in step, or the
  // label will ask for something the button does not wait for.
  const bool hazir = kurus > 0 && !sebep->empty() && (!diger || aciklamaVar) && !*kaydediyor;
  // Captures the amount and the "diger" flag of this render, so what is saved is what the label
  // showed. The state handles are captured as well, since the reason and the note are read through
  // them when the button is pressed.
  auto kaydet = [p, tutar, sebep, aciklama, kaydediyor, kurus, diger] {
    // Guards against a double press, which would otherwise write the same movement twice.
    if (*kaydediyor) return;
    kaydediyor.set(true);
    // The note is passed only for "diger". Text typed there before switching to another reason is
    // still in state but is replaced with an empty string. If the write throws, the button is
    // released and the form keeps its values.
    try {
      data::kasa::kasaHareketiEkle({p.businessId, p.tip, kurus, *sebep, diger ? *aciklama : std::string(), p.personel});
    } catch (const std::exception& e) {
      kaydediyor.set(false);
      uyar("Kaydedilemedi", e.what());
      return;
    }
    // Reached only after the write returned, so a closed sheet means that the movement was
    // accepted.
    p.onKapat();
  };
  Node sebepler = div(cls("kasa-sebepler"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
  for (const auto& s : KASA_SEBEPLERI) {
    // The table holds the reasons of both kinds, so those of the other kind are passed over.
    if (p.tip != s.tip) continue;
    const bool secili = *sebep == s.anahtar;
    // The key is copied into a string that the handler owns, and a press replaces the earlier
    // choice, so exactly one reason can be selected.
    sebepler.cocukEkle(button(type("button"), attr("data-sebep", s.anahtar), onClick([sebep, k = std::string(s.anahtar)] { sebep.set(k); }),
                              style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", "pointer")
                                        .ek("display", "flex").ek("justify-content", "space-between").ek("padding", "10px 12px")
                                        .ek("border-radius", 10).ek("border", kit::kenarlik(secili ? r.aksanSecili : r.kenar))
                                        .ek("background", secili ? "var(--t-yuzey2)" : "var(--t-yuzey)").ek("color", "var(--t-metin)")),
                              span(s.etiket), span(secili ? "✓" : "")));
  }
  // Cash taken out is offered in larger steps than cash put in. The shortcuts reach the keypad
  // only on a wide layout; a narrow one gets an empty list.
  const std::vector<long long> hizli = p.tip == "ekle" ? std::vector<long long>{50, 100, 200, 500, 1000, 2000}
                                                       : std::vector<long long>{500, 1000, 2000, 5000, 10000, 20000};
  // The action button is locked by hazir and shows the busy state. An empty amount is displayed as
  // 0 while the state stays empty. The note field exists only under "diger" and is held to 200
  // characters.
  return bilesen(
      kit::ModalSheet,
      kit::ModalSheetProps{
          .baslik = baslik, .genis = p.genis, .onKapat = p.onKapat,
          .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = etiket, .onPress = kaydet, .tamGenislik = true,
                                                           .busy = *kaydediyor, .disabled = !hazir}),
          .kapatEtiketi = "Vazgeç",
          .cocuk = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12)),
                       strong("Tutar"),
                       bilesen(kit::TutarGosterge, kit::TutarGostergeProps{.metin = (tutar->empty() ? "0" : *tutar) + " ₺"}),
                       bilesen(kit::TutarTusTakimi, kit::TutarTusTakimiProps{
                                   .deger = *tutar, .onDegis = [tutar](const std::string& s) { tutar.set(s); },
                                   .hizli = p.genis ? hizli : std::vector<long long>{}}),
                       strong("Sebep"), std::move(sebepler),
                       diger ? bilesen(kit::Alan, kit::AlanProps{
                                           .etiket = "Açıklama (zorunlu)",
                                           .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                .deger = *aciklama,
                                                                .onDegisim = [aciklama](const std::string& s) { aciklama.set(s); },
                                                                .placeholder = p.tip == "ekle" ? "Paranın nereden geldiğini yaz"
                                                                                               : "Paranın nereye gittiğini yaz",
                                                                .enUzun = 200})})
                             : bos())});
}

// A movement's detail, with its reversal.
struct DetayProps {
  Hareket h;
  std::string businessId;
  std::optional<std::string> personel;
  // Says only that the user holds the permission. Whether this particular movement can be reversed
  // is decided in the sheet.
  bool iptalEdebilir = false;
  bool genis = false;
  ui::Islev<void()> onKapat;
};
// Shows one movement and, where allowed, lets it be reversed. A reversal adds a row and leaves the
// original in place, so both the original and its reversal can be opened here.
Node DetaySayfasi(Ctx& c, const DetayProps& p) {
  auto sebep = c.useState(std::string());
  auto calisiyor = c.useState(false);
  // Title and sign depend on the kind and on whether the row is a reversal. HareketSatiri makes
  // the same call, so the list and the sheet describe a movement alike.
  const auto g = hareketGorunumu(p.h.tip, p.h.iptalOf.has_value(), p.h.sebepKod, p.h.aciklama);
  const std::string saat = base::saatEtiketi(p.h.zaman);
  auto satir = [](const std::string& a, const std::string& b) {
    return div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 12).ek("padding", "6px 0")
                         .ek("border-bottom", "1px solid var(--t-kenar)")),
               span(style(Stil().ek("color", "var(--t-metinAcik)")), a),
               span(style(Stil().ek("text-align", "right").ek("overflow-wrap", "anywhere")), b));
  };
  // Rows without a value are replaced by an empty node. The cancellation reason appears only on a
  // reversing row, because that is the row that carries it.
  Node govde = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 4)),
                   satir("Tutar", isaretli(g, p.h.tutar)), satir("Sebep", kasaSebepAd(p.h.sebepKod)),
                   p.h.aciklama ? satir("Açıklama", *p.h.aciklama) : bos(), satir("Saat", saat),
                   satir("Yapan", p.h.yapanAd.value_or("Personel")),
                   p.h.iptalOf ? satir("İptal sebebi", p.h.iptalSebep.value_or("")) : bos());
  // The namespace is spelled out because the parameter p hides the element function of the same
  // name.
  if (p.h.iptalEdildi)
    govde.cocukEkle(ui::p(style(Stil().ek("color", "var(--t-metinAcik)")), "Bu hareket iptal edildi; iptal satırı listede ayrıca durur."));
  // Three conditions together: the user has the permission, the row is not a reversal itself, and
  // it has not been reversed yet. Without the last two, a movement could be undone twice or a
  // reversal undone in turn, and the drawer's total would drift.
  const bool edilebilir = p.iptalEdebilir && !p.h.iptalOf && !p.h.iptalEdildi;
  if (edilebilir) {
    // Hands over the original's id, kind, amount, reason and note together with the new
    // cancellation reason. p is captured by value, so the handler has its own copy of the
    // movement.
    auto iptal = [p, sebep, calisiyor] {
      if (*calisiyor) return;
      calisiyor.set(true);
      // On an exception the button is released and the typed reason kept, so the user can try
      // again; only a successful write gets as far as closing the sheet.
      try {
        data::kasa::kasaHareketiIptal({p.h.id, p.h.tip, p.h.tutar, p.h.sebepKod, p.h.aciklama}, p.businessId, *sebep, p.personel);
      } catch (const std::exception& e) {
        calisiyor.set(false);
        uyar("İptal edilemedi", e.what());
        return;
      }
      p.onKapat();
    };
    govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
                                .etiket = "İptal sebebi",
                                .cocuk = bilesen(kit::Input, kit::InputProps{
                                                     .deger = *sebep, .onDegisim = [sebep](const std::string& s) { sebep.set(s); },
                                                     .placeholder = "Örn. yanlış tutar girildi", .enUzun = 200})}));
    govde.cocukEkle(small(style(Stil().ek("color", "var(--t-metinAcik)")),
                          "Kayıt silinmez: ters kayıt yazılır, ikisi de listede görünür kalır."));
    // The button stays locked until a reason is entered, so the handler itself does not check for
    // one.
    govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Hareketi iptal et", .onPress = iptal, .tur = kit::ButonTur::tehlike,
                                                       .tamGenislik = true, .busy = *calisiyor,
                                                       .disabled = base::kirp(*sebep).empty()}));
  }
  return bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = g.baslik + " · " + saat, .genis = p.genis,
                                                       .onKapat = p.onKapat, .kapatEtiketi = "Kapat",
                                                       .cocuk = std::move(govde)});
}

// One line of the movement list, a button that opens the detail sheet. A reversed movement keeps
// its line: the title says so and the amount is greyed and struck through.
Node HareketSatiri(const tema::Renkler& r, const Hareket& h, kit::Eylem ac) {
  const auto g = hareketGorunumu(h.tip, h.iptalOf.has_value(), h.sebepKod, h.aciklama);
  // The colour follows the direction of the cash, green for in and red for out, and fills only the
  // round badge.
  const std::string renk(g.arti ? r.yesil : r.kirmizi);
  return button(type("button"), attr("data-hareket", h.id), onClick(ac.fn()),
                style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", "pointer").ek("width", "100%")
                          .ek("display", "flex").ek("align-items", "center").ek("gap", 10).ek("padding", "10px 12px")
                          .ek("border-bottom", "1px solid var(--t-kenar)").ek("color", "var(--t-metin)")),
                span(style(Stil().ek("flex", "0 0 28px").ek("height", 28).ek("border-radius", 999).ek("display", "flex")
                               .ek("align-items", "center").ek("justify-content", "center").ek("font-weight", "700")
                               .ek("color", "var(--t-aksanMetin)").ek("background", renk)),
                     g.arti ? "+" : "−"),
                span(style(Stil().ek("flex", "1 1 auto").ek("min-width", 0).ek("display", "flex").ek("flex-direction", "column")),
                     strong(style(Stil().ek("overflow-wrap", "anywhere")), g.baslik + (h.iptalEdildi ? "  ·  iptal edildi" : "")),
                     small(style(Stil().ek("color", "var(--t-metinAcik)").ek("overflow-wrap", "anywhere")),
                           g.sebep + "  ·  " + base::saatEtiketi(h.zaman) + "  ·  " + h.yapanAd.value_or("Personel"))),
                span(style(Stil().ek("flex", "0 0 auto").ek("font-weight", "700")
                               .ekIf(h.iptalEdildi, "color", "var(--t-metinSoluk)")
                               .ekIf(h.iptalEdildi, "text-decoration", "line-through")),
                     isaretli(g, h.tutar)));
}

// Works out the time window, loads the movements inside it and opens one sheet at a time. The
// movement query needs the window start, so it is the last use call and the code before it may not
// return early.
Node KasaCekmecesiEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  const auto cekmece = data::kasa::useCihazKasaCekmecesi(c);
  const auto donem = data::donem::useAcikDonem(c);
  // Held as a pointer so that the tile's handler can copy it and still reach the router after this
  // render has ended.
  auto* yon = &useYonlendirici(c);
  const int genislik = cerceve::useIcerikGenislik(c);
  const auto& r = tema::useRenkler(c);
  // An empty string means that no sheet is open.
  auto acik = c.useState(std::string());  // 'ekle', 'cikar', or a movement id
  const bool bagli = cekmece.cekmece.has_value();
  // Without a drawer the hook is still called, with no id, which keeps the order of calls the same
  // on each render.
  const auto kapanislar = data::kasa::useKasaKapanislar(c, bagli ? std::optional<std::string>(cekmece.cekmece->id)
                                                                 : std::optional<std::string>());

  // The window: from the open period's start (else local midnight), or from
  // the end of the drawer's last close, cancelled or not, when that is later.
  std::string baslangic = base::dateUtcMetin(base::gunBasi(base::simdi()));
  // Local midnight stands unless the period has a start that can be parsed. The value is parsed
  // and written out again so that it has the same text form as the other candidates.
  if (!donem.data.empty())
    if (const auto a = donem.data.front().metin("acildi_at"))
      if (const auto t = base::utcMetinBaslangic(*a)) baslangic = base::dateUtcMetin(*t);
  // Takes the first row as the latest close, so it relies on the list being ordered newest first.
  // The comparison is between texts and works because both sides come from dateUtcMetin. With a
  // period opened at 08:00, a close that ended at 14:00 the same day moves the start to 14:00,
  // while one from the evening before leaves it at 08:00.
  if (bagli && !kapanislar.data.empty())
    if (const auto b = kapanislar.data.front().metin("donem_bitis"))
      if (const auto t = base::utcMetinDate(*b); t && base::dateUtcMetin(*t) > baslangic) baslangic = base::dateUtcMetin(*t);
  const auto liste = data::kasa::useKasaHareketleri(c, baslangic,
                                                  bagli ? std::optional<std::string>(cekmece.cekmece->id) : std::nullopt);

  if (!izin.hazir) return bilesen(kit::Yukleniyor);
  // Either permission is enough to see the screen. The first one brings the cash tiles and the
  // reversal button, the second only the way to the drawer close.
  const bool hareket = izin.can("nakit_hareket"), kapat = izin.can("kasa_kapat");
  if (!hareket && !kapat) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Kasa çekmecesi yetkiniz yok."});

  // Decoded once and used twice, for the lines of the list and for finding the movement behind the
  // open sheet.
  std::vector<Hareket> hareketler;
  for (const auto& s : liste.data) hareketler.push_back(hareketOku(s));
  Node satirlar = div(cls("kasa-hareket-listesi"),
                      style(Stil().ek("border", "1px solid var(--t-kenar)").ek("border-radius", 12).ek("background", "var(--t-yuzey)")
                                .ek("overflow", "hidden")));
  // Each line's handler copies the id rather than refer to h, which is gone when the render ends.
  // The id is also the key, so a line keeps its identity when new movements push it to another
  // place.
  for (const auto& h : hareketler)
    satirlar.cocukEkle(HareketSatiri(r, h, [acik, id = h.id] { acik.set(id); }).anahtar(h.id));
  if (hareketler.empty())
    satirlar = p(style(Stil().ek("color", "var(--t-metinAcik)")), "Henüz kasaya nakit eklenmedi, kasadan nakit çıkarılmadı.");

  Node sheet = bos();
  const bool genis = genislik >= 700;
  auto kapatSheet = [acik] { acik.set(std::string()); };
  // "ekle" and "cikar" are tested before the id lookup, so both words are reserved in acik. The
  // kind is part of the key, which gives each form its own state; an amount typed for one does not
  // turn up in the other.
  if (*acik == "ekle" || *acik == "cikar") {
    sheet = bilesen(KayitSayfasi, KayitProps{*acik, isletme, personel, genis, kapatSheet}).anahtar("kayit-" + *acik);
  } else if (!acik->empty()) {
    // The movement is taken from the current list, so after a reload the sheet shows the new state
    // of the row. An id that is no longer in the window opens nothing.
    for (const auto& h : hareketler)
      if (h.id == *acik) sheet = bilesen(DetaySayfasi, DetayProps{h, isletme, personel, hareket, genis, kapatSheet}).anahtar(h.id);
  }

  Node kisayollar = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
  // A user who may only close the drawer does not get these tiles, and so has no way to open the
  // record sheet.
  if (hareket)
    kisayollar.cocukEkle(parca(h3(style(Stil().ek("margin", 0)), "Hızlı işlemler"),
                              div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 10)),
                                  Karo("Nakit ekle", "Bozuk para, patrondan gelen", "ekle", [acik] { acik.set("ekle"); }),
                                  Karo("Nakit çıkar", "Teslim, banka, malzeme parası", "cikar", [acik] { acik.set("cikar"); }))));
  // The close is a screen of its own, so this tile navigates instead of setting acik.
  if (kapat)
    kisayollar.cocukEkle(parca(h3(style(Stil().ek("margin", 0)), "Gün sonu"),
                              div(style(Stil().ek("display", "flex")),
                                  Karo("Kasa kapanışı", "Çekmeceyi say, farkı kaydet, dönemi kapat", "kapanis",
                                       [yon] { yon->push("/kasa"); }))));

  // The title carries the drawer's name only when one is bound. The list heading speaks of the
  // shift when a period is open and of today otherwise, in line with where the window starts.
  return main_(cls("kasa-cekmecesi-ekrani"), attr("data-ekran", "kasa-cekmecesi"),
               style(Stil().ek("padding", 16).ek("display", "flex").ek("flex-direction", "column").ek("gap", 16)
                         .ek("max-width", 900).ek("margin", "0 auto").ek("box-sizing", "border-box").ek("width", "100%")
                         .ek("color", "var(--t-metin)")),
               bilesen(kit::SayfaBasligi, kit::SayfaBasligiProps{
                                             .baslik = bagli ? "Kasa çekmecesi · " + cekmece.cekmece->ad : "Kasa çekmecesi",
                                             .alt = "Gün içinde çekmeceye konan ve çekmeceden alınan nakit."}),
               std::move(kisayollar),
               h3(style(Stil().ek("margin", 0)), donem.data.empty() ? "Bugünkü kasa hareketleri" : "Bu vardiyanın kasa hareketleri"),
               std::move(satirlar), std::move(sheet));
}

}  // namespace
}  // namespace tabvela::screens::kasa

// Registers the screen under its route name, in the same way as the close screen; the function has
// no linkage outside this file.
TABVELA_EKRAN("kasa-cekmecesi", tabvela::screens::kasa::KasaCekmecesiEkrani);

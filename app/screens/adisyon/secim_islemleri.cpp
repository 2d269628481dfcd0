/*
 * Runs the bill's selection mode: secimBari draws the bar with the actions for the selected rows,
 * and secimSayfasi draws the sheet an action opens. The two meet in b.islem, the shared sheet
 * state: an action stores a sheet kind and the row keys there, and the sheet looks the rows up
 * again from the current bill. Applying a sheet closes it, checks the rules once more where they
 * can have changed, writes through the data layer and then ends the selection with bitir.
 */
#include "app/screens/adisyon/secim_islemleri.h"

#include <set>

#include "app/base/hata_kuyusu.h"
#include "app/base/para.h"
#include "app/data/adisyon/satir_yazimlari.h"
#include "app/data/adisyon/indirim.h"
#include "app/data/adisyon/kalem_islemleri.h"
#include "app/screens/adisyon/ikram_secimi.h"
#include "app/screens/adisyon/islem_yardimcilari.h"
#include "app/screens/adisyon/secim_modu.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::adisyon {
namespace {

using namespace ui;
using kit::Stil;
using yardim::baglam;
using yardim::kapsami;
using yardim::kuralBulucu;
using yardim::sonucla;

// The sheet state holds row keys rather than rows, so an open sheet works on the bill as it is now
// and not on copies from the moment it was opened.
std::vector<std::string> anahtarlar(const std::vector<GorunumSatiri>& satirlar) {
  std::vector<std::string> v;
  for (const auto& s : satirlar) v.push_back(s.anahtar);
  return v;
}

// The way back from keys to rows. A key that no longer matches a row of the bill yields nothing.
std::vector<GorunumSatiri> secilenler(const SatirBaglami& b, const std::vector<std::string>& secim) {
  return seciliSatirlar(b.veri->satirlar, std::set<std::string>(secim.begin(), secim.end()));
}

// Ends the selection before the notice is shown. An empty text ends it silently, which suits
// actions that have already reported or need no notice.
void bitir(const SatirBaglami& b, const std::string& bildiri) {
  if (b.secimBitir) b.secimBitir();
  if (b.bildir && !bildiri.empty()) b.bildir(bildiri);
}

// ---- cancel ------------------------------------------------------------------

void kaldir(const SatirBaglami& b, const std::vector<GorunumSatiri>& secilen) {
  // The permission and undo hooks in b go in, and out comes either a refusal or the rows still to
  // be cancelled. An empty result without a refusal means there is nothing left to ask.
  SecimIptali r = secimIptali(secilen, b.kapili, b.geriAl, b.iptal);
  if (r.ret) return ui::uyar(r.ret->baslik, r.ret->mesaj);
  if (r.satirlar.empty()) return;
  // This sheet gets the rows themselves, not their keys, because secimIptali may have narrowed the
  // selection.
  b.islem.set({.tur = IslemSayfasi::Sebep, .baslik = "Kalem iptal", .iptalSatirlari = std::move(r.satirlar)});
}

// ---- complimentary -------------------------------------------------------------

void ikramAc(const SatirBaglami& b, const std::vector<GorunumSatiri>& secilen) {
  // Rows whose product is closed to complimentary are taken out before the sheet opens. If none
  // remain the action is refused; otherwise the notice tells how many were left out, and only the
  // remaining keys are stored.
  const IkramAdaylari a = ikramAdaylari(secilen, kuralBulucu(b.veri));
  if (a.satirlar.empty())
    return ui::uyar("İkram edilemez", "Seçili kalemlerin hepsi ikrama kapalı (ürün ayarı).");
  if (a.kapali > 0 && b.bildir) b.bildir(std::to_string(a.kapali) + " kalem ikrama kapalı, listeye alınmadı");
  b.islem.set({.tur = IslemSayfasi::SecimIkram, .secim = anahtarlar(a.satirlar)});
}

void ikramUygula(const SatirBaglami& b, const std::vector<GorunumSatiri>& secilen, IkramSecimi s,
                 const std::string& sebep) {
  // A product closed to complimentary meanwhile: its rows' lines stay out.
  const UrunKuraliBul urun = kuralBulucu(b.veri);
  // Collects every line id of a closed row, children and parts included, so no option row of a
  // refused product slips through alone. atlanan counts rows, not lines: a row of two lines adds
  // 1. A row without a product id is not tested.
  std::set<std::string> kapali;
  int64_t atlanan = 0;
  for (const auto& r : secilen)
    if (r.urunId && !urun(r.urunId).ikramEdilebilir) {
      kapali.insert(r.kalemIdleri.begin(), r.kalemIdleri.end());
      ++atlanan;
    }
  std::vector<std::string> ids;
  // s holds what was picked in the sheet; only ids outside the closed rows go on, in their picked
  // order.
  for (const auto& id : s.kalemIdleri)
    if (!kapali.count(id)) ids.push_back(id);
  if (atlanan > 0 && b.bildir) b.bildir(std::to_string(atlanan) + " kalem ikrama kapalı, atlandı");
  if (ids.empty()) return;
  // A failure here returns before bitir, so the selection stays and the action can be tried again.
  try {
    data::adisyon::ikramYapIndirimsiz(ids, baglam(b, sebep));
  } catch (...) {
    return ui::uyar("İkram uygulanamadı", base::hataMetni(std::current_exception()));
  }
  // The summary and amount in s were made for the whole pick and are not recalculated. After a
  // skip they would overstate the result, so only the earlier notice about the skipped rows
  // remains.
  bitir(b, atlanan > 0 ? std::string() : s.ozet + " ikram edildi · " + base::formatKurus(s.tutar));
}

// ---- discount --------------------------------------------------------------------

// The selected lines a discount reaches, or the refusal.
struct SecimIndirimi {
  // Set only when no line is eligible, so callers test it before they use uygun.
  std::optional<Ret> ret;
  UygunKalemler uygun;
};
SecimIndirimi secimIndirimi(const SatirBaglami& b, const std::vector<GorunumSatiri>& secilen, const IndirimSecenegi& d) {
  SecimIndirimi r;
  // The scope of this discount; when it is empty, the scope message below can't be chosen.
  const auto kapsam = kapsami(*b.veri, d.id);
  // Complimentary lines count: the discount makes them chargeable.
  r.uygun = indirimeUygun(b.veri->kalemler, secimKalemleri(secilen), kuralBulucu(b.veri), kapsam, true);
  if (r.uygun.kalemler.empty()) {
    // The scope is named as the reason only when there is one and no line was turned down by its
    // product setting. With three lines out of scope and none closed, the first message appears.
    if (kapsam && r.uygun.kapali == 0)
      r.ret = Ret{"Kapsamda kalem yok",
                  "\"" + d.ad + "\" seçili kalemlerin hiçbirine uygulanamaz (muhasebe grubu kapsamı)."};
    else
      r.ret = Ret{"İndirim uygulanamaz", "Seçili kalemlerin hepsi indirime kapalı (ürün ayarı)."};
  }
  return r;
}

void indirimUygula(const SatirBaglami& b, const std::vector<GorunumSatiri>& secilen, const IndirimSecenegi& d) {
  // Eligibility is worked out again here because this also runs after the custom amount sheet,
  // when the bill may have changed since the discount was picked.
  const SecimIndirimi r = secimIndirimi(b, secilen, d);
  if (r.ret) return ui::uyar(r.ret->baslik, r.ret->mesaj);
  // The ceiling is tested against the total of the eligible lines only, and before anything is
  // written, so a refusal leaves the bill and the selection untouched.
  if (data::adisyon::tavaniAsar(r.uygun.toplam, d.tip, d.deger, b.tavan)) return yardim::tavanAsildi(b);
  std::string bildiri = std::to_string(r.uygun.kalemler.size()) + " kaleme \"" + d.ad + "\" uygulandı";
  // Closed and out-of-scope lines are reported as one number: of five lines with one closed and
  // one out of scope, the notice says 3 were discounted and 2 skipped.
  if (const int64_t k = r.uygun.kapali + r.uygun.kapsamDisi; k > 0)
    bildiri += " · " + std::to_string(k) + " kalem kapsam dışı ya da indirime kapalı, atlandı";
  std::vector<std::string> ids;
  for (const auto& k : r.uygun.kalemler) ids.push_back(k.id);
  // The coroutine lambda captures nothing and takes all it needs as parameters. Parameters are
  // copied into the coroutine's frame, while captures would live in the temporary lambda and be
  // gone after the first suspension.
  sonucla(
      [](auto bekle, std::vector<std::string> ids, std::string tabId, std::vector<data::adisyon::IndirimliKalem> kalemler,
         data::adisyon::IndirimTanimi t) -> Soz<> {
        // The discount is written only after this wait for the same ids has finished; if the wait
        // throws, the write is not reached.
        co_await bekle(ids);
        co_await data::adisyon::setItemDiscount(tabId, kalemler, t);
      }(b.sunucudaBekle, ids, b.tabId, r.uygun.kalemler, yardim::tanimi(d)),
      "İndirim uygulanamadı", [b, bildiri] { bitir(b, bildiri); });
}

void indirimSec(const SatirBaglami& b, const std::vector<GorunumSatiri>& secilen, const IndirimSecenegi& d) {
  // Checked before the amount is asked for, so nobody types a value for a discount that reaches
  // none of the selected lines.
  const SecimIndirimi r = secimIndirimi(b, secilen, d);
  if (r.ret) return ui::uyar(r.ret->baslik, r.ret->mesaj);
  // A discount with a custom amount needs one more sheet. The definition and the row keys are
  // stored for it, and indirimUygula runs from there; a fixed discount is applied at once.
  if (yardim::ozelTutarli(*b.veri, d.id))
    return b.islem.set({.tur = IslemSayfasi::OzelIndirim, .indirim = d, .secim = anahtarlar(secilen)});
  indirimUygula(b, secilen, d);
}

// The selected rows' lines that carry a line discount.
std::vector<data::adisyon::IndirimliKalem> indirimliKalemler(const SatirBaglami& b,
                                                            const std::vector<GorunumSatiri>& secilen) {
  // Works on the bill's lines rather than the folded rows, since a merged row can hold several
  // lines of which only some are discounted. The ids of children and parts come from
  // secimKalemleri.
  const auto ids = secimKalemleri(secilen);
  const std::set<std::string> istenen(ids.begin(), ids.end());
  std::vector<data::adisyon::IndirimliKalem> v;
  for (const auto& k : b.veri->kalemler) {
    const std::string id = k.id.value_or("");
    // The amount is left at 0 because these entries only name lines: the removal passes no
    // discount definition with them.
    if (istenen.count(id) && k.iskontoKurus.value_or(0) > 0) v.push_back({id, 0});
  }
  return v;
}

void indirimKaldir(const SatirBaglami& b, const std::vector<GorunumSatiri>& secilen) {
  const auto kalemler = indirimliKalemler(b, secilen);
  if (kalemler.empty()) return;
  std::vector<std::string> ids;
  for (const auto& k : kalemler) ids.push_back(k.id);
  // Counts lines, not rows, so a merged row with three discounted lines reports 3. The text is
  // built before the write and travels in the closing handler.
  const std::string bildiri = std::to_string(kalemler.size()) + " kalemin indirimi kaldırıldı";
  sonucla(
      [](auto bekle, std::vector<std::string> ids, std::string tabId,
         std::vector<data::adisyon::IndirimliKalem> kalemler) -> Soz<> {
        co_await bekle(ids);
        // Passing nullopt in place of a definition is what turns this call into a removal.
        co_await data::adisyon::setItemDiscount(tabId, kalemler, std::nullopt);
      }(b.sunucudaBekle, ids, b.tabId, kalemler),
      "İndirim kaldırılamadı", [b, bildiri] { bitir(b, bildiri); });
}

// ---- seat ------------------------------------------------------------------------

void ataAc(const SatirBaglami& b, const std::vector<GorunumSatiri>& secilen) {
  // Without any seat the sheet would offer only the shared choice, so the user is sent to the seat
  // bar instead.
  if (enYuksekKoltuk(*b.veri, b.kisiSayisi) == 0)
    return ui::uyar("Önce koltuk aç", "Bu masada koltuk tanımlı değil. Üstteki koltuk çubuğundan \"+\" ile koltuk "
                                      "ekle, sonra kalemleri ata.");
  b.islem.set({.tur = IslemSayfasi::SecimKoltuk, .secim = anahtarlar(secilen)});
}

}  // namespace

Node secimBari(const tema::Renkler& r, const SatirBaglami& b, const SecimBariGirdisi& g) {
  // Resolved on every render and captured by value in the handlers, so each button acts on the
  // rows that the bar was showing when it was drawn.
  const auto secilen = seciliSatirlar(b.veri->satirlar, b.secili);
  const bool bos = secilen.empty();
  // Without the empty test, a bill with no rows would compare 0 with 0 and offer to clear a
  // selection that doesn't exist.
  const bool hepsi = !bos && secilen.size() == b.veri->satirlar.size();
  auto sec = g.sec;
  // Holds the keys of all rows, the set that the select-all button hands to sec. When it is empty
  // the button is disabled.
  std::set<std::string> tumu;
  for (const auto& s : b.veri->satirlar) tumu.insert(s.anahtar);
  // Wraps each button in a span that carries its label as an attribute, so an action can be found
  // by data-secim-eylem.
  auto dugme = [](std::string etiket, ui::Islev<void()> bas, bool pasif,
                  kit::ButonTur tur = kit::ButonTur::ikincil) {
    return span(attr("data-secim-eylem", etiket),
                bilesen(kit::Buton, {.etiket = etiket, .onPress = std::move(bas), .tur = tur,
                                     .disabled = pasif}));
  };
  Node eylemler = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 6)));
  // Cancelling is always offered, while the other actions depend on the flags and callbacks in b
  // and g. These buttons are disabled while nothing is selected.
  eylemler.cocukEkle(dugme("Kaldır", [b, secilen] { kaldir(b, secilen); }, bos, kit::ButonTur::tehlike));
  if (b.ikram) eylemler.cocukEkle(dugme("İkram", [b, secilen] { ikramAc(b, secilen); }, bos));
  if (b.iskonto)
    eylemler.cocukEkle(dugme("İndirim", [b, secilen] {
      // Tested on the click rather than by disabling the button, so the user learns where
      // discounts are defined.
      if (b.veri->indirimler.empty())
        return ui::uyar("Tanımlı indirim yok", "Ayarlar ▸ İndirimler'den indirim tanımlayınca burada listelenir.");
      b.islem.set({.tur = IslemSayfasi::SecimIndirim, .secim = anahtarlar(secilen)});
    }, bos));
  if (g.koltukVar) eylemler.cocukEkle(dugme("Ata", [b, secilen] { ataAc(b, secilen); }, bos));
  if (g.tasi)
    eylemler.cocukEkle(dugme("Taşı", [b, tasi = g.tasi, secilen] {
      // The line ids are gathered before the selection ends, and the move gets plain ids rather
      // than rows.
      const auto ids = secimKalemleri(secilen);
      if (b.secimBitir) b.secimBitir();
      tasi(ids);
    }, bos));
  // Stays enabled without a selection, unlike the row actions above.
  if (g.temizle) eylemler.cocukEkle(dugme("C", g.temizle, false));
  return div(cls("adisyon-secim-bari"), attr("data-bolum", "secim-bari"),
             style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6).ek("padding", "8px 0")
                       .ek("border-bottom", kit::kenarlik(r.kenar))),
             div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("align-items", "center")
                           .ek("gap", 8)),
                 span(style(Stil().ek("font-weight", "600")),
                      bos ? std::string("Kalem seç") : std::to_string(secilen.size()) + " kalem seçili"),
                 dugme(hepsi ? "Seçimi temizle" : "Tümünü seç",
                       [sec, hepsi, tumu] { if (sec) sec(hepsi ? std::set<std::string>() : tumu); }, tumu.empty(),
                       kit::ButonTur::sessiz)),
             std::move(eylemler));
}

// Draws the sheet named by the shared state, or nothing when no stored key matches a row any more,
// for example after the selected lines have left the bill.
Node secimSayfasi(const SatirBaglami& b) {
  const SatirIslemi& i = *b.islem;
  const auto secilen = secilenler(b, i.secim);
  if (secilen.empty()) return ui::bos();
  // Closing puts a default SatirIslemi back, which clears the kind, the keys and the discount
  // together. It captures only the state handle, not the whole of b.
  auto kapat = [islem = b.islem] { islem.set(SatirIslemi{}); };
  const std::string n = std::to_string(secilen.size()) + " kalem";
  switch (i.tur) {
    case IslemSayfasi::SecimIkram:
      return bilesen(IkramSecimSayfasi,
                     {.satirlar = secilen,
                      .kapili = b.kapili,
                      .onIkram = [b, secilen, kapat](const IkramSecimi& s, const std::string& sebep) {
                        // The sheet closes first; the picked ids and the reason live on in s and
                        // sebep, and the product rules are checked again in ikramUygula.
                        kapat();
                        ikramUygula(b, secilen, s, sebep);
                      },
                      .onIptal = [b, secilen, kapat] {
                        // The order matters: kaldir may open the reason sheet through the same
                        // state, and closing afterwards would wipe it out at once.
                        kapat();
                        kaldir(b, secilen);
                      },
                      .onKapat = kapat});
    case IslemSayfasi::SecimIndirim: {
      // Adds 1 per complimentary row, so the warning counts rows as the bar does, not the lines
      // inside them.
      int64_t ikramli = 0;
      for (const auto& s : secilen) ikramli += s.ikram;
      // Decides whether the sheet gets a label for removing discounts: one discounted line among
      // the selected rows is enough.
      const bool indirimli = !indirimliKalemler(b, secilen).empty();
      return bilesen(IndirimSayfasi,
                     {.baslik = n + " · indirim",
                      .alt = ikramli > 0 ? "Seçilenlerin " + std::to_string(ikramli) +
                                               " tanesi İKRAMLI. İndirim uygulanırsa ikram kalkar — bir satır ya "
                                               "ikramlıdır ya indirimli."
                                         : std::string("İndirim, seçili kalemlere tutarlarına göre dağıtılır."),
                      .indirimler = b.veri->indirimler,
                      .kaldirEtiketi = indirimli ? "Seçili kalemlerin indirimini kaldır" : "",
                      .onSec = [b, secilen, kapat](const IndirimSecenegi& d) {
                        // Closed before the choice is handled, since indirimSec may put the custom
                        // amount sheet into the same state.
                        kapat();
                        indirimSec(b, secilen, d);
                      },
                      .onKaldir = [b, secilen, kapat] {
                        kapat();
                        indirimKaldir(b, secilen);
                      },
                      .onKapat = kapat});
    }
    // The base shown is the total of the eligible lines, calculated by the same function that
    // indirimUygula uses for its ceiling test, so both work from the same rules.
    case IslemSayfasi::OzelIndirim:
      return bilesen(OzelIndirimSayfasi, {.indirim = i.indirim,
                                          .taban = secimIndirimi(b, secilen, i.indirim).uygun.toplam,
                                          .tavan = b.tavan,
                                          .onUygula = [b, secilen, d = i.indirim, kapat](int64_t deger) {
                                            kapat();
                                            // The stored definition is copied and only its value
                                            // is replaced. Its id stays the same, so the scope and
                                            // product rules still apply to the typed amount.
                                            IndirimSecenegi v = d;
                                            v.deger = deger;
                                            indirimUygula(b, secilen, v);
                                          },
                                          .onKapat = kapat});
    case IslemSayfasi::SecimKoltuk: {
      // The highest seat sets the list of numbers and whether one more is offered: at 98 artiVar
      // is true, at 99 it turns false.
      const int64_t en = enYuksekKoltuk(*b.veri, b.kisiSayisi);
      // Preselects the seat that the chosen rows have in common, or the shared option.
      const OrtakKoltuk o = ortakKoltuk(secilen);
      const auto ids = secimKalemleri(secilen);
      return bilesen(NumaraSayfasi,
                     {.baslik = n + " · koltuk",
                      .alt = "Kalem kimin hesabına yazılsın?",
                      .bosEtiket = "Ortak",
                      .not_ = "“Ortak” kalemler kimseye yazılmaz; koltuğa göre bölerken kişi sayısına eşit dağıtılır.",
                      .numaralar = yardim::koltukNolari(en),
                      .etiket = [](int64_t k) { return "Koltuk " + std::to_string(k); },
                      .secili = o.koltuk,
                      .seciliBos = o.ortak,
                      .artiVar = en < 99,
                      .onSec = [b, ids, kapat](std::optional<int64_t> k) {
                        // nullopt stands for the shared choice and is passed on unchanged, so the
                        // same path both assigns a seat and takes it away.
                        kapat();
                        sonucla(
                            [](auto bekle, std::vector<std::string> ids, std::string tabId,
                               std::optional<int64_t> k) -> Soz<> {
                              // As with the discounts, the wait for these ids comes before the
                              // write, and the lambda takes its values as parameters.
                              co_await bekle(ids);
                              co_await data::adisyon::setItemsKoltuk(tabId, ids, k);
                            }(b.sunucudaBekle, ids, b.tabId, k),
                            "Koltuk atanamadı", [b] { bitir(b, ""); });
                      },
                      .onKapat = kapat});
    }
    // Other kinds, such as the reason sheet that kaldir opens, are not drawn here.
    default: return ui::bos();
  }
}

}  // namespace tabvela::screens::adisyon

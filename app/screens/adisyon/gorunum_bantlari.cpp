/*
 * Draws the heading bands between groups of bill lines, one kind for seats and one for courses,
 * and the number sheets that go with them. The bands only show the group they are given and call
 * back on a press. The course sheet does its own write: it closes, waits until the lines are on
 * the backend, moves them, and shows an alert on failure. The seat sheet writes nothing and just
 * passes the choice to its caller.
 */
#include "app/screens/adisyon/gorunum_bantlari.h"

#include "app/base/para.h"
#include "app/data/adisyon/satir_yazimlari.h"
#include "app/data/hub/hata.h"
#include "app/screens/adisyon/satir_sayfalari.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::adisyon {

using namespace ui;
using kit::Stil;

namespace {

Stil bantStili(const tema::Renkler& r) {
  return Stil()
      .ek("display", "flex")
      .ek("align-items", "center")
      .ek("gap", 8)
      .ek("flex-wrap", "wrap")
      .ek("margin-top", 8)
      .ek("padding", "6px 10px")
      .ek("border-radius", tema::Yaricap.sm)
      .ek("background", r.yuzey2)
      .ek("color", r.metinAcik)
      .ek("font-size", 13)
      .ek("font-weight", "700");
}

// Parameters are taken by value because the coroutine outlives the call that started it;
// references to the sheet's data could dangle after the first wait. If that wait fails, the move
// is never attempted.
ui::Soz<> siraTasi(ui::Islev<ui::Soz<>(std::vector<std::string>)> bekle, std::vector<std::string> ids,
                   std::string tabId, int64_t n) {
  co_await bekle(ids);
  co_await data::adisyon::setItemsSira(tabId, ids, n);
}

}  // namespace

Node koltukBandi(const tema::Renkler& r, const SatirGrubu& g) {
  return div(cls("adisyon-bant"), attr("data-bant", g.anahtar), style(bantStili(r)),
             span(style(Stil().ek("flex", "1").ek("min-width", 0)), g.bant),
             span(style(Stil().ek("white-space", "nowrap").ek("color", r.metin)), base::formatKurus(g.tutar)));
}

// Both handlers may be empty: without `bas` the band is plain text with no button role or pointer,
// and without `hazirla` the prepare button is left out.
Node siraBandi(const tema::Renkler& r, const SatirGrubu& g, ui::Islev<void()> bas, ui::Islev<void()> hazirla) {
  Node durum = span(cls("adisyon-bant-durum"), style(Stil().ek("display", "inline-flex").ek("align-items", "center")
                                                         .ek("gap", 4).ek("font-weight", "600")));
  // Only these two states get an icon; the others show their text alone.
  if (g.durum == data::SiraDurumu::Mutfakta) durum.cocukEkle(kit::ikon("AlevIkon", r.sariYazi, 14));
  if (g.durum == data::SiraDurumu::Hazir) durum.cocukEkle(kit::ikon("OnayIkon", r.yesilMetin, 14));
  durum.cocukEkle(span(std::string(siraDurumMetni(g.durum))));
  Node ad = span(style(Stil().ek("display", "inline-flex").ek("align-items", "center").ek("gap", 4).ek("flex", "1")
                           .ek("min-width", 0)));
  // The arrow is hidden from screen readers, which read the band's text instead.
  if (g.ok) ad.cocukEkle(span(attr("aria-hidden", "true"), style(Stil().ek("color", r.aksan)), "➜"));
  ad.cocukEkle(span(g.bant));
  Node bant = div(cls("adisyon-bant"), attr("data-bant", g.anahtar), attr("data-bant-durum", std::string(siraDurumMetni(g.durum))),
                  style(bantStili(r).ekIf(static_cast<bool>(bas), "cursor", "pointer")));
  Node govde = div(style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 8).ek("flex", "1")
                             .ek("min-width", 0).ek("flex-wrap", "wrap")),
                   std::move(ad), std::move(durum));
  if (bas) {
    govde.ozellikEkle("role", "button");
    govde.isleyiciEkle("click", [bas](const Olay&) { bas(); });
  }
  bant.cocukEkle(std::move(govde));
  // Added to the band beside the pressable body, not inside it, so a click on this button does not
  // bubble into `bas` as well.
  if (g.hazirlanabilir && hazirla)
    bant.cocukEkle(bilesen(kit::Buton, {.etiket = "Şimdi hazırla", .onPress = [hazirla] { hazirla(); },
                                        .tur = kit::ButonTur::aksanCerceve}));
  return bant;
}

Node siraBandiSayfasi(const SiraBandiSayfasiGirdisi& g) {
  auto kapat = g.onKapat;
  auto bekle = g.sunucudaBekle;
  // Copied out of the input, since the handler below runs after this function has returned.
  const auto ids = g.kalemIdleri;
  const std::string tabId = g.tabId;
  const int64_t kaynak = g.sira;
  return bilesen(NumaraSayfasi,
                 {.baslik = std::to_string(g.sira) + ". sıra · taşı",
                  .alt = "Bu sıranın TÜM kalemleri seçtiğin sıraya taşınır.",
                  .bosEtiket = "Sırasız",
                  .not_ = "“Sırasız” kalemler beklemez — gönderirken doğrudan mutfağa/bara gider. Gönderilmiş "
                          "kalemin sırası değiştirilemez. Hedef sırada kalem varsa ikisi birleşir.",
                  .numaralar = data::siraNolari(static_cast<double>(g.enSira)),
                  .etiket = [](int64_t n) { return data::siraAdi(n); },
                  .secili = g.sira,
                  .artiVar = g.enSira < data::MAX_SIRA,
                  .onSec =
                      [kapat, bekle, ids, tabId, kaynak](std::optional<int64_t> n) {
                        if (kapat) kapat();
                        // The unnumbered row arrives as none and becomes the SIRASIZ value. With
                        // course 2 open, picking 3 moves its lines to 3, while picking 2 again
                        // only closes the sheet and writes nothing.
                        const int64_t hedef = n.value_or(data::SIRASIZ);
                        if (hedef == kaynak) return;
                        // The sheet is already closed by now, so a failure has to be shown as an
                        // alert.
                        siraTasi(bekle, ids, tabId, hedef).sonra([](const Soz<>& s) {
                          if (s.hataliMi()) uyar("Sıra değiştirilemedi", data::hub::kullaniciHatasi(s.hata()));
                        });
                      },
                  .onKapat = kapat});
}

// A seat of 3 gives "Koltuk 3"; none gives the shared label.
std::string koltukHapiEtiketi(std::optional<int64_t> koltuk) {
  return koltuk ? "Koltuk " + std::to_string(*koltuk) : std::string("Ortak");
}

Node koltukSecimSayfasi(std::optional<int64_t> koltuk, int64_t enKoltuk, ui::Islev<void(std::optional<int64_t>)> onSec,
                        ui::Islev<void()> onKapat) {
  std::vector<int64_t> n;
  // Lists seats from 1 up to the highest, capped at 99: 4 gives 1 to 4, 120 gives 1 to 99, and 0
  // gives no numbers.
  for (int64_t i = 1; i <= std::min<int64_t>(99, enKoltuk); ++i) n.push_back(i);
  return bilesen(NumaraSayfasi, {.baslik = "Kalemler kime yazılsın?",
                                 .alt = "",
                                 .bosEtiket = "Ortak",
                                 .not_ = "",
                                 .numaralar = std::move(n),
                                 .etiket = [](int64_t k) { return "Koltuk " + std::to_string(k); },
                                 .secili = koltuk,
                                 .seciliBos = !koltuk,
                                 .onSec = [onSec, onKapat](std::optional<int64_t> k) {
                                   // Closes before reporting, as the course sheet does, but
                                   // picking the current seat again is still passed on. None
                                   // stands for the shared choice.
                                   if (onKapat) onKapat();
                                   if (onSec) onSec(k);
                                 },
                                 .onKapat = onKapat});
}

}  // namespace tabvela::screens::adisyon

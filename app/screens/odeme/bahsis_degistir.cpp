/*
 * Draws the sheet that corrects the tip of a closed bill, together with the arithmetic it rests
 * on. The sheet first reduces the tip rows to the live ones and sums them. Its input is two
 * states, the row being edited and the typed text, and the tip and the total are derived from them
 * again on every draw. Keypad, quick amounts and row taps change those states, and the closing
 * handler compares the derived tip with the live sum, asks when it is high, then writes and
 * closes.
 */
#include "app/screens/odeme/bahsis_degistir.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/base/para.h"
#include "app/data/odeme/odeme_islemleri.h"
#include "app/data/odeme/okumalar.h"
#include "app/screens/odeme/parcalar.h"
#include "app/screens/odeme/yontem_formu.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kit/tus_takimi.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::odeme {

using namespace ui;
using base::formatKurus;
using kit::Stil;

// With 10000 paid, a total of 11500 is a tip of 1500. A total of 9000 would give -1000 and is held
// at 0, as is a negative tip.
int64_t bahsisTutari(const BahsisGirdisi& g, int64_t odenen) {
  return g.toplam ? std::max<int64_t>(0, g.deger - odenen) : std::max<int64_t>(0, g.deger);
}

// The value crosses over as a tip, so the clamp applies on the way: with 10000 paid, a tip of 1500
// becomes a total of 11500 and back again, while a total of 9000 becomes a tip of 0.
BahsisGirdisi satirDegistir(const BahsisGirdisi& g, bool toplam, int64_t odenen) {
  if (g.toplam == toplam) return g;
  const int64_t b = bahsisTutari(g, odenen);
  return {toplam, toplam ? odenen + b : b};
}

// Integer products keep the limit exact: on 10000 paid, 3000 compares 30000 with 30000 and passes
// quietly, while 3001 asks. With nothing paid it is false, which the division in the confirmation
// relies on.
bool bahsisYuksek(int64_t bahsis, int64_t odenen) { return odenen > 0 && bahsis * 10 > odenen * 3; }

Node BahsisDegistirSheet(Ctx& c, const BahsisDegistirProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto bahsisSonuc = data::odeme::useTabBahsis(c, p.tabId);
  std::vector<data::odeme::BahsisKaydi> canlilar;
  {
    // The reversed ids are gathered in a pass of their own, because a reversing row may come
    // before or after the row it names.
    std::set<std::string> iptalEdilen;
    for (const auto& b : bahsisSonuc.data)
      if (auto i = b.metin("iptal_of")) iptalEdilen.insert(*i);
    for (const auto& b : bahsisSonuc.data) {
      const std::string id = b.metin("id").value_or("");
      // Both halves of a reversal drop out, the reversing row and the one it cancels, so what
      // remains is exactly what a new correction has to reverse.
      if (b.metin("iptal_of") || iptalEdilen.count(id)) continue;
      canlilar.push_back({id, p.tabId, b.sayi("tutar").value_or(0), b.metin("yontem").value_or("nakit"),
                          b.metin("garson_user")});
    }
  }
  int64_t mevcut = 0;
  for (const auto& b : canlilar) mevcut += b.tutar;
  // The added commas make the search match a whole entry: "nakit,kart" becomes ",nakit,kart,".
  // Card wins on a mixed bill, and an empty list gives "nakit".
  const std::string tur = ("," + p.yontemler + ",").find(",kart,") != std::string::npos ? "kart" : "nakit";

  // The input starts at the current tip once the tips are read.
  auto girdi = c.useState(BahsisGirdisi{});
  auto metin = c.useState(std::string());
  // Kept across draws so that the input is filled once; a later reload of the tips must not
  // overwrite what was typed.
  auto& basladi = c.useRef(false);
  c.useEffect(
      [&basladi, metin, mevcut, hazir = !bahsisSonuc.isLoading] {
        if (basladi.current || !hazir) return;
        basladi.current = true;
        metin.set(mevcut > 0 ? base::kurusToInput(mevcut) : std::string());
      },
      !bahsisSonuc.isLoading);
  // The text is the source of the amount; the value inside the girdi state stays 0 and just its
  // row flag is used.
  const BahsisGirdisi g{girdi->toplam, base::parseTLtoKurus(*metin)};
  const int64_t bahsis = bahsisTutari(g, p.odenen);
  const int64_t toplam = p.odenen + bahsis;

  // Switching rows rewrites the text to the same money seen from the other row. A value of 0
  // leaves the text empty, so typing starts afresh.
  auto satirSec = [girdi, metin, g, odenen = p.odenen](bool toplamMi) {
    const auto y = satirDegistir(g, toplamMi, odenen);
    girdi.set({toplamMi, 0});
    metin.set(y.deger > 0 ? base::kurusToInput(y.deger) : std::string());
  };
  auto satir = [&](const char* veri, const std::string& ad, int64_t deger, bool odakli, bool toplamMi) {
    // The handler runs after this draw has ended, so it takes satirSec and the flag by value
    // although the builder itself captures by reference.
    return button(type("button"), attr("data-bahsis-satir", veri), onClick([satirSec, toplamMi] { satirSec(toplamMi); }),
                  style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("width", "100%").ek("cursor", "pointer")
                            .ek("display", "flex").ek("justify-content", "space-between").ek("align-items", "center")
                            .ek("gap", 8).ek("padding", "10px 12px").ek("min-height", tema::DOKUNMA_MIN).ek("border-radius", 10)
                            .ek("border", kit::kenarlik(odakli ? r.aksan : r.kenar, odakli ? 2 : 1))
                            .ek("background", r.yuzey2).ek("color", r.metin)),
                  span(ad), strong(formatKurus(deger)));
  };
  // Everything is captured by value because the confirmation may answer after this draw is gone.
  // The tip goes to the user who opened the bill, or to the current user when none is recorded.
  auto bitti = [=, onKapat = p.onKapat, businessId = p.businessId, tabId = p.tabId, garson = p.acanUser ? p.acanUser : p.userId,
                alan = p.userId, odenen = p.odenen] {
    const int64_t yeni = std::max<int64_t>(0, bahsis);
    // An unchanged tip closes without a write, so the ledger gains no pair of rows that cancel
    // out.
    if (yeni == mevcut) return onKapat();
    // Closes just after a successful write; on an exception the sheet stays open with the typed
    // amount.
    auto yaz = [=] {
      try {
        data::odeme::bahsisDegistir(businessId, tabId, canlilar, yeni, tur, garson, alan);
      } catch (const std::exception& e) {
        uyar("Bahşiş kaydedilemedi", e.what());
        return;
      }
      onKapat();
    };
    if (!bahsisYuksek(yeni, odenen)) return yaz();
    // Used for the message alone: 3500 on 10000 shows 35. Rounding means that 3001 asks although
    // it reads as 30.
    const auto oran = static_cast<int64_t>(std::llround(static_cast<double>(yeni) / static_cast<double>(odenen) * 100));
    onayla("Bahşiş yüksek görünüyor",
           formatKurus(yeni) + " bahşiş, " + formatKurus(odenen) + " tutarlı hesabın %" + std::to_string(oran) +
               "'i. Doğru mu?",
           "Evet, kaydet", OnaySecenekleri{.tehlike = false})
        .sonra([yaz](const Soz<bool>& s) {
          // A refusal or a failed dialog writes nothing and leaves the sheet open for another
          // amount.
          if (!s.hataliMi() && s.deger()) yaz();
        });
  };

  Node govde = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 10)));
  govde.cocukEkle(div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 8)
                                .ek("color", r.metinSoluk)),
                      span(style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 6)),
                           kit::ikon(tur == "kart" ? "KartIkon" : "NakitIkon", r.metinSoluk, 18),
                           p.yontemler.empty() ? std::string("Ödeme yok") : yontemlerMetni(p.yontemler)),
                      strong(formatKurus(p.odenen))));
  govde.cocukEkle(satir("bahsis", "Bahşiş tutarı", bahsis, !girdi->toplam, false));
  govde.cocukEkle(satir("toplam", "Toplam tutar", toplam, girdi->toplam, true));
  if (mevcut > 0)
    govde.cocukEkle(Ipucu(r, "Kayıtlı bahşiş " + formatKurus(mevcut) +
                                 ". Kaydedince eski kayıt ters kayıtla kapatılır, yeni tutar ayrı satır olarak yazılır — "
                                 "defterde iz kalır."));
  govde.cocukEkle(bilesen(kit::TutarGosterge, kit::TutarGostergeProps{.metin = metin->empty() ? "0" : *metin}));
  govde.cocukEkle(bilesen(kit::TutarTusTakimi,
                          kit::TutarTusTakimiProps{.deger = *metin,
                                                   .onDegis = [metin](const std::string& s) { metin.set(s); },
                                                   .hizli = {5, 10, 20, 50, 100, 200},
                                                   .onHizli = [girdi, metin](long long tl) {
                                                     // A quick amount is a tip in whole lira, so it also
                                                     // moves the edit to the tip row: 20 becomes 2000
                                                     // kuruş.
                                                     girdi.set({false, 0});
                                                     metin.set(base::kurusToInput(tl * 100));
                                                   }}));
  return bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "Bahşiş değiştir", .alt = p.baslik, .genis = p.genis,
                                                       .onKapat = p.onKapat, .kapatEtiketi = "Vazgeç",
                                                       .kapatKirmizi = true, .sagEtiket = "Bitti", .onSag = bitti,
                                                       .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::odeme

/*
 * Shows a date, with or without a time, in a box that opens a calendar panel. The day, hour and
 * minute being edited are drafts in local state, filled from the value at each opening, so an
 * abandoned edit leaves nothing behind. With the time shown, the drafts reach onDegis only through
 * "Tamam"; with the time hidden, a tap on a day is already the answer. Both ways build the result
 * with gunVeSaat, close the panel and then call onDegis.
 */
#include "app/ui/secici/tarih_saat.h"

#include <algorithm>

#include "app/base/tarih.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/secici/acilir.h"
#include "app/ui/secici/takvim.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::secici {

using base::ZamanMs;

// Works on bytes, which is enough for UTF-8: the bytes of a longer character never fall between
// '0' and '9'. "1a2" becomes "12", and a third digit is dropped.
std::string saatRakamlari(std::string_view s) {
  std::string o;
  for (char ch : s)
    if (ch >= '0' && ch <= '9' && o.size() < 2) o += ch;
  return o;
}

// Text that is too long or holds another character gives 0 instead of being cut: "123" and "5x"
// are 0, while "27" with a limit of 23 is 23. Two digits cannot overflow n. enCok must not be
// negative, or the clamp has no valid range.
int saatDegeri(std::string_view s, int enCok) {
  if (s.empty() || s.size() > 2) return 0;
  int n = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return 0;
    n = n * 10 + (ch - '0');
  }
  return std::clamp(n, 0, enCok);
}

namespace {

std::string iki(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A local day's midnight at hour:minute, seconds 0.
ZamanMs gunVeSaat(ZamanMs gun, int saat, int dakika) {
  // Rebuilds the time from the calendar day instead of adding hours to midnight, which would be
  // off on a day when the clocks change.
  const auto t = base::yerelTarih(gun);
  return base::yerelZaman(t.yil, t.ay, t.gun, saat, dakika);
}

}  // namespace

Node TarihSaatSecici(Ctx& c, const TarihSaatSeciciProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  Acilir a = useAcilir(c);
  // These hold the draft, not the value. The two texts stay empty until the first opening fills
  // them.
  auto gun = c.useState<ZamanMs>(base::gunBasi(p.deger));
  auto saat = c.useState(std::string());
  auto dakika = c.useState(std::string());

  const auto t = base::yerelTarih(p.deger);
  std::string tarih = p.mutlak ? base::trTarihYaz(base::gunAnahtari(p.deger)) : base::gunEtiketi(p.deger);
  if (!p.saatGizle) tarih += " · " + iki(t.saat) + ":" + iki(t.dakika);

  std::string kutuStil = "display:flex;align-items:center;gap:8px;box-sizing:border-box;min-height:36px;padding:0 12px;"
                         "cursor:pointer;border-radius:8px;background:" + std::string(p.uyari ? r.sariZemin : r.yuzey2) +
                         ";border:1px solid " + std::string(p.uyari ? r.sari : a.acik ? r.aksan : r.kenar) +
                         ";color:" + std::string(p.uyari ? r.sariYazi : r.metin) + ";";
  auto ac = a.ac;
  const ZamanMs deger = p.deger;
  Node kutu = div(cls("tarih-saat-kutu"), clsIf("uyari", p.uyari), attr("role", "button"), ariaLabel(p.erisimEtiketi),
                  style(kutuStil), onClick([ac, gun, saat, dakika, deger](const Olay& o) {
                    const auto d = base::yerelTarih(deger);
                    gun.set(base::gunBasi(deger));
                    saat.set(iki(d.saat));
                    dakika.set(iki(d.dakika));
                    ac(olayKutusu(o));
                  }));
  if (!p.etiket.empty())
    kutu.cocukEkle(small(cls("tarih-saat-etiket"), style("font-size:12px;font-weight:700;color:" +
                                                         std::string(r.metinSoluk) + ";"),
                         p.etiket));
  kutu.cocukEkle(span(cls("tarih-saat-deger"), style("flex:1;white-space:nowrap;"), (p.uyari ? "⚠ " : "") + tarih));
  kutu.cocukEkle(kkit::ikon("TakvimIkon", r.metinSoluk, 18));
  Node sonuc = div(cls("tarih-saat"), std::move(kutu));
  // A closed field is only the box; the calendar and its handlers are built just while the panel
  // is open.
  if (!a.acik) return sonuc;

  auto onDegis = p.onDegis;
  auto kapat = a.kapat;
  Node icerik = div(cls("tarih-saat-panel"), style("padding:12px;"));
  if (p.saatGizle) {
    // The picked day keeps the hour and minute of the current value, but its seconds become 0:
    // 14:30:45 turns into 14:30:00 on the new day.
    const int sa = t.saat, dk = t.dakika;
    icerik.cocukEkle(bilesen(Takvim, TakvimProps{.secili = p.deger,
                                                 .onSec = [onDegis, kapat, sa, dk](ZamanMs g) {
                                                   kapat();
                                                   if (onDegis) onDegis(gunVeSaat(g, sa, dk));
                                                 },
                                                 .enCok = p.enCok}));
  } else {
    // Builds one time field. The lambda borrows the colours and is used only during this
    // rendering, whereas its input handler outlives it and so copies the state handle d. Each
    // input is filtered before it is stored, so the field falls back to its digits; the range is
    // checked only at "Tamam", which lets a half-typed number stand.
    auto alan = [&](const char* sinif, const char* erisim, const Durum<std::string>& d) {
      return input(cls(sinif), type("text"), attr("inputmode", "numeric"), attr("maxlength", "2"), ariaLabel(erisim),
                   value(*d),
                   style("width:48px;height:36px;text-align:center;font-size:16px;border-radius:8px;border:1px solid " +
                         std::string(r.kenar) + ";background:" + std::string(r.yuzey2) + ";color:" +
                         std::string(r.metin) + ";"),
                   onInput([d](const Olay& o) { d.set(saatRakamlari(o.deger)); }));
    };
    // The calendar is bound to the draft day: a tap moves the highlight and leaves the panel open,
    // and the caller hears nothing yet.
    icerik.cocukEkle(bilesen(Takvim, TakvimProps{.secili = *gun,
                                                 .onSec = [gun](ZamanMs g) { gun.set(g); },
                                                 .enCok = p.enCok}));
    icerik.cocukEkle(div(cls("tarih-saat-zaman"), style("display:flex;align-items:center;gap:6px;margin-top:10px;"),
                         alan("tarih-saat-sa", "Saat", saat), span(":"), alan("tarih-saat-dk", "Dakika", dakika),
                         bilesen(kit::Buton, kit::ButonProps{.etiket = "Şu an",
                                                             .onPress = [gun, saat, dakika] {
                                                               // The clock is read once, so that the day and the
                                                               // time belong to the same moment even around
                                                               // midnight. This only fills the drafts; "Tamam" is
                                                               // still needed.
                                                               const ZamanMs n = base::simdi();
                                                               const auto d = base::yerelTarih(n);
                                                               gun.set(base::gunBasi(n));
                                                               saat.set(iki(d.saat));
                                                               dakika.set(iki(d.dakika));
                                                             },
                                                             .tur = kit::ButonTur::ikincil})));
    icerik.cocukEkle(div(style("display:flex;gap:8px;justify-content:flex-end;margin-top:12px;"),
                         bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç",
                                                             .onPress = [kapat] { kapat(); },
                                                             .tur = kit::ButonTur::ikincil}),
                         bilesen(kit::Buton, kit::ButonProps{.etiket = "Tamam", .onPress = [onDegis, kapat, gun, saat, dakika] {
                                   // The drafts are read before the panel closes, and the caller
                                   // is told last, when it is already closed. An empty field
                                   // counts as 0, so an empty hour with "30" gives 00:30.
                                   const ZamanMs v = gunVeSaat(*gun, saatDegeri(*saat, 23), saatDegeri(*dakika, 59));
                                   kapat();
                                   if (onDegis) onDegis(v);
                                 }})));
  }
  // The version with the time is allowed more height, since it has the time row and the buttons
  // below the calendar.
  sonuc.cocukEkle(bilesen(AcilirPanel, AcilirPanelProps{.kutu = a.kutu,
                                                        .onKapat = a.kapat,
                                                        .enAzGenislik = 330,
                                                        .enCokYukseklik = p.saatGizle ? 400.0 : 470.0,
                                                        .tamGenislik = true,
                                                        .icerik = std::move(icerik)}));
  return sonuc;
}

}  // namespace tabvela::ui::secici

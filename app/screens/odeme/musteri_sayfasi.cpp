#include "app/screens/odeme/musteri_sayfasi.h"

#include <algorithm>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/screens/odeme/parcalar.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::odeme {

using namespace ui;
using base::formatKurus;
using data::odeme::Musteri;
using kit::Stil;

std::vector<Musteri> musteriAra(const std::vector<Musteri>& musteriler, const std::map<std::string, int64_t>& bakiyeler,
                                const std::string& arama, KapanisTuru tur, const std::optional<std::string>& bagliId) {
  const std::string q = base::trKucuk(base::kirp(arama));
  std::vector<Musteri> o;
  for (const auto& m : musteriler) {
    if (bagliId == m.id) continue;
    const bool uyar = q.empty() || base::trKucuk(musteriTamAd(m)).find(q) != std::string::npos ||
                      (m.uyeNo && base::trKucuk(*m.uyeNo) == q) || (m.tel && m.tel->find(q) != std::string::npos);
    if (uyar) o.push_back(m);
  }
  if (tur == KapanisTuru::bakiye) {
    auto bakiye = [&](const Musteri& m) {
      const auto i = bakiyeler.find(m.id);
      return i == bakiyeler.end() ? 0 : i->second;
    };
    std::stable_sort(o.begin(), o.end(), [&](const Musteri& a, const Musteri& b) { return bakiye(a) < bakiye(b); });
  }
  return o;
}

BakiyeMetni bakiyeMetni(std::optional<int64_t> bakiye, KapanisTuru tur) {
  const int64_t b = bakiye.value_or(0);
  if (b < 0) return {"bakiye " + formatKurus(-b), true};
  if (b > 0) return {(tur == KapanisTuru::bakiye ? "eksi " : "mevcut borç ") + formatKurus(b), false};
  return {tur == KapanisTuru::bakiye ? "bakiye 0 ₺" : "", false};
}

std::pair<std::string, std::optional<std::string>> adSoyad(const std::string& yazilan) {
  const std::string t(base::kirp(yazilan));
  const size_t i = t.find(' ');
  if (i == std::string::npos) return {t, std::nullopt};
  const std::string soyad(base::kirp(t.substr(i + 1)));
  return {t.substr(0, i), soyad.empty() ? std::nullopt : std::optional<std::string>(soyad)};
}

Node MusteriSayfasi(Ctx& c, const MusteriSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto arama = c.useState(std::string());
  const bool veresiye = p.tur == KapanisTuru::veresiye;
  auto satir = [&](const Musteri& m) {
    std::string alt;
    if (m.uyeNo && !m.uyeNo->empty()) alt = "Üye " + *m.uyeNo;
    if (m.tel && !m.tel->empty()) alt += (alt.empty() ? "" : " · ") + *m.tel;
    const auto bi = p.bakiyeler.find(m.id);
    const BakiyeMetni b = bakiyeMetni(bi == p.bakiyeler.end() ? std::nullopt : std::optional<int64_t>(bi->second), p.tur);
    return button(type("button"), attr("data-musteri", m.id), bayrak("disabled", p.mesgul),
                  onClick([on = p.onSec, id = m.id] { on(id); }),
                  style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", "pointer").ek("width", "100%")
                            .ek("display", "flex").ek("justify-content", "space-between").ek("gap", 8)
                            .ek("padding", "10px 12px").ek("border", kit::kenarlik(r.kenar)).ek("border-radius", 10)
                            .ek("background", r.yuzey).ek("color", r.metin)),
                  span(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("min-width", "0")),
                       strong(musteriTamAd(m)), alt.empty() ? bos() : Ipucu(r, alt)),
                  b.metin.empty() ? bos()
                                  : span(style(Stil().ek("white-space", "nowrap").ek("font-weight", "600")
                                                   .ek("color", b.yesil ? r.yesilMetin : r.kirmiziYazi)),
                                         b.metin));
  };

  Node icerik = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
  const Musteri* bagli = nullptr;
  for (const auto& m : p.musteriler)
    if (p.bagliId == m.id) bagli = &m;
  if (bagli) {
    icerik.cocukEkle(strong("Bu siparişe bağlı"));
    icerik.cocukEkle(satir(*bagli));
    icerik.cocukEkle(bilesen(kit::Buton, kit::ButonProps{
                                             .etiket = veresiye ? "Veresiye bu müşteriye yazılsın"
                                                                : "Bu müşterinin bakiyesinden düşülsün",
                                             .onPress = [on = p.onSec, id = bagli->id] { on(id); },
                                             .tamGenislik = true, .busy = p.mesgul}));
    icerik.cocukEkle(Ipucu(r, "Başkasına yazmak için aşağıdan seç — bağ değişir ve loga yazılır."));
  }
  icerik.cocukEkle(bilesen(kit::Input, kit::InputProps{
                                           .deger = *arama, .onDegisim = [arama](const std::string& s) { arama.set(s); },
                                           .placeholder = veresiye ? "Ad veya telefon ara / yeni ad yaz…"
                                                                   : "Ad, telefon ya da üye no ara…",
                                           .autoFocus = !bagli,
                                           .erisimEtiketi = "Müşteri ara"}));
  const auto bulunan = musteriAra(p.musteriler, p.bakiyeler, *arama, p.tur, p.bagliId);
  const std::string yazilan(base::kirp(*arama));
  for (const auto& m : bulunan) icerik.cocukEkle(satir(m));
  if (bulunan.empty()) {
    if (yazilan.empty())
      icerik.cocukEkle(ui::p(bagli ? "Başka kayıtlı müşteri yok — bir ad yazıp ekleyebilirsin."
                                   : "Kayıtlı müşteri yok — bir ad yazıp ekleyebilirsin."));
    else if (veresiye)
      icerik.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "\"" + yazilan + "\" ekle ve veresiye aç",
                                                           .onPress = [on = p.onEkle, yazilan] { on(yazilan); },
                                                           .tur = kit::ButonTur::ikincil, .tamGenislik = true,
                                                           .busy = p.mesgul}));
    else
      icerik.cocukEkle(ui::p("Eşleşen müşteri yok. Müşteriyi Müşteriler ekranından ekleyip bakiye yükleyin."));
  }
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = veresiye ? "Veresiye — müşteri seç" : "Bakiyeden öde — müşteri seç",
                                      .alt = formatKurus(p.kalan) + (veresiye ? " müşterinin cari borcuna yazılacak"
                                                                              : " müşterinin bakiyesinden düşülecek"),
                                      .genis = p.genis, .onKapat = p.onKapat, .cocuk = std::move(icerik)});
}

}  // namespace tabvela::screens::odeme

#include "app/screens/tasima/kalem_tasi_modal.h"

#include <algorithm>

#include "app/base/para.h"
#include "app/data/adisyon/birlestirme.h"
#include "app/data/hub/hata.h"
#include "app/screens/adisyon/kalem_tasima.h"
#include "app/screens/tasima/hedef_secici.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/isaret_kutusu.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/ortam.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::tasima {
namespace {

using namespace ui;
using kit::Stil;
using tema::Yaricap;
using tema::Yazi;

adisyon::TasinacakKalem kural(const TasinacakSatir& s) { return {s.durum, s.gonderildi, s.kombo, s.istasyon}; }

// Confirms and moves; the sheet stays open on a refusal. Its arguments are
// its own, so it outlives the render that started it.
Soz<> kalemleriTasi(KalemTasiModalProps props, std::vector<std::string> secim, int64_t tutar, Hedef h,
                    Durum<bool> busy) {
  const std::string m = std::to_string(secim.size()) + " kalem (" + base::formatKurus(tutar) + ") " +
                        props.kaynakEtiketi + " → " + h.ad + " taşınsın mı? Bu işlem işlem geçmişine kaydedilir.";
  auto evet = onayla("Kalemleri taşı", m, "Taşı");
  if (!co_await evet) co_return;
  busy.set(true);
  std::exception_ptr hata;
  int64_t tasinan = 0;
  try {
    if (props.sunucudaBekle) {
      auto bekle = props.sunucudaBekle(secim);
      co_await bekle;
    }
    auto tasi = data::adisyon::transferItems(secim, h.id, props.sebep);
    tasinan = co_await tasi;
  } catch (...) {
    hata = std::current_exception();
  }
  busy.set(false);
  if (hata) {
    uyar("Taşınamadı", data::hub::kullaniciHatasi(hata));
    co_return;
  }
  if (props.onBitti) props.onBitti(h.id, tasinan);
}

}  // namespace

std::string tasindiMetni(int64_t n) { return std::to_string(n) + " kalem taşındı"; }

Node KalemTasiModal(Ctx& c, const KalemTasiModalProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  const auto& ortam = useOrtam(c);
  const auto kaynak = useHedefKaynagi(c);
  auto adim = c.useState<int>(1);
  auto secili = c.useState<std::vector<std::string>>(std::vector<std::string>());
  auto gorunum = c.useState<SeciciGorunum>(SeciciGorunum::Izgara);
  auto busy = c.useState<bool>(false);

  std::vector<std::string> tasinabilir;
  std::vector<adisyon::TasinacakKalem> kurallar;
  for (const auto& s : p.kalemler) {
    kurallar.push_back(kural(s));
    if (adisyon::kalemTasinabilir(kural(s), p.gonderimKapisi)) tasinabilir.push_back(s.id);
  }
  const auto bosMetin = adisyon::tasimaBosMetni(kurallar, p.gonderimKapisi);
  const auto n = static_cast<int64_t>(secili->size());
  const int64_t tutar = secilenTutar(p.kalemler, *secili);
  auto kapat = p.onKapat;

  if (*adim == 2) {
    const auto hedefler = acikTabvelaHedefleri(kaynak.kaynak, p.kaynakTabId);
    auto props = p;
    auto secim = *secili;
    auto sec = [props, secim, tutar, busy](const Hedef& h) {
      if (*busy) return;
      kalemleriTasi(props, secim, tutar, h, busy);
    };
    Node govde = div(
        cls("kalem-tasi-hedef"), style("display:flex;flex-direction:column;gap:14px"),
        bilesen(GorunumSecimi, GorunumSecimiProps{*gorunum, [gorunum](SeciciGorunum g) { gorunum.set(g); }, true, p.dar}),
        bilesen(HedefSecici,
                HedefSeciciProps{.hedefler = hedefler,
                                 .alanlar = kaynak.kaynak.alanlar,
                                 .bosMetin = "Kalem yalnız BAŞKA bir açık tabvelaya taşınabilir. Önce hedef masayı aç, "
                                             "sonra buraya dön.",
                                 .busy = *busy,
                                 .gorunum = *gorunum,
                                 .gorunumAyarla = [gorunum](SeciciGorunum g) { gorunum.set(g); },
                                 .telefon = p.dar,
                                 .pencereGenisligi = ortam.genislik,
                                 .onSec = [sec](const Hedef& h) { sec(h); }}),
        ui::p(style(Stil().ek("margin", "0").ek("color", r.metinSoluk).yazi(Yazi.yardimci)),
              "Taşınan kalem hedef tabvelanın hesabına geçer; kaynak tabvelanın toplamı düşer. İşlem geçmişine "
              "\"kalem taşındı\" olarak kaydedilir."));
    return bilesen(kit::ModalSheet,
                   kit::ModalSheetProps{.baslik = "Nereye taşınsın?",
                                        .alt = std::to_string(n) + " kalem · " + base::formatKurus(tutar),
                                        .genis = !p.dar,
                                        .enGenis = 880,
                                        .onKapat = [adim] { adim.set(1); },
                                        .kapatEtiketi = "Geri",
                                        .darTamEkran = true,
                                        .cocuk = std::move(govde)});
  }

  std::vector<Node> satirlar;
  for (const auto& s : p.kalemler) {
    const bool olur = std::find(tasinabilir.begin(), tasinabilir.end(), s.id) != tasinabilir.end();
    const bool isaretli = std::find(secili->begin(), secili->end(), s.id) != secili->end();
    const std::string id = s.id;
    satirlar.push_back(
        button(type("button"), cls("kalem-tasi-satir"), attr("data-kalem", s.id), bayrak("disabled", !olur),
               attr("aria-pressed", isaretli ? "true" : "false"),
               style(Stil()
                         .ek("display", "flex")
                         .ek("align-items", "center")
                         .ek("gap", "12px")
                         .ek("width", "100%")
                         .ek("min-height", 56)
                         .ek("padding", "8px 12px")
                         .ek("text-align", "left")
                         .ek("border-radius", Yaricap.md)
                         .ek("border", kit::kenarlik(isaretli ? r.aksan : r.kenar, isaretli ? 2 : 1))
                         .ek("background", isaretli ? r.aksanZemin : r.yuzey)
                         .ek("color", olur ? r.metin : r.metinSoluk)
                         .ek("cursor", olur ? "pointer" : "default")),
               onClick([secili, id, olur] {
                 if (!olur) return;
                 auto v = *secili;
                 auto it = std::find(v.begin(), v.end(), id);
                 if (it == v.end()) v.push_back(id);
                 else v.erase(it);
                 secili.set(v);
               }),
               kit::isaretKutusu(r, isaretli),
               div(style("flex:1;min-width:0;display:flex;flex-direction:column;gap:2px"),
                   span(cls("kit-tek-satir"), style(Stil().yazi(Yazi.govdeGuclu)),
                        (s.miktar > 1 ? std::to_string(s.miktar) + "× " : std::string()) + s.ad),
                   span(style(Stil().ek("color", r.metinSoluk).yazi(Yazi.yardimci)),
                        adisyon::kalemAltMetni(kural(s), p.gonderimKapisi))),
               span(style(Stil().yazi(Yazi.govdeGuclu).ek("white-space", "nowrap")),
                    s.ikram ? std::string("İkram") : base::formatKurus(s.tutar)))
            .anahtar(s.id));
  }
  const bool hepsi = !tasinabilir.empty() && secili->size() == tasinabilir.size();
  Node govde = div(
      cls("kalem-tasi-secim"), style("display:flex;flex-direction:column;gap:10px"),
      bosMetin ? div(cls("kalem-tasi-bos"),
                     style(Stil().ek("padding", "16px").ek("border-radius", Yaricap.md).ek("background", r.panel).ek("color", r.metinPanel)),
                     strong(bosMetin->baslik),
                     bosMetin->aciklama.empty() ? bos() : ui::p(style("margin:6px 0 0"), bosMetin->aciklama))
               : bos(),
      tasinabilir.empty()
          ? bos()
          : div(style("display:flex;justify-content:flex-end"),
                bilesen(kit::Buton, kit::ButonProps{.etiket = hepsi ? "Seçimi temizle" : "Tümünü seç",
                                                    .onPress = [secili, hepsi, tasinabilir] {
                                                      secili.set(hepsi ? std::vector<std::string>() : tasinabilir);
                                                    },
                                                    .tur = kit::ButonTur::ikincil})),
      div(style("display:flex;flex-direction:column;gap:6px"), std::move(satirlar)));
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = "Kalem taşı",
                                      .alt = "Yalnız mutfağa/bara gitmiş kalemler taşınabilir",
                                      .genis = !p.dar,
                                      .enGenis = 640,
                                      .onKapat = [kapat] { if (kapat) kapat(); },
                                      .altAksiyon = bilesen(kit::Buton,
                                                            kit::ButonProps{.etiket = n > 0 ? std::to_string(n) +
                                                                                                  " kalemi taşı →"
                                                                                            : "Kalem seç",
                                                                            .onPress = [adim] { adim.set(2); },
                                                                            .buyuk = true,
                                                                            .tamGenislik = true,
                                                                            .disabled = n == 0}),
                                      .kapatEtiketi = "Vazgeç",
                                      .darTamEkran = true,
                                      .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::tasima

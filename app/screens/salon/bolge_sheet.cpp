// The area sheet: name, print profile and order; delete with its tables,
// refused while one of them has an open bill.
#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/data/salon/geometri.h"
#include "app/data/salon/yazmalar.h"
#include "app/screens/salon/sayfalar.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/form.h"
#include "app/ui/onay.h"

namespace tabvela::screens::salon {

using namespace ui;
namespace ds = data::salon;

namespace {

// Draws the sheet that adds or edits one area, and returns it as a Node built from the props and
// the sheet's own state. Name and profile stay in that state until kaydet writes them, through
// addArea for a new area and updateArea for an existing one. The order buttons and sil write at
// once, without waiting for kaydet. Closing, and the cleanup after a delete, are left to the
// parent through onKapat and onSilindi. The helper here yields the ids in list order, which is
// what reindexAreas is given.
std::vector<std::string> sirayla(const std::vector<Bolge>& bolgeler) {
  std::vector<std::string> o;
  for (const auto& b : bolgeler) o.push_back(b.id);
  return o;
}

}  // namespace

Node BolgeSheet(Ctx& c, const BolgeSheetProps& pr) {
  auto ad = c.useState(pr.bolge ? pr.bolge->ad : std::string());
  auto profil = c.useState(pr.bolge ? pr.bolge->yazdirmaProfiliId : std::nullopt);
  auto denendi = c.useState(false);
  auto calisiyor = c.useState(false);
  // The new record's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);
  auto hata = c.useState(std::string());

  const bool yeni = !pr.bolge;
  // Counted from the tables the parent passed in. masaSayisi feeds the subtitle and the delete
  // question, while a doluSayisi above zero blocks the delete. A table whose alanId holds no value
  // equals no area id and is not counted.
  int masaSayisi = 0, doluSayisi = 0;
  if (pr.bolge)
    for (const auto& m : pr.masalar)
      if (m.alanId == pr.bolge->id) {
        ++masaSayisi;
        if (pr.dolu.count(m.id)) ++doluSayisi;
      }
  // An empty name is reported after the first try to save, not while the sheet is freshly open. A
  // name of nothing but spaces counts as empty, because the test is made on the result of kirp.
  const std::string adHata = *denendi && base::kirp(*ad).empty() ? "Bölge adı gerekli" : "";

  // kaydet is a coroutine that can finish after this render is over, so it captures copies and
  // state handles, not the reference pr.
  const std::string isletme = pr.isletme;
  const std::optional<Bolge> bolge = pr.bolge;
  const int64_t adet = static_cast<int64_t>(pr.bolgeler.size());
  const auto onKapat = pr.onKapat;
  auto kaydet = [ad, profil, denendi, calisiyor, hata, isletme, bolge, adet, onKapat, istek]() -> Soz<> {
    // The button and the input's onGonder both run kaydet, so the check belongs here as well as in
    // the button's busy flag.
    if (*calisiyor) co_return;
    denendi.set(true);
    if (base::kirp(*ad).empty()) co_return;
    calisiyor.set(true);
    try {
      if (bolge) {
        // The sheet has no field for the size. The area's own en and boy go through alanBoyutu and
        // back into the update, which expects them beside the name.
        const auto boyut = ds::alanBoyutu(bolge->en, bolge->boy);
        co_await ds::updateArea(bolge->id, *ad, boyut.en, boyut.boy, *profil);
      } else {
        // adet is the number of areas before the add, so the new one goes behind the others: with
        // two areas at positions 0 and 1 it is sent as 2.
        co_await ds::addArea(istek.id(), isletme, *ad, adet, ds::KANVAS_EN, ds::KANVAS_BOY);
      }
      // State is written before onKapat, because the parent reacts to onKapat by dropping this
      // sheet.
      calisiyor.set(false);
      onKapat();
      co_return;
    } catch (...) {
      // The sheet stays open with the typed name, the message appears above the field, and the
      // user can press save again under the same id.
      hata.set(base::hataMetni(std::current_exception()));
    }
    // Reached after a failure only, as the successful path has already returned. Without it the
    // button would stay busy and no retry would get past the first check.
    calisiyor.set(false);
  };
  const auto onSilindi = pr.onSilindi;
  auto sil = [bolge, masaSayisi, doluSayisi, onKapat, onSilindi]() -> Soz<> {
    if (!bolge) co_return;
    const std::string adi = "“" + bolge->ad + "”";
    // This looks at the open bills the page knew when the sheet was drawn. A refusal that comes
    // later, from deleteArea itself, ends in the catch below.
    if (doluSayisi) {
      uyar("Bölge silinemez", adi + " içindeki bazı masalarda açık tabvela var. Önce o hesapları kapat.");
      co_return;
    }
    const std::string metin =
        masaSayisi ? adi + " ve içindeki " + std::to_string(masaSayisi) +
                         " masa silinsin mi? Masaların geçmiş tabvelaları raporlarda kalır, masalar listeden kalkar."
                   : adi + " silinsin mi?";
    const bool evet = co_await onayla("Bölgeyi sil", metin, "Sil");
    if (!evet) co_return;
    try {
      co_await ds::deleteArea(bolge->id);
      // onSilindi runs first so that the parent can let go of the deleted area as its chosen tab,
      // then the sheet closes. If deleteArea throws, neither is called and the sheet remains.
      onSilindi();
      onKapat();
    } catch (...) {
      hataGoster(std::current_exception());
    }
  };

  // Order: swap with a neighbour and write every area's position.
  Node sira = bos();
  // With a single area there is nothing to swap, so the row is left out. A new area has no place
  // in the list yet and gets no row either.
  if (pr.bolge && pr.bolgeler.size() > 1) {
    size_t konum = 0;
    for (size_t i = 0; i < pr.bolgeler.size(); ++i)
      if (pr.bolgeler[i].id == pr.bolge->id) konum = i;
    const auto tasi = [liste = pr.bolgeler, konum](int yon) -> ui::Islev<Soz<>()> {
      return [liste, konum, yon]() -> Soz<> {
        // yon is -1 or 1. For konum 0 and yon -1 the unsigned sum wraps to the largest size_t, so
        // the one comparison below catches a step off either end.
        const size_t hedef = konum + yon;
        if (hedef >= liste.size()) co_return;
        auto yeniSira = sirayla(liste);
        // For areas A, B, C with konum 1 and yon -1 the ids become B, A, C, and that full list is
        // sent.
        std::swap(yeniSira[konum], yeniSira[hedef]);
        try {
          co_await ds::reindexAreas(yeniSira);
        } catch (...) {
          hataGoster(std::current_exception());
        }
      };
    };
    sira = div(attr("style", "display:flex;align-items:center;gap:8px;flex-wrap:wrap"),
               span("Sıra: " + std::to_string(konum + 1) + "/" + std::to_string(pr.bolgeler.size())),
               bilesen(kit::Buton, kit::ButonProps{.etiket = "↑ Yukarı", .onPress = tasi(-1), .tur = kit::ButonTur::ikincil,
                                                   .kucuk = true, .disabled = konum == 0}),
               bilesen(kit::Buton, kit::ButonProps{.etiket = "↓ Aşağı", .onPress = tasi(1), .tur = kit::ButonTur::ikincil,
                                                   .kucuk = true, .disabled = konum + 1 == pr.bolgeler.size()}));
  }
  Node profiller = bos();
  // addArea takes no profile, so the chips are offered for an existing area only. A chip changes
  // the state, and the choice is stored by kaydet.
  if (pr.bolge) {
    std::vector<Node> cipler;
    // "Yok" stands for no value and is lit when none is set. If the area's profile is not among
    // pr.profiller, no chip is lit and saving sends the stored id back unchanged.
    cipler.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = "Yok", .aktif = !*profil, .onPress = [profil] { profil.set(std::nullopt); }}));
    for (const auto& y : pr.profiller)
      cipler.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = y.ad, .aktif = *profil == y.id,
                                                       .onPress = [profil, id = y.id] { profil.set(id); }})
                           .anahtar(y.id));
    profiller = bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Yazdırma profili",
                                                      .ipucu = "Bu bölgedeki masaların fişini hangi yazıcı grubu bassın.",
                                                      .cocuk = div(attr("style", "display:flex;flex-wrap:wrap;gap:8px"), parca(std::move(cipler)))});
  }

  Node altlik = div(
      attr("style", "display:flex;gap:8px;justify-content:flex-end;flex-wrap:wrap"),
      yeni ? bos() : bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil", .onPress = sil, .tur = kit::ButonTur::tehlike}),
      bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç", .onPress = [onKapat] { onKapat(); }, .tur = kit::ButonTur::ikincil}),
      bilesen(kit::Buton, kit::ButonProps{.etiket = yeni ? "Ekle" : "Kaydet", .onPress = kaydet, .busy = *calisiyor}));
  return bilesen(
      kit::ModalSheet,
      kit::ModalSheetProps{
          .baslik = yeni ? "Yeni bölge" : "Bölgeyi düzenle",
          .alt = yeni ? "" : std::to_string(masaSayisi) + " masa bu bölgede",
          .genis = true,
          .onKapat = [onKapat] { onKapat(); },
          .altAksiyon = std::move(altlik),
          .cocuk = div(cls("bolge-sheet"), attr("style", "display:flex;flex-direction:column;gap:14px"),
                       hata->empty() ? bos() : div(cls("kutu kutu-kirmizi"), p(*hata)),
                       bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Bölge adı", .hata = adHata,
                                                             .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                                              .deger = *ad,
                                                                                              .onDegisim = [ad](const std::string& v) { ad.set(v); },
                                                                                              .placeholder = "ör. Salon, Bahçe, Teras",
                                                                                              .ad = "bolge-adi",
                                                                                              .autoFocus = yeni,
                                                                                              .onGonder = kaydet,
                                                                                              .hataliCerceve = !adHata.empty()})}),
                       std::move(profiller), std::move(sira))});
}

}  // namespace tabvela::screens::salon

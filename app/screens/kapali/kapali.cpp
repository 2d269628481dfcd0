// "/kapali": the closed bills of a chosen day, read from the backend, with
// the receipt actions and reopening. It needs a connection.
#include <set>

#include "app/data/adisyon/okumalar.h"
#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/data/kanca/isletme.h"
#include "app/data/odeme/kapali_listeler.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/odeme/fis_islemleri.h"
#include "app/screens/odeme/geri_ac.h"
#include "app/screens/odeme/kapali_kancalari.h"
#include "app/screens/odeme/kapali_satirlari.h"
#include "app/screens/odeme/parcalar.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::kapali {
namespace {

using namespace ui;
using base::formatKurus;
using kit::Stil;

// What the receipt sheet needs from a row, copied by value when the row's button is pressed. The
// open sheet therefore does not depend on that row still being in the list after a reload. net is
// in kuruş, like the amount drawn on the row.
struct Secili {
  std::string id, baslik;
  std::optional<std::string> tableId, tip;
  int64_t net = 0;
  bool operator==(const Secili&) const = default;
};

// The chosen day in gun decides the range that is read, the rows are built from that list, and a
// press on a row fills secili, which opens the sheet. The hooks all run before the permission
// returns, so their order is the same in each render; a new hook belongs above those returns too.
Node KapaliEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  const int genislik = cerceve::useIcerikGenislik(c);
  const auto& r = tema::useRenkler(c);
  auto* yon = &useYonlendirici(c);
  // Holds the start of a day, at first today. The day buttons keep this rule by passing their
  // result through gunBasi.
  auto gun = c.useState(base::gunBasi(base::simdi()));
  auto secili = c.useState<std::optional<Secili>>(std::nullopt);
  // Either right opens the page. The single actions are checked again further down, so someone
  // with only "iade" sees the rows but no reopen button.
  const bool yetkili = izin.can("tabvela_geri_ac") || izin.can("iade");
  const auto aralik = base::gunAraligi(*gun);
  // The last argument holds the read back until the permissions are loaded and one of the two
  // rights is present.
  const auto liste = data::odeme::useClosedTabs(c, isletme, aralik.startUtc, aralik.endUtc, izin.hazir && yetkili);
  const auto masaAdlari = odeme::useMasaAdlari(c);
  const auto acikTablar = data::adisyon::useOpenTabs(c);

  auto ekran = [&](Node icerik) { return odeme::KapaliSayfa(r, "kapali", "Kapalı Tabvelalar", std::move(icerik)); };
  // Must come before the refusal below: while the permissions are loading, yetkili says nothing
  // reliable, and a permitted user could be shown the refusal.
  if (!izin.hazir) return bilesen(kit::Yukleniyor);
  if (!yetkili) return ekran(p("Kapanmış tabvelalarda işlem yapma yetkiniz yok."));

  // The tables that have an open tab right now, for telling the reopen action whether a closed
  // tab's old table is taken. Open tabs without a table_id add nothing.
  std::set<std::string> doluMasalar;
  for (const auto& t : acikTablar.data)
    if (auto m = t.metin("table_id")) doluMasalar.insert(*m);

  // Stops the forward button at today, and is handed to the sheet as well.
  const bool bugun = base::ayniGun(*gun, base::simdi());
  // The steps aim at the middle of the target day and then cut back to its start. From Monday
  // 00:00, minus half a day is Sunday noon and plus one and a half days is Tuesday noon. The half
  // day of slack keeps the result on the right date even when a clock change makes a day 23 or 25
  // hours long.
  Node gunCubugu = div(
      cls("kapali-gun"), style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 8)),
      bilesen(kit::Buton, kit::ButonProps{.etiket = "‹", .onPress = [gun] { gun.set(base::gunBasi(*gun - base::GUN_MS / 2)); },
                                         .tur = kit::ButonTur::ikincil}),
      strong(style(Stil().ek("flex", "1").ek("text-align", "center")), base::gunEtiketi(*gun)),
      bilesen(kit::Buton, kit::ButonProps{.etiket = "›",
                                         .onPress = [gun] { gun.set(base::gunBasi(*gun + base::GUN_MS + base::GUN_MS / 2)); },
                                         .tur = kit::ButonTur::ikincil, .disabled = bugun}));

  Node satirlar = div(cls("kapali-satirlari"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
  // The three texts apply only to an empty list, so rows that are already there stay visible
  // during a reload or after a failed one. "No closed tabs" comes last because it is true only
  // once the read has finished without an error.
  if (liste.hata && liste.satirlar.empty()) satirlar.cocukEkle(p("Okunamadı: " + *liste.hata));
  else if (!liste.hazir && liste.satirlar.empty()) satirlar.cocukEkle(p("Yükleniyor…"));
  else if (liste.satirlar.empty()) satirlar.cocukEkle(p(style(Stil().ek("color", r.metinSoluk)), "Bu gün kapanan tabvela yok."));
  const bool geriAcabilir = izin.can("tabvela_geri_ac");
  for (const auto& t : liste.satirlar) {
    // A record with iadeOf set is a refund that points back to a sale. It gets its own subtitle, a
    // red amount and a badge in place of the action buttons.
    const bool iade = t.iadeOf.has_value();
    const std::string baslik = odeme::kapaliBaslik(t.tip, t.tableId, masaAdlari);
    const int64_t net = base::netKurus(static_cast<double>(t.brut), t.iskontoTip.value_or(""),
                                       static_cast<double>(t.iskontoDeger));
    std::string alt = iade ? "İADE KAYDI — bir satışın geri dönüşü" : base::saatEtiketi(t.kapandiAt.value_or("")) + " kapandı";
    // The head count is added only for sales and only when it is above zero: 4 appends " · 4
    // kişi", while 0 or a missing value appends nothing.
    if (!iade && t.kisiSayisi && *t.kisiSayisi > 0) alt += " · " + std::to_string(*t.kisiSayisi) + " kişi";
    Node eylemler = div(style(Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")));
    if (iade) {
      eylemler.cocukEkle(bilesen(kit::Rozet, kit::RozetProps{.metin = "İade", .ton = kit::RozetTon::kirmizi}));
    } else {
      // Copied into the press handler, which runs long after this loop iteration and its t are
      // gone.
      const Secili s{t.id, baslik, t.tableId, t.tip, net};
      eylemler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Fiş işlemleri",
                                                            .onPress = [secili, s] { secili.set(s); },
                                                            .tur = kit::ButonTur::ikincil}));
      if (geriAcabilir) {
        // The last field says whether the tab's table is occupied by another open tab. It is false
        // for a tab without a table, and tableId is tested first so that an empty optional is not
        // dereferenced.
        const odeme::GeriAcGirdisi g{t.id, isletme, personel, baslik, net, t.tableId,
                                     t.tableId && doluMasalar.count(*t.tableId) > 0};
        // Reopening is asynchronous, so the navigation waits in the continuation. It happens only
        // if the call did not fail and returned a route; hataliMi is asked before deger is read.
        eylemler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Geri Aç", .onPress = [g, yon] {
                                                                odeme::tabvelaGeriAc(g).sonra(
                                                                    [yon](const Soz<std::optional<std::string>>& s) {
                                                                      if (!s.hataliMi() && s.deger()) yon->push(*s.deger());
                                                                    });
                                                              }}));
      }
    }
    // Each row is keyed by its tab id, which ties it to the tab and not to its position in the
    // list.
    satirlar.cocukEkle(
        div(cls("kapali-satir"), attr("data-tab", t.id),
            style(Stil().ek("background", r.yuzey).ek("border", kit::kenarlik(r.kenar)).ek("border-radius", 12)
                      .ek("padding", "10px 12px").ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)
                      .ek("align-items", "center")),
            div(style(Stil().ek("flex", "1 1 160px").ek("min-width", "0").ek("display", "flex").ek("flex-direction", "column")),
                strong(style(Stil().ek("overflow-wrap", "anywhere")), baslik),
                small(style(Stil().ek("color", r.metinSoluk)), alt)),
            strong(style(Stil().ek("white-space", "nowrap").ekIf(iade, "color", r.kirmiziYazi)), formatKurus(net)),
            std::move(eylemler))
            .anahtar(t.id));
  }

  Node sheet = bos();
  if (secili->has_value()) {
    // The first star reads the state and the second the optional inside it, which the test above
    // has shown to be filled. Clearing secili in onKapat is what closes the sheet.
    const Secili s = **secili;
    // The sheet receives each right separately and not the combined yetkili. Its wide form starts
    // at a content width of 700.
    sheet = bilesen(odeme::FisIslemleriSheet,
                    odeme::FisIslemleriProps{.tabId = s.id, .baslik = s.baslik, .tableId = s.tableId,
                                             .kanal = s.tip.value_or(""), .odenen = s.net, .bugun = bugun,
                                             .genis = genislik >= 700, .userId = personel, .businessId = isletme,
                                             .iadeYetkisi = izin.can("iade"), .geriAcYetkisi = geriAcabilir,
                                             .yontemYetkisi = izin.can("odeme_iptal"),
                                             .onAc = [yon](const std::string& rota) { yon->push(rota); },
                                             .onKapat = [secili] { secili.set(std::nullopt); }});
  }
  return ekran(parca(std::move(gunCubugu), std::move(satirlar), std::move(sheet)));
}

}  // namespace
}  // namespace tabvela::screens::kapali

TABVELA_EKRAN("kapali", tabvela::screens::kapali::KapaliEkrani);

#include "app/screens/adisyon/grup_siparisi.h"

#include "app/base/hata_kuyusu.h"
#include "app/data/adisyon/grup_siparisi.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/hub/hata.h"
#include "app/screens/adisyon/baslik.h"
#include "app/screens/adisyon/eylem_sayfasi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::adisyon {

using namespace ui;
using kit::Stil;

namespace {

Soz<> grubaYaz(ui::Islev<Soz<>()> hazirla, std::string b, std::string tab, std::string masa) {
  if (hazirla) co_await hazirla();
  co_await data::adisyon::grupaKatil(std::move(b), std::move(tab), std::move(masa));
}

Soz<> gruptanYaz(ui::Islev<Soz<>()> hazirla, std::string tab) {
  if (hazirla) co_await hazirla();
  co_await data::adisyon::gruptanCik(std::move(tab));
}

// Out of the group, the held lines go on their own; under the send gate they
// wait for "Kaydet" like any other line.
void kendiBasinaGonder(bool gonderimKapisi, const std::string& tabId) {
  if (gonderimKapisi) return;
  try {
    data::adisyon::tutulanlariGonder(tabId);
  } catch (...) {
    uyar("Kaydedilemedi", base::hataMetni(std::current_exception()));
  }
}

struct GrupMasasi {
  std::string id, etiket;
};

}  // namespace

Node GrupCipi(Ctx& c, const GrupCipiProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto masalar = data::adisyon::useTables(c);
  const auto alanlar = data::adisyon::useAreaList(c);
  auto acik = c.useState(false);
  auto mesgul = c.useState(false);  // one join or leave at a time

  auto katil = [acik, mesgul, p](const std::string& masa) {
    acik.set(false);
    if (*mesgul) return;
    mesgul.set(true);
    grubaYaz(p.hazirla, p.businessId, p.tabId, masa).sonra([mesgul](const Soz<>& s) {
      mesgul.set(false);
      if (s.hataliMi()) uyar("Gruba eklenemedi", data::hub::kullaniciHatasi(s.hata()));
    });
  };
  auto bas = [acik, mesgul, p] {
    if (*mesgul) return;
    if (!p.grupta) return acik.set(true);
    onayla("Gruptan çıkar", "Bu satış grup fişinden çıkarılsın mı? Kalemleri kendi başına mutfağa gider.", "Çıkar")
        .sonra([mesgul, p](const Soz<bool>& s) {
          if (s.hataliMi() || !s.deger() || *mesgul) return;
          mesgul.set(true);
          gruptanYaz(p.hazirla, p.tabId).sonra([mesgul, p](const Soz<>& y) {
            mesgul.set(false);
            if (y.hataliMi()) return uyar("Çıkarılamadı", data::hub::kullaniciHatasi(y.hata()));
            kendiBasinaGonder(p.gonderimKapisi, p.tabId);
          });
        });
  };
  Node cip = span(attr("data-grup-cipi", ""),
                  bilesen(kit::Cip, kit::CipProps{.etiket = "Grup siparişi", .aktif = p.grupta, .onPress = bas}));
  if (!*acik) return cip;

  // In the floor's own order.
  std::vector<GrupMasasi> liste;
  for (const auto& m : data::adisyon::useTablesSonucu(masalar.data)) {
    BaslikGirdisi g{.cokAlan = alanlar.data.size() > 1};
    g.masa.ad = m.ad;
    for (const auto& a : alanlar.data)
      if (a.metin("id") == m.areaId) g.masa.alan = a.metin("ad");
    liste.push_back({m.id.value_or(""), adisyonBasligi(g)});
  }
  Node satirlar = div(cls("grup-masalari"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
  for (const auto& m : liste) {
    const std::string id = m.id;
    satirlar.cocukEkle(sayfaSatiri(r, {.sinif = "grup-masasi", .veriAdi = "data-grup-masa", .veri = id,
                                       .etiket = m.etiket, .onPress = [katil, id] { katil(id); }})
                           .anahtar(id));
  }
  if (liste.empty())
    satirlar.cocukEkle(ui::p(style(Stil().ek("margin", 0).ek("color", r.metinAcik)), "Tanımlı masa yok."));
  Node govde = div(attr("data-sayfa", "grup-masasi"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12).ek("color", r.metin)),
                   std::move(satirlar),
                   ui::p(style(Stil().ek("margin", 0).ek("font-size", 13).ek("color", r.metinAcik)),
                         "Aynı masaya daha önce grup açıldıysa bu satış o gruba katılır — yeni grup açılmaz."));
  return parca(std::move(cip),
               bilesen(kit::ModalSheet, {.baslik = "Grup için masa seç",
                                         .alt = "Bu masaya girilen tüm siparişler mutfağa TEK FİŞ olarak gider.",
                                         .onKapat = [acik] { acik.set(false); },
                                         .cocuk = std::move(govde)}));
}

void useGrupaKatilma(Ctx& c, const GrupaKatilma& g) {
  auto& denenen = c.useRef<std::string>();  // the bill whose join was asked for
  auto* denenenP = &denenen.current;
  auto* yon = &useYonlendirici(c);
  const bool katilmali = g.hedefMasa && g.kayitli && !g.grupta;
  c.useEffect(
      [katilmali, g, denenenP, yon] {
        if (!katilmali || *denenenP == g.tabId) return;
        *denenenP = g.tabId;
        grubaYaz(g.hazirla, g.businessId, g.tabId, *g.hedefMasa).sonra([g, yon](const Soz<>& s) {
          if (!s.hataliMi()) return;
          base::hataBildir("grup", s.hata());
          kendiBasinaGonder(g.gonderimKapisi, g.tabId);
          yon->replace("/satis?yeni=" + g.tabId);
        });
      },
      katilmali, g.tabId);
}

Node HazirBildirCipi(Ctx& c, const HazirBildirCipiProps& p) {
  const bool acik = data::adisyon::useMisafirMesajlariAcik(c, p.businessId, p.gorunur);
  auto bekliyor = c.useState(false);
  if (!p.gorunur || !acik) return ui::bos();
  auto bas = [bekliyor, b = p.businessId, tab = p.tabId] {
    if (*bekliyor) return;
    bekliyor.set(true);
    data::adisyon::siparisHazirBildir(b, tab).sonra([bekliyor](const Soz<std::string>& s) {
      bekliyor.set(false);
      if (s.hataliMi()) return uyar("Gönderilemedi", data::hub::kullaniciHatasi(s.hata()));
      uyar("WhatsApp", data::adisyon::siparisHazirMetni(s.deger()));
    });
  };
  return span(attr("data-hazir-bildir", ""),
              bilesen(kit::Cip, kit::CipProps{.etiket = *bekliyor ? "…" : "Hazır bildir", .onPress = bas}));
}

}  // namespace tabvela::screens::adisyon

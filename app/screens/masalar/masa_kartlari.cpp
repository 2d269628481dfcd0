#include "app/screens/masalar/masa_kartlari.h"

#include "app/base/para.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::masalar {
namespace {

using namespace ui;
using adisyon::MasaDurumu;
using kit::Stil;
using tema::Yaricap;
using tema::Yazi;

// A state's colours: background, border, text, chip and divider.
struct KartRengi {
  std::string_view zemin, kenar, yazi, cip, ayrac;
};
KartRengi kartRengi(const tema::Renkler& r, MasaDurumu d) {
  switch (d) {
    case MasaDurumu::Bos: return {r.yuzey, r.kenar, r.metin, r.yesilZemin, r.kenar};
    case MasaDurumu::Kilitli: return {r.panel, r.kenarGuclu, r.metinPanel, r.yuzey2, r.kenarGuclu};
    case MasaDurumu::Kritik: return {r.kirmiziZemin, r.kirmizi, r.kirmiziYazi, r.kirmiziDolgu, r.kirmizi};
    case MasaDurumu::Taslak: return {r.maviZemin, r.mavi, r.maviYazi, r.mavi, r.mavi};
    case MasaDurumu::Sessiz: return {r.sariZemin, r.sari, r.sariYazi, r.sari, r.sari};
    case MasaDurumu::Kismi: return {r.bilgiZemin, r.mavi, r.bilgiYazi, r.mavi, r.mavi};
    case MasaDurumu::Hazir: return {r.yesilZemin, r.yesil, r.yesilMetin, r.yesil, r.yesil};
    case MasaDurumu::AcikSiparis: return {r.aksanZemin, r.aksan, r.aksanYazi, r.aksan, r.aksan};
  }
  return {r.yuzey, r.kenar, r.metin, r.yuzey2, r.kenar};
}

std::string durumAdi(MasaDurumu d) {
  switch (d) {
    case MasaDurumu::Bos: return "bos";
    case MasaDurumu::Kilitli: return "kilitli";
    case MasaDurumu::Kritik: return "kritik";
    case MasaDurumu::Taslak: return "taslak";
    case MasaDurumu::Sessiz: return "sessiz";
    case MasaDurumu::Kismi: return "kismi";
    case MasaDurumu::Hazir: return "hazir";
    case MasaDurumu::AcikSiparis: return "acikSiparis";
  }
  return "";
}

Node Isaret(const tema::Renkler& r, const SahipIsareti& s) {
  const auto renk = s.benim ? r.yesil : s.turuncu ? r.turuncu : r.kirmizi;
  return span(cls("masa-sahip"),
              style(Stil()
                        .ek("display", "inline-flex")
                        .ek("align-items", "center")
                        .ek("justify-content", "center")
                        .ek("width", 24)
                        .ek("height", 24)
                        .ek("flex", "none")
                        .ek("border-radius", Yaricap.full)
                        .ek("background", renk)
                        .ek("color", "#ffffff")
                        .yazi(Yazi.ipucu)),
              s.benim ? kit::ikon("KisiIkon", "#ffffff", 14) : Node::metin(s.harf));
}

}  // namespace

Node MasaKartlari(Ctx& c, const MasaKartlariProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  std::vector<Node> o;
  for (const auto& k : p.kartlar) {
    const KartRengi renk = kartRengi(r, k.durum);
    const bool bosMu = k.durum == MasaDurumu::Bos;
    const bool kilitli = k.durum == MasaDurumu::Kilitli;
    const auto bosMetin = adisyon::bosMasaMetni(k.kapasite);
    const std::string serit = adisyon::seritMetni(k.durum);
    auto ac = p.ac;
    const std::string id = k.masaId;
    auto dokun = [ac, id, kilitli] {
      if (kilitli) {
        uyar("Bu masa sende değil", "Bu masaya başka bir personel bakıyor.");
        return;
      }
      if (ac) ac(id);
    };
    const auto tutar = k.acik ? kartTutari(k.durum, *k.acik) : KartTutari{};
    const bool kismi = k.durum == MasaDurumu::Kismi;
    std::vector<Node> govde;
    if (p.kompakt) {
      govde.push_back(div(style("display:flex;align-items:center;gap:6px;width:100%"),
                          span(cls("kit-tek-satir"), style(Stil().ek("flex", "1").yazi(Yazi.onemli)), k.ad),
                          k.isaret ? Isaret(r, *k.isaret) : bos()));
      if (bosMu) {
        govde.push_back(span(style(Stil().yazi(Yazi.yardimci)), bosMetin.vip ? "VIP" : "Boş"));
      } else {
        govde.push_back(span(style(Stil().yazi(Yazi.yardimci)), kilitli ? std::string("Kilitli") : k.sure));
        if (!kilitli) govde.push_back(span(style(Stil().yazi(Yazi.govdeGuclu)), tutar.metin));
        const std::string rozet = adisyon::kompaktRozet(k.durum);
        if (!rozet.empty())
          govde.push_back(span(cls("masa-rozet"),
                               style(Stil()
                                         .ek("padding", "1px 6px")
                                         .ek("border-radius", Yaricap.xs)
                                         .ek("background", renk.cip)
                                         .ek("color", "#ffffff")
                                         .yazi(Yazi.ipucu)),
                               rozet));
      }
    } else {
      // Header: name, owner mark and the pill.
      govde.push_back(div(
          style("display:flex;align-items:center;gap:8px;width:100%"),
          span(cls("kit-tek-satir"), style(Stil().ek("flex", "1").yazi(Yazi.altBaslik)), k.ad),
          k.isaret ? Isaret(r, *k.isaret) : bos(),
          span(cls("masa-hap"),
               style(Stil()
                         .ek("padding", "2px 8px")
                         .ek("border-radius", Yaricap.full)
                         .ek("background", bosMu ? std::string_view(r.yesilZemin) : std::string_view(r.yuzey))
                         .ek("color", bosMu ? r.yesilMetin : renk.yazi)
                         .ek("white-space", "nowrap")
                         .yazi(Yazi.ipucu)),
               ustHap(k.durum, k.acanAd, k.sure))));
      govde.push_back(div(style(Stil().ek("width", "100%").ek("height", 1).ek("background", renk.ayrac).ek("opacity", "0.5"))));
      if (bosMu) {
        govde.push_back(div(style("display:flex;align-items:center;gap:6px"),
                            bosMetin.vip ? kit::ikon("YildizIkon", renk.yazi, 16) : bos(),
                            span(style(Stil().yazi(Yazi.onemli)), bosMetin.baslik)));
        govde.push_back(span(style(Stil().yazi(Yazi.yardimci)), bosMetin.alt));
      } else {
        govde.push_back(div(style("display:flex;flex-direction:column;gap:2px"),
                            span(style(Stil().yazi(Yazi.ipucu).ek("opacity", "0.85")), tutar.etiket),
                            span(style(Stil().yazi(Yazi.tutar)), tutar.metin),
                            kismi ? span(style(Stil().yazi(Yazi.yardimci).ek("text-decoration", "line-through")),
                                         base::formatKurus(k.acik->net(), base::ParaBicim{.kurussuz = true}))
                                  : bos()));
        const bool noktali = k.durum == MasaDurumu::Taslak || k.durum == MasaDurumu::Hazir;
        const bool saatli = k.durum == MasaDurumu::Kritik || k.durum == MasaDurumu::Sessiz;
        if (!serit.empty() || k.durum == MasaDurumu::AcikSiparis)
          govde.push_back(div(
              cls("masa-serit"),
              style(Stil()
                        .ek("display", "flex")
                        .ek("align-items", "center")
                        .ek("gap", "6px")
                        .ek("margin-top", "auto")
                        .yazi(Yazi.yardimci)),
              kilitli ? kit::ikon("KilitIkon", renk.yazi, 14)
              : saatli ? kit::ikon("SaatIkon", renk.yazi, 14)
              : (noktali || k.durum == MasaDurumu::AcikSiparis)
                  ? span(style(Stil().ek("width", 8).ek("height", 8).ek("border-radius", Yaricap.full).ek("background", renk.cip)))
                  : bos(),
              span(serit.empty() ? k.sure : serit)));
      }
    }
    o.push_back(button(type("button"), cls("masa-karti"), attr("data-masa", k.masaId), attr("data-durum", durumAdi(k.durum)),
                       style(Stil()
                                 .ek("display", "flex")
                                 .ek("flex-direction", "column")
                                 .ek("align-items", "flex-start")
                                 .ek("gap", p.kompakt ? "4px" : "8px")
                                 .ek("width", p.olcu.genislik)
                                 .ek("min-height", p.kompakt ? 96 : 150)
                                 .ek("padding", p.kompakt ? "8px 10px" : "12px 14px")
                                 .ek("box-sizing", "border-box")
                                 .ek("text-align", "left")
                                 .ek("border-radius", Yaricap.lg)
                                 .ek("border", kit::kenarlik(renk.kenar, bosMu ? 1 : 2))
                                 .ek("background", renk.zemin)
                                 .ek("color", renk.yazi)
                                 .ek("cursor", "pointer")),
                       onClick(dokun), std::move(govde))
                    .anahtar(k.masaId));
  }
  return div(cls("masa-kartlari"), style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", p.kompakt ? "8px" : "12px")),
             std::move(o));
}

}  // namespace tabvela::screens::masalar

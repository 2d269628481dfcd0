#include "app/ui/tema/tema.h"

#include <exception>
#include <string>

#include "app/base/hata_kuyusu.h"
#include "app/ui/hizmetler.h"
#include "app/ui/ortam.h"

namespace tabvela::ui::tema {
namespace {

const std::string TEMA_ANAHTARI = "tabvela.tema";
const std::string SOL_ELLI_ANAHTARI = "tabvela.solElli";

const Baglam<TemaDegeri> TemaBaglami{TemaDegeri{.ayarla = [](TemaModu) {}, .solElliAyarla = [](bool) {}}};

const char* modAdi(TemaModu m) {
  switch (m) {
    case TemaModu::koyu: return "koyu";
    case TemaModu::sistem: return "sistem";
    case TemaModu::acik: break;
  }
  return "acik";
}

TemaModu kayitliMod() {
  const auto v = depoOku(TEMA_ANAHTARI);
  for (TemaModu m : {TemaModu::acik, TemaModu::koyu, TemaModu::sistem})
    if (v == modAdi(m)) return m;
  return TemaModu::acik;
}

// The choice stays in force for this session even when the page cannot keep it.
void kaydet(const std::string& anahtar, const std::string& deger) {
  try {
    depoYaz(anahtar, deger);
  } catch (...) {
    base::yut("tema")(std::current_exception());
  }
}

}  // namespace

Node TemaProvider(Ctx& c, const TemaProviderProps& p) {
  auto mod = c.useState<TemaModu>(kayitliMod);
  auto solElli = c.useState<bool>([] { return depoOku(SOL_ELLI_ANAHTARI) == "1"; });
  const bool sistemKoyu = useOrtam(c).koyuTercih;  // a hook: read on every render, not only in 'sistem'
  const bool koyu = *mod == TemaModu::koyu || (*mod == TemaModu::sistem && sistemKoyu);
  return saglayici(TemaBaglami,
                   TemaDegeri{.mod = *mod,
                              .ayarla =
                                  [mod](TemaModu m) {
                                    mod.set(m);
                                    kaydet(TEMA_ANAHTARI, modAdi(m));
                                  },
                              .koyuMu = koyu,
                              .renkler = koyu ? KOYU : ACIK,
                              .solElli = *solElli,
                              .solElliAyarla =
                                  [solElli](bool acik) {
                                    solElli.set(acik);
                                    kaydet(SOL_ELLI_ANAHTARI, acik ? "1" : "0");
                                  }},
                   p.cocuk);
}

const TemaDegeri& useTema(Ctx& c) { return c.useContext(TemaBaglami); }
const Renkler& useRenkler(Ctx& c) { return useTema(c).renkler; }
bool useSolElli(Ctx& c) { return useTema(c).solElli; }

Node TemaKilit(Ctx& c, const TemaKilitProps& p) {
  const TemaDegeri& t = useTema(c);
  const bool kilitli = p.acik && t.koyuMu;
  // Always a provider, so that toggling the lock keeps the children mounted.
  return saglayici(TemaBaglami,
                   TemaDegeri{.mod = t.mod,
                              .ayarla = t.ayarla,
                              .koyuMu = t.koyuMu && !kilitli,
                              .renkler = kilitli ? ACIK : t.renkler,
                              .solElli = t.solElli,
                              .solElliAyarla = t.solElliAyarla},
                   p.cocuk);
}

}  // namespace tabvela::ui::tema

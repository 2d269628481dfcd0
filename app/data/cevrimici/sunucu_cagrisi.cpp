#include "app/data/cevrimici/sunucu_cagrisi.h"

#include "app/data/hub/hata.h"
#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::cevrimici {
namespace {

Satirlar izdusum(const Satirlar& r, const std::vector<Kolon>& k) {
  std::vector<std::string> adlar;
  for (const auto& c : k) adlar.push_back(c.ad);
  Satirlar o;
  for (const auto& s : r) {
    std::vector<Deger> d;
    for (const auto& a : adlar) d.push_back(s[a]);
    o.push_back(satirYap(adlar, std::move(d)));
  }
  return o;
}

}  // namespace

ui::Soz<std::string> tabloVerisi(sunucu::TabloSorgusu q) {
  const sunucu::Cevap c = co_await q.calistir();
  if (c.hata) throw hub::SunucuHatasi(*c.hata);
  co_return c.veri;
}

ui::Soz<std::string> rpcVerisi(std::string ad, std::string parametrelerJson) {
  const sunucu::Cevap c = co_await sunucu::backend().rpc(std::move(ad), std::move(parametrelerJson));
  if (c.hata) throw hub::SunucuHatasi(*c.hata);
  co_return c.veri;
}

ui::Soz<Satirlar> tablodanOku(TabloOkumasi o, std::string isletmeId, Ek ek) {
  if (isletmeId.empty()) co_return Satirlar{};
  const auto sonuc = kolonlar(o.kolonlar);
  const auto sira = siraAnahtarlari(o.sira);
  auto tum = sonuc;
  for (const auto& a : sira) {
    bool var = false;
    for (const auto& c : tum) var = var || c.ad == a.kolon;
    if (!var) tum.push_back({a.kolon, {}, false});
  }
  auto q = sunucu::backend().tablo(o.tablo);
  q.sec(kolonAdlari(tum)).esit(o.kapsam, isletmeId);
  if (o.silinmemis) q.bos("deleted_at");
  if (ek) ek(q);
  for (const auto& a : sira) q.sirala(a.kolon, !a.azalan);
  if (o.sinir > 0) q.sinir(o.sinir);
  const std::string veri = co_await tabloVerisi(q);
  auto r = satirlaraCevir(veri, tum, o.tablo);
  yerelSirala(r, sira);
  co_return tum.size() == sonuc.size() ? r : izdusum(r, sonuc);
}

}  // namespace tabvela::data::cevrimici

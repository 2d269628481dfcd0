#include "app/data/cevrimici/sunucu_cagrisi.h"

#include "app/data/hub/hata.h"
#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::cevrimici {
namespace {

std::vector<std::string> adlar(const std::vector<Kolon>& k) {
  std::vector<std::string> a;
  for (const auto& c : k) a.push_back(c.ad);
  return a;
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
  co_return tum.size() == sonuc.size() ? r : izdusum(r, adlar(sonuc));
}

}  // namespace tabvela::data::cevrimici

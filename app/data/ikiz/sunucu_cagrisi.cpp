#include "app/data/ikiz/sunucu_cagrisi.h"

#include "app/data/sunucu/backend.h"

namespace tabvela::data::ikiz {

ui::Soz<std::string> tabloVerisi(sunucu::TabloSorgusu q) {
  const sunucu::Cevap c = co_await q.calistir();
  if (c.hata) throw *c.hata;
  co_return c.veri;
}

ui::Soz<std::string> rpcVerisi(std::string ad, std::string parametrelerJson) {
  const sunucu::Cevap c = co_await sunucu::backend().rpc(std::move(ad), std::move(parametrelerJson));
  if (c.hata) throw *c.hata;
  co_return c.veri;
}

}  // namespace tabvela::data::ikiz

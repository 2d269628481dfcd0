#include "app/data/mutfak/qr_ayar.h"

#include <nlohmann/json.hpp>

#include "app/data/hub/hata.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yapilandirma/json_satir.h"

namespace tabvela::data::mutfak {
namespace {

using json = nlohmann::json;

constexpr const char* KOLONLAR =
    "qr_siparis_acik,qr_cagri_acik,qr_karsilama,self_siparis_onay_gerekli,wa_bildirim_acik,qr_menu_id";

bool bayrak(const Deger& d, bool varsayilan) {
  if (const auto* i = std::get_if<int64_t>(&d)) return *i != 0;
  if (const auto* r = std::get_if<double>(&d)) return *r != 0;
  return varsayilan;
}

}  // namespace

QrAyar qrAyarCoz(const Satir& is) {
  QrAyar a;
  a.siparisAcik = bayrak(is["qr_siparis_acik"], true);
  a.cagriAcik = bayrak(is["qr_cagri_acik"], true);
  a.karsilama = is.metin("qr_karsilama").value_or("");
  a.onayGerekli = bayrak(is["self_siparis_onay_gerekli"], false);
  a.waAcik = bayrak(is["wa_bildirim_acik"], false);
  a.menuId = is.metin("qr_menu_id");
  return a;
}

ui::Soz<QrAyar> getQrAyar(std::string businessId) {
  const sunucu::Cevap c =
      co_await sunucu::backend().tablo("businesses").sec(KOLONLAR).esit("id", businessId).tek().calistir();
  if (c.hata) throw hub::SunucuHatasi(*c.hata);
  co_return qrAyarCoz(jsonSatiri(json::parse(c.veri, nullptr, false)));
}

ui::Soz<> setQrAyar(std::string businessId, QrAyarDegisikligi d) {
  if (d.bosMu()) co_return;
  json o = json::object();
  if (d.siparisAcik) o["qr_siparis_acik"] = *d.siparisAcik ? 1 : 0;
  if (d.cagriAcik) o["qr_cagri_acik"] = *d.cagriAcik ? 1 : 0;
  const sunucu::Cevap c = co_await sunucu::backend()
                              .tablo("businesses")
                              .guncelle(o.dump())
                              .esit("id", businessId)
                              .sonucuDondur()
                              .calistir();
  if (c.hata) throw hub::SunucuHatasi(*c.hata);
  const json v = json::parse(c.veri, nullptr, false);
  if (!v.is_array() || v.empty()) throw std::runtime_error("Kaydetme yetkiniz yok.");
}

}  // namespace tabvela::data::mutfak

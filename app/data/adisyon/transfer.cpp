#include "app/data/adisyon/transfer.h"

#include <nlohmann/json.hpp>

#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/yerel/json_deger.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::adisyon {

using json = nlohmann::json;

const tanim::OkumaTanimi TRANSFER_ISLEMLERI{
    {"transfer_islemleri", "id, ad, aciklama, tutar, kaynak_yontem, hedef_yontem, fis_bas=1, aktif=1", "ad"},
    {},
    tanim::AYAR_ARALIK_MS,
    "useTransferIslemleri"};

SorguSonucu useTransferIslemleri(ui::Ctx& c) { return tanim::useOkuma(c, TRANSFER_ISLEMLERI); }

ui::Soz<std::string> addCariTahsilat(std::string businessId, CariTahsilat t) {
  if (t.tutar <= 0) throw std::runtime_error("Tutar 0'dan büyük olmalı.");
  if (t.yontem != "nakit" && t.yontem != "kart") throw std::runtime_error("Yöntem seç.");
  if (t.amac != "tahsilat" && t.amac != "kapora") throw std::runtime_error("Geçersiz amaç.");
  if (t.id.empty()) throw std::runtime_error("Transferin kimliği eksik.");
  const json satir = {{"id", t.id},
                      {"business_id", businessId},
                      {"musteri_id", t.musteriId},
                      {"tab_id", jsonBelki(t.tabId)},
                      {"tutar", t.tutar},
                      {"yontem", t.yontem},
                      {"alan_user", jsonBelki(t.alanUser)},
                      {"amac", t.amac},
                      {"tanim_id", jsonBelki(t.tanimId)},
                      {"tanim_ad", jsonBelki(t.tanimAd)},
                      {"aciklama", jsonBelki(t.aciklama)},
                      {"created_at", hub::sunucuZamanMetni(simdiUtc())}};
  auto q = sunucu::backend().tablo("cari_tahsilat");
  q.kayitEkle(satir.dump());
  co_await hub::yazVeYenile(q);
  co_await hub::sunucuLogYaz(t.tanimId ? "transfer" : "cari_tahsilat",
                             {.businessId = businessId, .actorUser = t.alanUser, .tabId = t.tabId, .sebep = t.sebep},
                             {.hedef_tip = std::string("musteri"), .hedef_id = t.musteriId, .tutar = t.tutar});
  co_return t.id;
}

}  // namespace tabvela::data::adisyon

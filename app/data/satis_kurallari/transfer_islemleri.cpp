/*
 * Builds the rows for transfer definitions and sends them to the backend table transfer_islemleri.
 * Add and update share alanlar for the editable fields, and add then puts id and business_id on
 * top; delete only sets marks. Each write passes through hub::yazVeYenile. transferHatalari checks
 * the form's text and is not called by the writes, so a form has to run it first.
 */
#include "app/data/satis_kurallari/transfer_islemleri.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/json_deger.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::satis_kurallari {

using json = nlohmann::json;

std::string yontemAdi(const std::optional<std::string>& y) {
  if (!y) return "Soruluyor";
  if (*y == "nakit") return "Nakit";
  if (*y == "kart") return "Kart";
  if (*y == "havale") return "Havale / EFT";
  if (*y == "acik_hesap") return "Cari hesap";
  // A code with no label here is shown as it is stored, so the caller still gets a text.
  return *y;
}

TransferHatalari transferHatalari(const std::string& ad, const std::string& tutarMetni) {
  TransferHatalari h;
  if (base::kirp(ad).empty()) h.ad = "Ad gerekli";
  const std::string_view t = base::kirp(tutarMetni);
  // The order matters: parseTLtoKurus runs only on text that paraGecerli has accepted. "0" is
  // accepted there but gives 0 kuruş, so the second test refuses it.
  if (!t.empty() && (!base::paraGecerli(t) || base::parseTLtoKurus(t) <= 0)) h.tutar = "Tutar 0'dan büyük olmalı";
  return h;
}

namespace {
json alanlar(const TransferAlanlari& a) {
  std::optional<std::string> aciklama;
  // A description of blanks only is sent as null, not as an empty text.
  if (a.aciklama && !base::kirp(*a.aciklama).empty()) aciklama = std::string(base::kirp(*a.aciklama));
  return {{"ad", std::string(base::kirp(a.ad))},
          {"aciklama", jsonBelki(aciklama)},
          {"tutar", a.tutar ? json(*a.tutar) : json(nullptr)},
          {"kaynak_yontem", jsonBelki(a.kaynakYontem)},
          {"hedef_yontem", jsonBelki(a.hedefYontem)},
          {"fis_bas", a.fisBas ? 1 : 0},
          {"aktif", a.aktif ? 1 : 0},
          {"updated_at", hub::sunucuZamanMetni(simdiUtc())}};
}
}  // namespace

ui::Soz<std::string> addTransferIslem(std::string id, std::string businessId, TransferAlanlari a) {
  if (id.empty()) throw std::invalid_argument("transfer işleminin kimliği boş");
  json satir = alanlar(a);
  satir["id"] = id;
  satir["business_id"] = businessId;
  auto q = sunucu::backend().tablo("transfer_islemleri");
  q.upsert(satir.dump(), true);
  co_await hub::yazVeYenile(q);
  co_return id;
}

ui::Soz<> updateTransferIslem(std::string id, TransferAlanlari a) {
  co_await hub::yazVeYenile(sunucu::backend().tablo("transfer_islemleri").guncelle(alanlar(a).dump()).esit("id", id));
}

ui::Soz<> deleteTransferIslem(std::string id) {
  // Taken once, so deleted_at and updated_at hold the same time.
  const std::string simdi = hub::sunucuZamanMetni(simdiUtc());
  co_await hub::yazVeYenile(sunucu::backend()
                                .tablo("transfer_islemleri")
                                .guncelle(json({{"deleted_at", simdi}, {"updated_at", simdi}}).dump())
                                .esit("id", id));
}

}  // namespace tabvela::data::satis_kurallari

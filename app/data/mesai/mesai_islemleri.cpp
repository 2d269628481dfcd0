/*
 * Sends clock events and their corrections to the backend. Clock-in and clock-out build a JSON row
 * and share one upsert helper, which hands back the row's id and lets errors through unchanged.
 * The corrections call named procedures through a second helper that rethrows a server refusal in
 * the screens' words. Optional arguments travel as JSON null, and no state is kept between calls.
 */
#include "app/data/mesai/mesai_islemleri.h"

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/base/tarih.h"
#include "app/data/hub/hata.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::mesai {

using json = nlohmann::json;

namespace {

// Every instant sent from here takes this path, so row fields and procedure arguments carry times
// in the same form.
std::string iso(base::ZamanMs t) { return hub::sunucuZamanMetni(base::dateUtcMetin(t)); }

// Only SunucuHatasi is turned into MesaiHatasi; any other exception passes through as it is.
ui::Soz<json> cevir(std::string ad, json p) {
  try {
    auto soz = hub::rpcVeYenile(std::move(ad), std::move(p));
    // The await has to sit inside the try: a failure surfaces when the result is awaited, so
    // returning `soz` unawaited would let it escape untranslated.
    co_return co_await soz;
  } catch (const hub::SunucuHatasi& h) {
    throw MesaiHatasi(mesaiHataMetni(h.what()));
  }
}

ui::Soz<std::string> olayYaz(json satir) {
  // Throws a json type error when "id" is missing or not a string, before anything is sent.
  const std::string id = satir["id"].get<std::string>();
  auto q = sunucu::backend().tablo("personel_mesai");
  // The row travels as an array of one; json::array states that outright instead of leaving the
  // braces to be interpreted.
  q.upsert(json::array({satir}).dump(), true);
  // `q` lives in this coroutine's frame until the write is done, and the id is returned only if
  // the write did not throw.
  co_await hub::yazVeYenile(q);
  co_return id;
}

}  // namespace

std::string mesaiHataMetni(const std::string& sunucuMesaji) {
  // Matching runs on the lower-cased text, so a fragment added to the table must be lower case too
  // or it will not be found.
  const std::string m = base::trKucuk(base::kirp(sunucuMesaji));
  struct Parca {
    const char* parca;
    const char* metin;
  };
  // The first fragment found wins, so order matters when a message holds several: one with both
  // "mesai yönetme yetkisi" and "bitiş saati" gets the permission text.
  static constexpr Parca PARCALAR[] = {
      {"mesai yönetme yetkisi", "Mesai düzenleme yetkin yok."},
      {"zaten mesai kaydı", "Bu personelin bu saatlerde zaten mesaisi var."},
      {"bu saatlerde", "Bu personelin bu saatlerde zaten mesaisi var."},
      {"bitiş saati", "Bitiş saati başlangıçtan sonra olmalı."},
      {"gelecek bir saate", "İleri bir saate mesai yazılamaz."},
      {"kaydı bulunamadı", "Bu mesai kaydı değişmiş ya da silinmiş. Sayfayı yenileyip tekrar dene."},
      {"24 saatten uzun", "24 saatten uzun mesai yazılamaz."},
  };
  for (const auto& p : PARCALAR)
    if (m.find(p.parca) != std::string::npos) return p.metin;
  // An empty message matches no fragment and ends up here. The fallback starts again from the
  // original text, so its letter case is kept.
  const auto k = base::kirp(sunucuMesaji);
  return k.empty() ? "Bilinmeyen hata" : hub::hamHataCevir(std::string(k));
}

// This is a plain function, not a coroutine: the strings are copied into the row and the time is
// read before it returns, so the pending write holds no reference to these parameters.
ui::Soz<std::string> clockIn(std::string id, std::string businessId, std::string userId, std::string actingUserId,
                             std::string kaynak) {
  // The server puts its own time on the row; the device's is only what the
  // screen shows until the row comes back.
  return olayYaz({{"id", id},
                  {"business_id", businessId},
                  {"user_id", userId},
                  {"tip", "giris"},
                  {"kaynak", kaynak},
                  {"by_user", actingUserId},
                  {"at", iso(base::simdi())}});
}

// `girisId` goes into the row as the clock-in this event closes. A missing `beyanBahsis` is sent
// as null while a declared 0 stays 0, so the two remain distinguishable.
ui::Soz<std::string> clockOut(std::string id, std::string businessId, std::string userId, std::string actingUserId,
                              std::string girisId, std::string kaynak, std::optional<int64_t> beyanBahsis) {
  return olayYaz({{"id", id},
                  {"business_id", businessId},
                  {"user_id", userId},
                  {"tip", "cikis"},
                  {"eslesen_id", girisId},
                  {"kaynak", kaynak},
                  {"by_user", actingUserId},
                  {"beyan_bahsis", beyanBahsis ? json(*beyanBahsis) : json()},
                  {"at", iso(base::simdi())}});
}

ui::Soz<> mesaiOlaySil(std::string olayId, std::string sebep) {
  co_await cevir("mesai_olay_sil", {{"p_id", olayId}, {"p_sebep", sebep}});
}

ui::Soz<std::string> mesaiOlayDuzelt(std::optional<std::string> eskiId, std::string businessId, std::string userId,
                                     std::string tip, base::ZamanMs at, std::string yeniId, std::string sebep) {
  const json r = co_await cevir("mesai_olay_duzelt", {{"p_id", eskiId ? json(*eskiId) : json()},
                                                      {"p_business", businessId},
                                                      {"p_user", userId},
                                                      {"p_tip", tip},
                                                      {"p_at", iso(at)},
                                                      {"p_yeni_id", yeniId},
                                                      {"p_eslesen_id", nullptr},
                                                      {"p_sebep", sebep}});
  // The procedure's answer is used when it is a string; for any other answer the caller's own id
  // stands in.
  co_return r.is_string() ? r.get<std::string>() : yeniId;
}

// The order of the two times is not checked here; a refusal that mentions "bitiş saati" reaches
// the screen through mesaiHataMetni.
ui::Soz<> mesaiOturumEkle(std::string businessId, std::string userId, base::ZamanMs basla, base::ZamanMs bitir,
                          std::string girisId, std::string cikisId) {
  co_await cevir("mesai_oturum_ekle", {{"p_business", businessId},
                                       {"p_user", userId},
                                       {"p_basla", iso(basla)},
                                       {"p_bitir", iso(bitir)},
                                       {"p_giris_id", girisId},
                                       {"p_cikis_id", cikisId}});
}

// `girisId` and `cikisId` name the existing events, the `yeni` ids their replacements. `bitir`
// decides both the end time and the new clock-out id, so a shift left open never carries an id for
// a clock-out that has no time.
ui::Soz<> mesaiOturumDuzelt(std::string businessId, std::string userId, std::string girisId,
                            std::optional<std::string> cikisId, base::ZamanMs basla, std::optional<base::ZamanMs> bitir,
                            std::string yeniGirisId, std::string yeniCikisId) {
  co_await cevir("mesai_oturum_duzelt", {{"p_business", businessId},
                                         {"p_user", userId},
                                         {"p_giris_id", girisId},
                                         {"p_cikis_id", cikisId ? json(*cikisId) : json()},
                                         {"p_basla", iso(basla)},
                                         {"p_bitir", bitir ? json(iso(*bitir)) : json()},
                                         {"p_yeni_giris_id", yeniGirisId},
                                         {"p_yeni_cikis_id", bitir ? json(yeniCikisId) : json()}});
}

ui::Soz<> mesaiOturumSil(std::string girisId, std::optional<std::string> cikisId) {
  co_await cevir("mesai_oturum_sil", {{"p_giris_id", girisId}, {"p_cikis_id", cikisId ? json(*cikisId) : json()}});
}

}  // namespace tabvela::data::mesai

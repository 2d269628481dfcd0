/*
 * Reads and writes the stamp campaign and the product marks, and turns the balance query's answer
 * into a customer's stamp status. Campaign fields pass through alanlar for both add and update,
 * and each caller adds its own time columns. A press on the header box is worked out by
 * baslikBasimi, whose ids and target value fit the arguments of setProductDamgaToplu. The balance
 * comes from a backend procedure and is interpreted by sadakatBakiyesi, which needs no screen
 * context and can be used on its own.
 */
#include "app/data/satis_kurallari/sadakat.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/data/hub/sorgu.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/kanca/isletme.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/json_deger.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::satis_kurallari {

using json = nlohmann::json;

// A campaign may lack either day: the order is compared only when both are given, and the same day
// for start and end is accepted.
KampanyaHatalari kampanyaHatalari(const SadakatKampanya& k) {
  KampanyaHatalari h;
  if (base::kirp(k.ad).empty()) h.ad = "Kampanya adı gerekli.";
  if (k.hedef < 1) h.hedef = "En az 1 olmalı.";
  // YYYY-MM-DD texts order as the days do.
  if (k.baslangicGun && k.bitisGun && *k.bitisGun < *k.baslangicGun) h.bitis = "Bitiş tarihi başlangıçtan önce olamaz.";
  return h;
}

// Sorting by id after the creation time settles ties, so the first row, the one the setup screen
// edits, does not change between reads.
const tanim::OkumaTanimi SADAKAT_KAMPANYALARI{
    {"sadakat_kampanya", "id, ad, hedef=10, odul_product_id, aktif=0, baslangic_gun, bitis_gun, aciklama, created_at",
     "created_at@, id"},
    {},
    tanim::AYAR_ARALIK_MS,
    "useSadakatKampanyaKurulum"};
SorguSonucu useSadakatKampanyaKurulum(ui::Ctx& c) { return tanim::useOkuma(c, SADAKAT_KAMPANYALARI); }

const tanim::OkumaTanimi DAMGA_URUNLERI{
    {"products", "id, ad, damga_kazandirir=0, category_id, muhasebe_grup_id, fiyat=0", "ad, id"},
    {{"aktif", tanim::KosulTuru::Esit, int64_t{1}}},
    tanim::AYAR_ARALIK_MS,
    "useDamgaUrunler"};
SorguSonucu useDamgaUrunler(ui::Ctx& c) { return tanim::useOkuma(c, DAMGA_URUNLERI); }

// The zero test has to come first: with no products shown, n and the list size are both 0 and the
// box would otherwise count as fully marked.
BaslikDurumu baslikDurumu(const std::vector<DamgaUrunu>& gorunen) {
  size_t n = 0;
  for (const auto& u : gorunen) n += u.isaretli;
  if (n == 0) return BaslikDurumu::Bos;
  return n == gorunen.size() ? BaslikDurumu::Tam : BaslikDurumu::Kismi;
}

// With a marked and b and c not, the target is true and only b and c are listed; pressed again
// with all three marked, it is false and lists all three. An empty list gives no ids, for which
// setProductDamgaToplu writes nothing.
TopluDegisim baslikBasimi(const std::vector<DamgaUrunu>& gorunen) {
  TopluDegisim d{{}, baslikDurumu(gorunen) != BaslikDurumu::Tam};
  for (const auto& u : gorunen)
    if (u.isaretli != d.deger) d.idler.push_back(u.id);
  return d;
}

namespace {
std::optional<std::string> belki(const std::optional<std::string>& s) {
  if (!s) return std::nullopt;
  std::string k(base::kirp(*s));
  if (k.empty()) return std::nullopt;
  return k;
}
json alanlar(const SadakatKampanya& k) {
  return {{"ad", std::string(base::kirp(k.ad))},
          {"hedef", k.hedef},
          {"odul_product_id", jsonBelki(belki(k.odulProductId))},
          {"aktif", k.aktif ? 1 : 0},
          {"baslangic_gun", jsonBelki(belki(k.baslangicGun))},
          {"bitis_gun", jsonBelki(belki(k.bitisGun))},
          {"aciklama", jsonBelki(belki(k.aciklama))}};
}
}  // namespace

ui::Soz<std::string> addSadakatKampanya(std::string id, std::string businessId, SadakatKampanya k) {
  if (id.empty()) throw std::invalid_argument("kampanyanın kimliği boş");
  json satir = alanlar(k);
  // Read once, so a new campaign's created and updated times are equal.
  const std::string simdi = hub::sunucuZamanMetni(simdiUtc());
  satir["id"] = id;
  satir["business_id"] = businessId;
  satir["created_at"] = simdi;
  satir["updated_at"] = simdi;
  auto q = sunucu::backend().tablo("sadakat_kampanya");
  q.upsert(satir.dump(), true);
  co_await hub::yazVeYenile(q);
  co_return id;
}

ui::Soz<> updateSadakatKampanya(std::string id, SadakatKampanya k) {
  json d = alanlar(k);
  // The creation time is left out of an update; sending a new one would move the campaign in the
  // oldest-first order.
  d["updated_at"] = hub::sunucuZamanMetni(simdiUtc());
  co_await hub::yazVeYenile(sunucu::backend().tablo("sadakat_kampanya").guncelle(d.dump()).esit("id", id));
}

ui::Soz<> setProductDamga(std::string productId, bool deger) {
  co_await hub::yazVeYenile(sunucu::backend()
                                .tablo("products")
                                .guncelle(json({{"damga_kazandirir", deger ? 1 : 0}}).dump())
                                .esit("id", productId));
}

ui::Soz<> setProductDamgaToplu(std::vector<std::string> productIds, bool deger) {
  // Returns before any request, so an empty list costs neither a write nor a refresh of the polled
  // reads.
  if (productIds.empty()) co_return;
  co_await hub::yazVeYenile(sunucu::backend()
                                .tablo("products")
                                .guncelle(json({{"damga_kazandirir", deger ? 1 : 0}}).dump())
                                .icinde("id", productIds));
}

// Takes the first row only. A missing, null or non-numeric field stays 0, and an empty answer
// still counts as loaded, which tells "no stamps" apart from "not known yet".
SadakatBakiye sadakatBakiyesi(const json& satirlar) {
  SadakatBakiye b;
  b.yuklendi = true;
  if (satirlar.is_array() && !satirlar.empty() && satirlar[0].is_object()) {
    const json& r = satirlar[0];
    if (r.contains("bakiye") && r["bakiye"].is_number()) b.bakiye = r["bakiye"].get<int64_t>();
    if (r.contains("hedef") && r["hedef"].is_number()) b.hedef = r["hedef"].get<int64_t>();
  }
  // Without the check for a target above 0, a customer with no campaign would have 0 >= 0 and be
  // shown a reward.
  b.odulHazir = b.hedef > 0 && b.bakiye >= b.hedef;
  return b;
}

SadakatBakiye useSadakatBakiye(ui::Ctx& c, const std::optional<std::string>& musteriId) {
  const std::string isletme = useIsletmeId(c);
  const std::string musteri = musteriId.value_or("");
  const bool etkin = !isletme.empty() && !musteri.empty();
  // Business and customer are both part of the key, so choosing another customer is a different
  // query.
  const auto s = hub::useSunucuSorgusu(
      c,
      [isletme, musteri]() -> ui::Soz<json> {
        co_return co_await hub::sorguSonucu(sunucu::backend().rpc(
            "web_sadakat_bakiye", json({{"p_business_id", isletme}, {"p_musteri_id", musteri}}).dump()));
      },
      std::make_tuple(isletme, musteri), hub::ARALIK_NORMAL, etkin);
  // With no customer chosen the default is returned whatever the query holds, and the data is read
  // only once it has loaded.
  if (!etkin || !s.yuklendi) return {};
  return sadakatBakiyesi(*s.data);
}

}  // namespace tabvela::data::satis_kurallari

#include "app/data/platform/platform_islemleri.h"

#include <stdexcept>

#include "app/base/uuid.h"
#include "app/data/kanal.h"
#include "app/data/platform/platform_kalemleri.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::platform {
namespace {

Deger belki(const std::optional<std::string>& s) { return s ? Deger(*s) : Deger(); }

PlatformKalemUretici& uretici() {
  static PlatformKalemUretici u = platformKalemleriUret;
  return u;
}

}  // namespace

void platformKomutYazYerel(const PlatformKomutu& k) {
  if (k.id.empty()) throw std::invalid_argument("platform komutunun kimliği boş");
  const std::string simdi = simdiUtc();
  yerelDbGerekli().execute(
      "INSERT INTO platform_komutlari (id, business_id, baglanti_id, platform_siparis_id, tur, parametre, isteyen_user,"
      " created_at, durum, deneme, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'bekliyor', 0, ?)",
      {k.id, k.businessId, k.baglantiId, k.platformSiparisId, k.tur, k.parametreJson.value_or("{}"),
       belki(k.userId), simdi, simdi});
}

void platformKalemUreticiAyarla(PlatformKalemUretici u) {
  uretici() = u ? std::move(u) : PlatformKalemUretici(platformKalemleriUret);
}

std::vector<PlatformKalemSatiri> platformKalemSatirlari(const Satir& siparis, const SatisCozumKaynagi& kaynak,
                                                        bool kdsKullan) {
  const auto kalemler = uretici()(siparis);
  if (kalemler.empty()) return {};
  if (!siparis.metin("tab_id") || !siparis.metin("business_id"))
    throw std::invalid_argument("platform siparişinin adisyonu yok");
  const CozumUrun yedek{"", std::string("mutfak"), std::nullopt, std::nullopt, std::nullopt, false};
  std::vector<PlatformKalemSatiri> o;
  std::optional<size_t> birim;  // the unit row the options that follow belong to
  for (const auto& k : kalemler) {
    auto c = satisCozumleId(k.productId.value_or(""), yedek, kaynak);
    // An option is made where its unit is made: only its VAT rate is its own.
    if (k.modifierParentId && birim && o[*birim].kalem.id == *k.modifierParentId) {
      const auto& b = o[*birim];
      c.prepStation = b.cozum.prepStation;
      c.merkezId = b.cozum.merkezId;
      o.push_back({k, c, b.durum});
      continue;
    }
    o.push_back({k, c, std::string(ilkDurum(kdsKullan, c.prepStation))});
    birim = o.size() - 1;
  }
  return o;
}

int platformKalemleriniYazYerel(const Satir& siparis, const SatisCozumKaynagi& kaynak, bool kdsKullan) {
  const auto satirlar = platformKalemSatirlari(siparis, kaynak, kdsKullan);
  if (satirlar.empty()) return 0;
  const std::string tabId = *siparis.metin("tab_id"), businessId = *siparis.metin("business_id");
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    const auto r = t.getAll("SELECT count(*) AS n FROM order_items WHERE tab_id = ?", {tabId});
    if (*r.at(0).sayi("n") > 0) return;  // another device or an earlier call already wrote them
    const std::string simdi = simdiUtc();
    for (const auto& [k, c, durum] : satirlar)
      t.execute("INSERT INTO order_items (id, business_id, tab_id, product_id, urun_ad, birim_fiyat, miktar,"
                " prep_station, merkez_id, durum, ikram, kdv_orani, not_, servis_sira, gonderildi_at, gonderim_id,"
                " modifier_parent_id, created_at) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 0, ?, ?, 0, ?, ?, ?, ?)",
                {k.id, businessId, tabId, belki(k.productId), k.urunAd, k.birimFiyat, c.prepStation,
                 belki(c.merkezId), durum, c.kdvOrani, belki(k.not_), simdi, k.gonderimId,
                 belki(k.modifierParentId), simdi});
  });
  return static_cast<int>(satirlar.size());
}

void satisSiniriAyarla(const std::string& businessId, const std::string& productId, std::optional<int64_t> sinir,
                       const std::optional<std::string>& userId) {
  const std::string simdi = simdiUtc();
  yerelDbGerekli().execute(
      "INSERT INTO satis_sinirlari (id, business_id, product_id, sinir, baslangic, olusturan, created_at, updated_at)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {base::uuid(), businessId, productId, sinir ? Deger(*sinir) : Deger(), simdi, belki(userId), simdi, simdi});
}

}  // namespace tabvela::data::platform

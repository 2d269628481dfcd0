#include "app/data/platform/platform_kalemleri.h"

#include "app/base/sha256.h"
#include "app/data/yerel/json_deger.h"

namespace tabvela::data::platform {

std::vector<PlatformSiparisKalemi> platformKalemleri(const Satir& siparis) {
  std::vector<PlatformSiparisKalemi> o;
  const auto j = jsonMetniOku(siparis["kalemler"]);
  if (!j || !j->is_array()) return o;
  for (const auto& e : *j) {
    if (!e.is_object()) continue;
    PlatformSiparisKalemi k{jsonTam(e, "sira"), jsonBelkiMetin(e, "product_id"), jsonMetin(e, "urun_ad"),
                            jsonTam(e, "birim_fiyat"), jsonTam(e, "miktar"), jsonBelkiMetin(e, "not_"), {}};
    if (auto c = e.find("cocuklar"); c != e.end() && c->is_array())
      for (const auto& a : *c)
        if (a.is_object())
          k.cocuklar.push_back({jsonBelkiMetin(a, "product_id"), jsonMetin(a, "urun_ad"), jsonTam(a, "birim_fiyat")});
    o.push_back(std::move(k));
  }
  return o;
}

std::string platformKimlik(std::string_view anahtar) {
  std::string h = base::onaltilik(base::sha256(anahtar)).substr(0, 32);
  h[12] = '8';
  const int v = h[16] <= '9' ? h[16] - '0' : h[16] - 'a' + 10;
  h[16] = "0123456789abcdef"[(v & 3) | 8];
  return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

std::vector<PlatformKalemi> platformKalemleriUret(const Satir& siparis) {
  const auto kalemler = platformKalemleri(siparis);
  std::vector<PlatformKalemi> o;
  if (kalemler.empty()) return o;
  const std::string kok = "platform|" + siparis.metin("id").value_or("");
  const std::string gonderim = platformKimlik(kok + "|gonderim");
  for (const auto& k : kalemler)
    for (int64_t n = 0; n < k.miktar; ++n) {
      const std::string birim = kok + "|kalem|" + std::to_string(k.sira) + "|" + std::to_string(n);
      const std::string birimId = platformKimlik(birim);
      o.push_back({birimId, k.productId, k.urunAd, k.birimFiyat, gonderim, std::nullopt, k.not_});
      for (size_t b = 0; b < k.cocuklar.size(); ++b) {
        const auto& s = k.cocuklar[b];
        o.push_back({platformKimlik(birim + "|secenek|" + std::to_string(b)), s.productId, s.urunAd, s.birimFiyat,
                     gonderim, birimId, std::nullopt});
      }
    }
  return o;
}

}  // namespace tabvela::data::platform

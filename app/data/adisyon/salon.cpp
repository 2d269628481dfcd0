#include "app/data/adisyon/salon.h"

#include <nlohmann/json.hpp>

#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/kanca/isletme.h"
#include "app/data/tanim/kapsam.h"
#include "app/data/tanim/kapsam_kancasi.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::adisyon {
namespace {

using json = nlohmann::json;

cevrimici::SatirSozu benimSatisimGetir(std::string isletme, std::string baslangic, std::string bitis) {
  if (isletme.empty()) co_return Satirlar{};
  const json p = {{"p_business_id", isletme},
                  {"p_start", hub::sunucuZamanMetni(baslangic)},
                  {"p_end", hub::sunucuZamanMetni(bitis)}};
  auto cagri = cevrimici::rpcVerisi("web_benim_satisim", p.dump());
  const std::string metin = co_await cagri;
  co_return cevrimici::satirlaraCevir(metin, cevrimici::kolonlar("toplam=0, adet=0"));
}

}  // namespace

SorguSonucu useMasaCagrilari(ui::Ctx& c) {
  const std::string isletme = useIsletmeId(c);
  return cevrimici::ikizSorgu(
      c,
      [isletme] {
        return cevrimici::tablodanOku({"masa_cagri", "id, table_id, sebep, created_at@", "created_at@, id", false}, isletme,
                                 [](sunucu::TabloSorgusu& q) { q.esit("durum", "bekliyor"); });
      },
      isletme);
}

int64_t useBekleyenQrSiparisi(ui::Ctx& c) {
  const std::string isletme = useIsletmeId(c);
  const auto s = cevrimici::ikizSorgu(
      c,
      [isletme] {
        return cevrimici::tablodanOku({"siparis_talep", "id", "", false}, isletme,
                                 [](sunucu::TabloSorgusu& q) { q.esit("durum", "bekliyor"); });
      },
      "qr" + isletme);
  return static_cast<int64_t>(s.data.size());
}

ui::Soz<> gorulduCagri(std::string businessId, std::vector<std::string> cagriIdleri) {
  if (cagriIdleri.empty()) co_return;
  auto q = sunucu::backend().tablo("masa_cagri");
  q.guncelle(json{{"durum", "goruldu"}}.dump()).esit("business_id", businessId).icinde("id", cagriIdleri);
  co_await hub::yazVeYenile(q);
}

BenimSatisim useBenimSatisim(ui::Ctx& c, const std::string& baslangic, const std::string& bitis, bool etkin) {
  const std::string aktif = useIsletmeId(c);
  const std::string isletme = etkin ? aktif : std::string();
  const auto s = cevrimici::ikizSorgu(
      c, [isletme, baslangic, bitis] { return benimSatisimGetir(isletme, baslangic, bitis); },
      isletme + '\x1f' + baslangic + '\x1f' + bitis, cevrimici::RAPOR_ARALIK_MS);
  BenimSatisim b;
  b.hazir = !s.isLoading;
  if (!s.data.empty()) {
    b.toplam = s.data.front().sayi("toplam").value_or(0);
    b.adet = s.data.front().sayi("adet").value_or(0);
  }
  return b;
}

OnboardingStats useOnboardingStats(ui::Ctx& c) {
  const std::string isletme = useIsletmeId(c);
  const Deger b = okuma::isletmeParam(isletme);
  const Sorgu q{"SELECT (SELECT count(*) FROM tabs WHERE business_id = ? AND deleted_at IS NULL) AS tabvela,"
                " (SELECT count(*) FROM order_items WHERE business_id = ? AND deleted_at IS NULL"
                " AND durum IS NOT 'iptal') AS kalem,"
                " (SELECT count(*) FROM payments WHERE business_id = ?) AS odeme,"
                " (SELECT count(*) FROM business_members WHERE business_id = ? AND aktif = 1) AS uye",
                {b, b, b, b}};
  const auto s = useKapsamliSorgu(c, isletme, q);
  OnboardingStats o;
  o.hazir = !s.isLoading && !s.data.empty();
  if (!s.data.empty()) {
    const auto& r = s.data.front();
    o = {r.sayi("tabvela").value_or(0), r.sayi("kalem").value_or(0), r.sayi("odeme").value_or(0),
         r.sayi("uye").value_or(0), true};
  }
  return o;
}

ui::Soz<> createDemoBusiness(std::string istekId) {
  auto c = hub::rpcVeYenile("create_business", {{"p_ad", "Demo Kafe-Bar"}, {"p_istek_id", istekId}});
  co_await c;
}

}  // namespace tabvela::data::adisyon

/*
 * Turns the answers of the report procedures into typed rows for the screens. Each use function
 * picks a procedure, its column list and a row reader and hands them to oku, which adds the
 * business and the window, runs the query and returns rows, loaded flag and error text together. A
 * column list has to name the keys its reader looks up, so the two change together. The readers
 * need neither the backend nor a UI context and can be given rows directly.
 */
#include "app/data/rapor/rapor_okumalari.h"

#include <nlohmann/json.hpp>

#include "app/base/tarih.h"
#include "app/data/cevrimici/sunucu_satirlari.h"
#include "app/data/hub/hata.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"
#include "app/data/tanim/okuma_tanimi.h"

namespace tabvela::data::rapor {
namespace {

using json = nlohmann::json;
using cevrimici::metinOku;
using cevrimici::sayiOku;
using cevrimici::tamOku;
namespace r = tabvela::rapor;

// The parameters are taken by value so that they live in the coroutine's own frame while the call
// is awaited; references could dangle once the caller has returned.
ui::Soz<json> getir(std::string ad, json p) {
  co_return co_await hub::sorguSonucu(sunucu::backend().rpc(ad, p.dump()));
}

// T is named by the caller and the reader's type is deduced, so a free function and a lambda both
// fit.
template <class T, class Oku>
RaporListesi<T> oku(ui::Ctx& c, const char* ad, const char* kolonlar, const RaporPenceresi& pen, json ek, Oku okuyucu) {
  json p = {{"p_business_id", pen.isletme},
            {"p_start", hub::sunucuZamanMetni(pen.bas)},
            {"p_end", hub::sunucuZamanMetni(pen.bit)}};
  // Extra parameters are copied last, so one named like a base parameter would replace it.
  for (auto& [k, v] : ek.items()) p[k] = v;
  const std::string govde = p.dump();
  // Procedure name and dumped body together identify the query, so another window, business or
  // extra parameter counts as a different one. nlohmann::json sorts object keys, so equal
  // parameters give equal text in whatever order they were added. The last argument keeps the
  // query off while the window is disabled or the business is empty.
  const auto s = cevrimici::useSunucuSatirlari(
      c, [ad = std::string(ad), p] { return getir(ad, p); }, kolonlar, std::tuple{std::string(ad), govde},
      hub::ARALIK_RAPOR, pen.etkin && !pen.isletme.empty());
  // The error text is set beside the rows, not instead of them, so callers check hata as well as
  // satirlar.
  RaporListesi<T> o{cevrimici::satirlariOku(c, s, okuyucu), s.yuklendi, std::nullopt};
  if (s.error) o.hata = hub::kullaniciHatasi(s.error);
  return o;
}


}  // namespace

std::vector<r::SatisTabvelasi> kapaliTabvelalarOku(const Satirlar& satirlar) {
  std::vector<r::SatisTabvelasi> o;
  for (const auto& s : satirlar) {
    auto id = metinOku(s["id"]);
    // A bill without an id is skipped; other missing fields fall back to 0, an empty text or an
    // empty optional and keep the bill.
    if (!id) continue;
    r::SatisTabvelasi t;
    t.id = *id;
    t.brut = sayiOku(s["brut"]).value_or(0);
    t.iskontoTip = metinOku(s["iskonto_tip"]).value_or("");
    t.iskontoDeger = sayiOku(s["iskonto_deger"]).value_or(0);
    t.ikram = tamOku(s["ikram"]).value_or(0);
    // Stays optional, so a bill with no recorded head count can be told from one with 0.
    t.kisiSayisi = tamOku(s["kisi_sayisi"]);
    t.iadeOf = metinOku(s["iade_of"]);
    if (auto k = metinOku(s["kapandi_at"])) t.kapandi = base::utcMetinDate(*k);
    t.tip = metinOku(s["tip"]).value_or("");
    t.acanUser = metinOku(s["acan_user"]).value_or("");
    t.acanAd = metinOku(s["acan_ad"]).value_or("");
    o.push_back(std::move(t));
  }
  return o;
}

std::vector<r::KdvSatiri> kdvSatirlariOku(const Satirlar& satirlar) {
  std::vector<r::KdvSatiri> o;
  // No row is dropped here: a missing rate or amount becomes 0.
  for (const auto& s : satirlar) o.push_back({sayiOku(s["oran"]).value_or(0), sayiOku(s["brut"]).value_or(0)});
  return o;
}

std::vector<OdemeSatiri> odemeSatirlariOku(const Satirlar& satirlar) {
  std::vector<OdemeSatiri> o;
  // A payment without a method goes under "diger", so its amount still reaches the totals.
  for (const auto& s : satirlar)
    o.push_back({metinOku(s["yontem"]).value_or("diger"), tamOku(s["toplam"]).value_or(0), tamOku(s["adet"]).value_or(0)});
  return o;
}

std::vector<KirilimSatiri> kirilimSatirlariOku(const Satirlar& satirlar) {
  std::vector<KirilimSatiri> o;
  // One reader serves all three breakdowns, so the counts pass through as optionals: useSalonSatis
  // asks for no adet, the other two for no tabvela or kisi.
  for (const auto& s : satirlar)
    o.push_back({metinOku(s["etiket"]).value_or("—"), tamOku(s["tutar"]).value_or(0), sayiOku(s["adet"]),
                 tamOku(s["tabvela"]), tamOku(s["kisi"])});
  return o;
}

std::vector<UrunSatiri> urunSatirlariOku(const Satirlar& satirlar) {
  std::vector<UrunSatiri> o;
  for (const auto& s : satirlar)
    o.push_back({metinOku(s["urun_ad"]).value_or("—"), tamOku(s["tutar"]).value_or(0), sayiOku(s["adet"]).value_or(0)});
  return o;
}

RaporListesi<r::SatisTabvelasi> useClosedTabsInRange(ui::Ctx& c, const RaporPenceresi& p) {
  return oku<r::SatisTabvelasi>(c, "web_closed_tabs",
                                "id, tip, table_id, kapandi_at@, brut:ondalik, iskonto_tip, iskonto_deger:ondalik, "
                                "kisi_sayisi, iade_of, ikram, acan_user, acan_ad",
                                p, json::object(), kapaliTabvelalarOku);
}
RaporListesi<r::KdvSatiri> useKdvOzet(ui::Ctx& c, const RaporPenceresi& p) {
  return oku<r::KdvSatiri>(c, "web_kdv_ozet", "oran:ondalik, brut:ondalik", p, json::object(), kdvSatirlariOku);
}
RaporListesi<OdemeSatiri> useDayPayments(ui::Ctx& c, const RaporPenceresi& p) {
  return oku<OdemeSatiri>(c, "web_day_payments", "yontem, toplam=0, adet=0", p, json::object(), odemeSatirlariOku);
}
RaporListesi<int64_t> useClosedTabsPaymentTotal(ui::Ctx& c, const RaporPenceresi& p) {
  return oku<int64_t>(c, "web_closed_payments", "toplam=0", p, json::object(), [](const Satirlar& s) {
    std::vector<int64_t> o;
    // The answer is a single total. No rows leave the list empty, so callers check before reading
    // satirlar[0]; a row with a missing total gives one 0.
    if (!s.empty()) o.push_back(tamOku(s[0]["toplam"]).value_or(0));
    return o;
  });
}
RaporListesi<UrunSatiri> useTopSoldProducts(ui::Ctx& c, const RaporPenceresi& p) {
  // Filters that are not set go out as JSON null and are not left out of the body.
  return oku<UrunSatiri>(c, "web_top_products", "urun_ad, tutar=0, adet:ondalik", p,
                         json{{"p_eksen", "muhasebe"},
                              {"p_kategori_id", nullptr},
                              {"p_tum_urunler", false},
                              {"p_dilim_bas_dk", nullptr},
                              {"p_dilim_bit_dk", nullptr},
                              {"p_personel", nullptr}},
                         urunSatirlariOku);
}
RaporListesi<KirilimSatiri> useMuhasebeGrupSatis(ui::Ctx& c, const RaporPenceresi& p) {
  return oku<KirilimSatiri>(c, "web_muhasebe_grup_satis", "etiket, tutar=0, adet:ondalik", p, json::object(),
                            kirilimSatirlariOku);
}
RaporListesi<KirilimSatiri> useSalonSatis(ui::Ctx& c, const RaporPenceresi& p) {
  return oku<KirilimSatiri>(c, "web_salon_satis", "etiket, tutar=0, tabvela=0, kisi=0", p, json::object(),
                            kirilimSatirlariOku);
}
RaporListesi<KirilimSatiri> useIstatistikSatis(ui::Ctx& c, const RaporPenceresi& p, const std::string& kategoriId) {
  // The window is copied because p is const and the switch changes for this call alone. With an
  // empty category the query is off, yet oku still runs, so useSunucuSatirlari is called whatever
  // the category; an early return would make that depend on the input.
  RaporPenceresi q = p;
  q.etkin = p.etkin && !kategoriId.empty();
  return oku<KirilimSatiri>(c, "web_istatistik_satis", "etiket, tutar=0, adet:ondalik", q,
                            json{{"p_kategori_id", kategoriId}}, kirilimSatirlariOku);
}

}  // namespace tabvela::data::rapor

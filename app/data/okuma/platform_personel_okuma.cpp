/*
 * Builds the platform, licence, presence and rejected-write queries and holds the plain functions
 * that interpret their rows. The functions take rows, the loaded flag and the time as arguments,
 * so they work without a database. The newest command is found by a subquery that yields a single
 * id, which keeps the join from multiplying rows.
 */
#include "app/data/okuma/platform_personel_okuma.h"

#include "app/base/tarih.h"
#include "app/data/yerel/json_deger.h"
#include "app/data/okuma/kapsam.h"

namespace tabvela::data::okuma {

// The newest platform command of `alias` matching `kosul`.
#define SON_KOMUT(alias, kosul)                                                                      \
  " LEFT JOIN platform_komutlari " alias " ON " alias ".id = (SELECT c.id FROM platform_komutlari c" \
  " WHERE " kosul " ORDER BY datetime(c.created_at) DESC, c.created_at DESC LIMIT 1)"

// The inner join on tabs is what drops orders whose bill is closed or deleted. Connection and
// command are left joins, so an order without them stays, with those columns NULL.
Sorgu usePlatformSiparisleriSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT ps.id, ps.business_id, ps.baglanti_id, ps.tab_id, ps.platform, ps.kaynak_adi, ps.dis_siparis_kodu,"
      " ps.dis_durum, ps.musteri_kodu, ps.arama_telefonu, ps.teslimat_modeli, ps.gelal, ps.odeme_turu,"
      " ps.odeme_alt_turu, ps.odeme_yontem_id, ps.platform_toplam_kurus, ps.eslesme_eksik, ps.alkol_uyarisi,"
      " ps.uyari, ps.kalemler, ps.kabul_at, pb.hazirlik_suresi_dk,"
      " (SELECT count(*) FROM order_items k WHERE k.tab_id = ps.tab_id AND k.business_id = ps.business_id)"
      " AS kalem_sayisi,"
      " sk.tur AS son_komut_tur, sk.durum AS son_komut_durum, sk.son_hata AS son_komut_hata"
      " FROM platform_siparisleri ps"
      " JOIN tabs tb ON tb.id = ps.tab_id AND tb.business_id = ps.business_id AND tb.durum = 'acik'"
      " AND tb.deleted_at IS NULL"
      " LEFT JOIN platform_baglantilari pb ON pb.id = ps.baglanti_id AND pb.business_id = ps.business_id"
      SON_KOMUT("sk", "c.platform_siparis_id = ps.id AND c.business_id = ps.business_id")
      " WHERE ps.business_id = ?",
      isletmeId);
}

std::vector<PlatformSiparisKalemi> platformKalemleri(const Satir& siparis) {
  std::vector<PlatformSiparisKalemi> o;
  const auto j = jsonMetniOku(siparis["kalemler"]);
  // Broken JSON, an empty value or a single object all end here with no items.
  if (!j || !j->is_array()) return o;
  for (const auto& e : *j) {
    if (!e.is_object()) continue;
    // Filled by position, so the order must follow the struct's fields. Price and quantity have
    // the same type, and the compiler would not notice a swap.
    PlatformSiparisKalemi k{jsonTam(e, "sira"), jsonBelkiMetin(e, "product_id"), jsonMetin(e, "urun_ad"),
                            jsonTam(e, "birim_fiyat"), jsonTam(e, "miktar"), jsonBelkiMetin(e, "not_"), {}};
    // A missing or non-list value leaves the item without options; the item itself is kept.
    if (auto c = e.find("cocuklar"); c != e.end() && c->is_array())
      for (const auto& a : *c)
        if (a.is_object())
          k.cocuklar.push_back({jsonBelkiMetin(a, "product_id"), jsonMetin(a, "urun_ad"), jsonTam(a, "birim_fiyat")});
    o.push_back(std::move(k));
  }
  return o;
}

// The condition on tur keeps order commands out. Without it, a later acceptance on the same
// connection would hide the last store command.
Sorgu usePlatformBaglantilariSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT pb.id, pb.ad, pb.platform, pb.ortam, pb.siparis_alimi_acik, pb.durum, pb.durum_aciklama,"
      " mk.tur AS magaza_komut_tur, mk.durum AS magaza_komut_durum FROM platform_baglantilari pb"
      SON_KOMUT("mk", "c.baglanti_id = pb.id AND c.business_id = pb.business_id"
                      " AND c.tur IN ('magaza_ac', 'magaza_kapat')")
      " WHERE pb.business_id = ? AND pb.deleted_at IS NULL ORDER BY pb.ad",
      isletmeId);
}

#undef SON_KOMUT

Sorgu useRuhsatTuruSorgusu(std::string_view isletmeId) {
  return kapsamli("SELECT ruhsat_turu FROM businesses WHERE id = ?", isletmeId);
}

RuhsatTuru useRuhsatTuruSonucu(const Satirlar& satirlar, bool yuklendi) {
  // With no business row, ruhsatCoz gets an empty optional and decides the fallback type.
  return {ruhsatCoz(satirlar.empty() ? std::nullopt : satirlar.front().metin("ruhsat_turu")), yuklendi};
}

// The type of event is not filtered here: a later clock-out has to be returned, or an older
// clock-in would wrongly count.
Sorgu useMesaideMiSorgusu(std::string_view isletmeId, std::string_view userId) {
  return kapsamli(
      "SELECT id, tip, at FROM personel_mesai WHERE business_id = ? AND user_id = ? AND deleted_at IS NULL"
      " ORDER BY datetime(at) DESC, at DESC LIMIT 1",
      isletmeId, {std::string(userId)});
}

bool mesaideMi(const Satir& olay, base::ZamanMs simdi) {
  if (olay.metin("tip") != "giris") return false;
  const auto at = base::utcMetinDate(metinVeyaBos(olay, "at"));
  // The limit is 960 × 60,000 = 57,600,000 ms and is exclusive: 959 minutes still count, 960 do
  // not. A time that cannot be read means not at work.
  return at && simdi - *at < MESAI_SINIRI_DK * 60'000;
}

MesaiDurumu useMesaideMiSonucu(const Satirlar& satirlar, bool yuklendi, std::string_view userId,
                               base::ZamanMs simdi) {
  // The first row is the newest one by the query's order. An empty user id never becomes ready,
  // even when the query has finished.
  return {!satirlar.empty() && mesaideMi(satirlar.front(), simdi), yuklendi && !userId.empty()};
}

// Built directly instead of through kapsamli, as it has no business parameter to bind.
Sorgu useSenkronReddiSorgusu() {
  return {"SELECT id, tablo, op, kayit_id, veri, hata_kod, hata_mesaj, created_at FROM senkron_reddi"
          " ORDER BY datetime(created_at) DESC, created_at DESC",
          {}};
}

}  // namespace tabvela::data::okuma

#include "app/data/senkron/red_kutusu.h"

#include "app/data/yerel/yerel_db.h"

namespace tabvela::data {

Sorgu useSenkronReddiSorgusu() {
  return {"SELECT id, tablo, op, kayit_id, veri, hata_kod, hata_mesaj, created_at FROM senkron_reddi"
          " ORDER BY datetime(created_at) DESC, created_at DESC",
          {}};
}

SorguSonucu useSenkronReddi(ui::Ctx& c) { return useQuery(c, useSenkronReddiSorgusu()); }

bool useIlkIndirmeBitti(ui::Ctx& c) {
  const bool yerel = yerelDb() != nullptr;
  const auto r = useQuery(c, {"SELECT deger FROM _senkron_durumu WHERE anahtar = 'hazir'", {}}, yerel);
  return !yerel || (!r.data.empty() && r.data[0].metin("deger") == std::optional<std::string>("1"));
}

SorguSonucu useReddedilenEklemeler(ui::Ctx& c, const std::string& tablo) {
  return useQuery(c, {"SELECT DISTINCT kayit_id AS id FROM senkron_reddi WHERE tablo = ? AND op = 'PUT' ORDER BY kayit_id",
                      {tablo}});
}

Sorgu useHesapRedleriSorgusu(const std::string& tabId, const std::string& masaId) {
  // Data that is not JSON (refused for it on the device) links by id only.
  static const std::string REDLER =
      "(SELECT id, tablo, op, kayit_id, hata_kod, hata_mesaj, created_at,"
      " CASE WHEN json_valid(veri) THEN json_extract(veri, '$.tab_id') END AS v_tab,"
      " CASE WHEN json_valid(veri) AND tablo = 'tabs' AND op = 'PUT' THEN json_extract(veri, '$.table_id') END AS v_masa"
      " FROM senkron_reddi)";
  return {"SELECT r.id, r.tablo, r.op, r.kayit_id, r.hata_kod, r.hata_mesaj, r.created_at FROM " + REDLER + " r"
          " WHERE (r.tablo = 'tabs' AND r.kayit_id = ?1) OR r.v_tab = ?1"
          " OR r.kayit_id IN (SELECT id FROM order_items WHERE tab_id = ?1 UNION ALL SELECT id FROM payments WHERE tab_id = ?1)"
          " OR (?2 <> '' AND (r.v_masa = ?2 OR r.v_tab IN (SELECT m.kayit_id FROM " + REDLER + " m WHERE m.v_masa = ?2)"
          // A bill closed on another device has left its table by the time
          // its refused payment comes back: the table's screen still says so.
          " OR r.v_tab IN (SELECT id FROM tabs WHERE table_id = ?2)))"
          " ORDER BY datetime(r.created_at) DESC, r.created_at DESC",
          {tabId, masaId}};
}

SorguSonucu useHesapRedleri(ui::Ctx& c, const std::string& tabId, const std::string& masaId) {
  return useQuery(c, useHesapRedleriSorgusu(tabId, masaId), yerelDb() != nullptr);
}

std::string redMetni(const std::optional<std::string>& kod, const std::optional<std::string>& mesaj) {
  if (const std::string a = redAciklamasi(kod.value_or("")); !a.empty()) return a;
  if (mesaj && !mesaj->empty()) return *mesaj;
  return "Bilinmeyen hata";
}

void senkronReddiKapat(const std::string& id) { yerelDbGerekli().execute("DELETE FROM senkron_reddi WHERE id = ?", {id}); }

void senkronReddiHepsiniKapat() { yerelDbGerekli().execute("DELETE FROM senkron_reddi WHERE 1"); }

std::string redAciklamasi(const std::string& kod) {
  static const std::pair<const char*, const char*> ACIKLAMALAR[] = {
      {"23505", "Aynı kayıt sunucuda zaten var (çakışma). En sık sebep: aynı masaya iki cihazdan tabvela açılması."},
      {"23503", "Bağlı olduğu kayıt sunucuda yok. Genelde bir önceki reddin devamıdır (tabvela reddedildiyse kalemleri de"
                " reddedilir)."},
      {"23502", "Zorunlu bir alan boş geldi."},
      {"23514", "Sunucudaki bir kural (check) ihlal edildi."},
      {"22P02", "Geçersiz kimlik/biçim."},
      {"42501", "Bu kaydı yazma yetkisi yok."},
      {"23P01", "Zaman/aralık çakışması."},
      {"XX001", "Cihazdaki veritabanı dosyası bozulmuştu: bu değişiklik kurtarıldı ama sunucuya ulaşmadı."},
  };
  for (const auto& [k, a] : ACIKLAMALAR)
    if (kod == k) return a;
  return {};
}

}  // namespace tabvela::data
